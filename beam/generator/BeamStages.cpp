#include "beam/generator/BeamStages.h"

#include "beam/generator/BeamInputs.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/StageId.h"
#include "framework/params/modBays.h"

namespace beam::modStages {

namespace {

StageItem Item(int32_t id, const char* name, const char* description) {
    return {id, hostlink::Caption(name), hostlink::Caption(description)};
}

}  // namespace

std::vector<StageItem> PreProcessStages(ParametersCollection& Params) {
    const int16_t spans = params::ReadInt(Params, modBays::BayCountName());
    std::vector<StageItem> items{Item(StageId::PreProcess, "lbStagePreProcess", "lbStagePreProcessDsc")};
    ::modStages::AddPerBay(items, spans, StageId::PreGeometry, "lbStagePreGeometry", "lbStagePreGeometry1", hostlink::Caption);
    ::modStages::AddPerBay(items, spans, StageId::PreAttributes, "lbStagePreAttributes", "lbStagePreAttributes1",
                           hostlink::Caption);
    return items;
}

std::vector<StageItem> CalculationStages(ParametersCollection& Params) {
    std::vector<StageItem> items = PreProcessStages(Params);
    items.push_back(Item(StageId::Calculations, "lbStageCalculations", "lbStageCalculations"));
    items.push_back(Item(StageId::PostProcess, "lbStagePostProcess", "lbStagePostProcessDsc"));
    if (params::ReadBool(Params, "Dvex")) {
        items.push_back({StageId::Detailing, "PostProcess", hostlink::Caption("lbStagePostProcessDsc")});
    }
    items.push_back(Item(StageId::Documentation, "lbStageDocumentation", "lbStagePostProcessDsc"));
    return items;
}

void FillPreProcessStages(ParametersCollection& Params) { ::modStages::FillStages(PreProcessStages(Params)); }

void FillCalculationStages(ParametersCollection& Params) { ::modStages::FillStages(CalculationStages(Params)); }

}  // namespace beam::modStages
