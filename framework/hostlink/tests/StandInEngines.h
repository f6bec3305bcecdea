#pragma once

// A stand-in for the host's view, whose window the embedded host does not have without Qt; it
// lets the link's logic around the view's window be exercised.

#include "framework/hostlink/HostEngines.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

class StandInView : public hostlink::HostView {
public:
    int32_t Projection() const override { return Alive().projection_; }
    void SetProjection(int32_t projection) override { Alive().projection_ = projection; }
    bool DisplayParam(int32_t attribute) const override {
        const auto found = Alive().display_.find(attribute);
        return found != display_.end() && found->second;
    }
    void SetDisplayParam(int32_t attribute, bool on) override { Alive().display_[attribute] = on; }
    void Redraw(int32_t mode) override { Alive().redraws_.push_back(mode); }
    void SetSize(int32_t, int32_t) override {}
    void SetVisible(bool) override {}
    hostlink::WindowRect ClientRect() const override { return Alive().clientRect_; }

    void Close() { closed_ = true; }
    const std::vector<int32_t>& Redraws() const { return redraws_; }

private:
    const StandInView& Alive() const {
        if (closed_) throw core::HostError("The view was closed");
        return *this;
    }
    StandInView& Alive() {
        if (closed_) throw core::HostError("The view was closed");
        return *this;
    }

    bool closed_ = false;
    int32_t projection_ = 1;
    std::map<int32_t, bool> display_;
    std::vector<int32_t> redraws_;
    hostlink::WindowRect clientRect_{0, 0, 800, 600};
};

// Makes the link find these stand-ins: view 1 is `views.back()`, made anew when asked after a
// close.
struct StandInEngines {
    StandInEngines() {
        hostlink::Engines().view = [this](host::Project&, int32_t) {
            if (views.empty() || closedLast) {
                views.push_back(std::make_shared<StandInView>());
                closedLast = false;
            }
            return std::shared_ptr<hostlink::HostView>(views.back());
        };
    }
    ~StandInEngines() { hostlink::ResetEngines(); }

    void CloseView() {
        views.back()->Close();
        closedLast = true;
    }

    std::vector<std::shared_ptr<StandInView>> views;
    bool closedLast = false;
};
