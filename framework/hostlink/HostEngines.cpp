#include "framework/hostlink/HostEngines.h"

#include "platform/host/Project.h"
#include "platform/host/model/Results.h"
#include "platform/host/model/View.h"

namespace hostlink {

namespace {

// A view of the embedded host. Its window is the model view of the host's main window, which
// takes the whole client area: size and visibility follow that window, not the view.
class EmbeddedView : public HostView {
public:
    explicit EmbeddedView(host::View view) : view_(view) {}

    int32_t Projection() const override { return view_.Projection(); }
    void SetProjection(int32_t projection) override { view_.SetProjection(projection); }
    bool DisplayParam(int32_t attribute) const override { return view_.ParamsDisplay(attribute); }
    void SetDisplayParam(int32_t attribute, bool on) override { view_.SetParamsDisplay(attribute, on); }
    void Redraw(int32_t mode) override { view_.Redraw(mode); }
    void SetSize(int32_t, int32_t) override { view_.Number(); }
    void SetVisible(bool) override { view_.Number(); }
    WindowRect ClientRect() const override {
        view_.Number();
        return WindowRect{};
    }
    host::PrintableItem Item() const override { return view_.Item(); }

private:
    host::View view_;
};

std::shared_ptr<HostView> EmbeddedViewOf(host::Project& project, int32_t number) {
    return std::make_shared<EmbeddedView>(project.Views().Get(number));
}

EngineSources HostSources() {
    EngineSources sources;
    sources.view = EmbeddedViewOf;
    // The embedded host has one view per project; making a view shows that one.
    sources.createView = EmbeddedViewOf;
    sources.printEngine = [](host::Project& project) { return project.PrintEngine(); };
    sources.barForces = [](const host::Structure& structure, int32_t bar, int32_t loadCase,
                           std::optional<int32_t> component, double position) {
        return structure.Results().BarForcesEx(bar, loadCase, component.value_or(0), position);
    };
    return sources;
}

}  // namespace

EngineSources& Engines() {
    static EngineSources sources = HostSources();
    return sources;
}

void ResetEngines() { Engines() = HostSources(); }

}  // namespace hostlink
