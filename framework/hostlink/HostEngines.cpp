#include "framework/hostlink/HostEngines.h"

namespace hostlink {

namespace {

EngineSources NoEngines() {
    EngineSources sources;
    sources.view = [](host::Project&, int32_t) { return std::shared_ptr<HostView>(); };
    sources.createView = [](host::Project&, int32_t) { return std::shared_ptr<HostView>(); };
    sources.printEngine = [](host::Project&) { return std::shared_ptr<HostPrintEngine>(); };
    sources.barForces = [](const host::Structure&, int32_t, int32_t, std::optional<int32_t>, double) {
        return std::optional<BarForces>();
    };
    return sources;
}

}  // namespace

EngineSources& Engines() {
    static EngineSources sources = NoEngines();
    return sources;
}

void ResetEngines() { Engines() = NoEngines(); }

}  // namespace hostlink
