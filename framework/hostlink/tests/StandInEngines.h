#pragma once

// Stand-ins for the host engines that the embedded host does not have yet (view, print engine,
// page setup). They exist only so that the link's logic around those engines can be exercised;
// the host's own engines replace them once they land.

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

class StandInVariableManager : public hostlink::HostVariableManager {
public:
    bool HasExtension(const hostlink::IKalvoVariableMngrExtension& extension) const override {
        return std::any_of(extensions_.begin(), extensions_.end(), [&](const auto& e) { return e.get() == &extension; });
    }
    void AddExtension(std::shared_ptr<hostlink::IKalvoVariableMngrExtension> extension) override {
        extensions_.push_back(std::move(extension));
    }
    void RemoveExtension(const hostlink::IKalvoVariableMngrExtension& extension) override {
        std::erase_if(extensions_, [&](const auto& e) { return e.get() == &extension; });
    }
    size_t Count() const { return extensions_.size(); }

private:
    std::vector<std::shared_ptr<hostlink::IKalvoVariableMngrExtension>> extensions_;
};

class StandInPageSetup : public hostlink::HostPageSetup {
public:
    hostlink::HostVariableManager& VariableManager() override { return manager; }
    StandInVariableManager manager;
};

class StandInPrintEngine : public hostlink::HostPrintEngine {
public:
    bool IsPreviewOpen() const override { return previewOpen; }
    std::shared_ptr<hostlink::HostPageSetup> PageSetup() override { return pageSetup; }

    bool previewOpen = false;
    std::shared_ptr<StandInPageSetup> pageSetup = std::make_shared<StandInPageSetup>();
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
        hostlink::Engines().printEngine = [this](host::Project&) {
            return std::shared_ptr<hostlink::HostPrintEngine>(printEngine);
        };
    }
    ~StandInEngines() { hostlink::ResetEngines(); }

    void CloseView() {
        views.back()->Close();
        closedLast = true;
    }

    std::vector<std::shared_ptr<StandInView>> views;
    bool closedLast = false;
    std::shared_ptr<StandInPrintEngine> printEngine = std::make_shared<StandInPrintEngine>();
};
