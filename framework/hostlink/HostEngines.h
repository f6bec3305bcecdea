#pragma once

#include "platform/host/model/Results.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/notes/PrintEngine.h"

namespace host {
class Project;
class Structure;
}  // namespace host

// The host's view, print engine, page setup and bar results, as the link uses them, reached only
// through `Engines()`. The view, the print engine and the bar results are the embedded host's (the
// results of its calculation engine, none while they are not valid).
namespace hostlink {

// A window rectangle in pixels.
struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const WindowRect&) const = default;
};

// A view of the host project. Every member raises core::HostError once the host has closed the
// view or its project: the link reads `Projection` as the probe of whether a cached view still
// answers.
class HostView {
public:
    virtual ~HostView() = default;

    // 1 plane frame, 3 3D.
    virtual int32_t Projection() const = 0;
    virtual void SetProjection(int32_t projection) = 0;
    // Display attributes by code (4, 12, 14, 25, 34 ... 37): shown or not.
    virtual bool DisplayParam(int32_t attribute) const = 0;
    virtual void SetDisplayParam(int32_t attribute, bool on) = 0;
    virtual void Redraw(int32_t mode) = 0;
    virtual void SetSize(int32_t width, int32_t height) = 0;
    virtual void SetVisible(bool visible) = 0;
    // The client rectangle of the view's window.
    virtual WindowRect ClientRect() const = 0;
    // The view's picture for a note, in the settings the view has now.
    virtual host::PrintableItem Item() const = 0;
};

// The print engine, its page setup and note variables are the host's own.
using IKalvoVariableMngrExtension = host::IKalvoVariableMngrExtension;
using HostVariableManager = host::VariableManager;
using HostPageSetup = host::PageSetup;
using HostPrintEngine = host::PrintEngine;

// The internal forces of a bar at one position for one case: the host's own values.
using BarForces = host::BarForceValues;

// Where the link takes the engines from. Each source answers none while the host has no such
// engine.
struct EngineSources {
    // View number n of the project's view manager.
    std::function<std::shared_ptr<HostView>(host::Project&, int32_t number)> view;
    // A new view of the project's view manager.
    std::function<std::shared_ptr<HostView>(host::Project&, int32_t number)> createView;
    std::function<std::shared_ptr<HostPrintEngine>(host::Project&)> printEngine;
    // The results of a bar at a position relative to its length: a simple case or a combination
    // without component, a code combination with one (0 the whole combination, k its k-th
    // component's share).
    std::function<std::optional<BarForces>(const host::Structure&, int32_t bar, int32_t loadCase,
                                            std::optional<int32_t> component, double position)>
        barForces;
};

// The sources in use; `ResetEngines` puts back the host's own.
EngineSources& Engines();
void ResetEngines();

}  // namespace hostlink
