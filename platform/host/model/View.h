#pragma once

#include "platform/host/model/NoteItem.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace host::detail {
struct ViewData;
}

namespace host {

class ProjectContext;

namespace ViewProjection {
// The plane of a plane frame: x across, z up.
inline constexpr int32_t Plane = 1;
// An axonometric view of the whole 3D structure.
inline constexpr int32_t Axonometric = 3;
}  // namespace ViewProjection

// What a model file keeps of a view: its projection and the display attributes that are on.
struct ViewSettings {
    int32_t projection = 0;
    std::vector<int32_t> attributesOn;  // ascending
};

// A view of the project's structure (a handle; see Node): how it is projected and which display
// attributes are on. The host only keeps these settings; the window that draws the view follows
// them through the view manager's notifications. Every member raises HostError once the view was
// closed or its project replaced, which makes any of them a liveness probe.
class View {
public:
    View() = default;
    explicit View(std::weak_ptr<detail::ViewData> data);

    int32_t Number() const;

    // 1 plane, 3 axonometric; HostError for any other code.
    int32_t Projection() const;
    void SetProjection(int32_t projection) const;

    // Display attributes by number, all off in a new view; their meaning belongs to the window.
    bool ParamsDisplay(int32_t attribute) const;
    void SetParamsDisplay(int32_t attribute, bool on) const;

    // The view's picture for a note, in the settings the view has now.
    PrintableItem Item() const;
    // The settings a model file keeps, and those settings put back (one notification).
    ViewSettings Settings() const;
    void Restore(const ViewSettings& settings) const;

    // Asks the window to draw the view again; counted so that callers can be checked.
    void Redraw(int32_t mode) const;
    int32_t RedrawCount() const;

private:
    std::shared_ptr<detail::ViewData> Data() const;

    std::weak_ptr<detail::ViewData> data_;
};

// The views of a project. View 1 always exists: it is made on first use and made anew after it was
// closed or a new project started.
class ViewManager {
public:
    using Listener = std::function<void(int32_t viewNumber)>;

    explicit ViewManager(const ProjectContext& project);
    ~ViewManager();
    ViewManager(const ViewManager&) = delete;
    ViewManager& operator=(const ViewManager&) = delete;

    // View 1; HostError for any other number.
    View Get(int32_t number);
    // Closes the view: its handles raise HostError from now on.
    void Close(int32_t number);
    // Closes every view (a new project).
    void Reset();

    // Calls the listener after every change of a view's settings, every Redraw and every close.
    // Answers a number for Unsubscribe.
    int32_t Subscribe(Listener listener);
    void Unsubscribe(int32_t subscription);

private:
    friend class View;
    void Notify(int32_t viewNumber) const;

    const ProjectContext& project_;
    std::shared_ptr<detail::ViewData> first_;
    std::map<int32_t, Listener> listeners_;
    int32_t nextSubscription_ = 1;
};

}  // namespace host
