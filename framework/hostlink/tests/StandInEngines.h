#pragma once

// Stand-ins for what the embedded host cannot give a test: a print engine with its page setup
// (the host has none yet) and a second live view (the host has one view per project). The view
// itself is the host's everywhere else.

#include "framework/hostlink/HostEngines.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

class StandInView : public hostlink::HostView {
public:
    int32_t Projection() const override { return projection_; }
    void SetProjection(int32_t projection) override { projection_ = projection; }
    bool DisplayParam(int32_t attribute) const override {
        const auto found = display_.find(attribute);
        return found != display_.end() && found->second;
    }
    void SetDisplayParam(int32_t attribute, bool on) override { display_[attribute] = on; }
    void Redraw(int32_t) override {}
    void SetSize(int32_t, int32_t) override {}
    void SetVisible(bool) override {}
    hostlink::WindowRect ClientRect() const override { return {0, 0, 800, 600}; }

private:
    int32_t projection_ = 1;
    std::map<int32_t, bool> display_;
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

// Makes the link find the stand-in print engine; the view stays the host's.
struct StandInEngines {
    StandInEngines() {
        hostlink::Engines().printEngine = [this](host::Project&) {
            return std::shared_ptr<hostlink::HostPrintEngine>(printEngine);
        };
    }
    ~StandInEngines() { hostlink::ResetEngines(); }

    std::shared_ptr<StandInPrintEngine> printEngine = std::make_shared<StandInPrintEngine>();
};
