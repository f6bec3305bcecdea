#include "frame/dialog/modStages.h"

#include "frame/dialog/modMain.h"
#include "framework/forms/frmTexts.h"
#include "framework/params/ParamReads.h"
#include "framework/params/modBays.h"
#include "framework/workflow/ProgramWorkflow.h"
#include "framework/workflow/modCalculate.h"
#include "framework/hostlink/StageId.h"

#include <string>

namespace modStages {

namespace {

// The indent of a kind's steps, and of the steps inside its calculation block.
constexpr const char* kStep = "  - ";
constexpr const char* kSubStep = "    - ";

StageItem Item(int32_t id, const std::string& name, const char* description) {
    return {id, name, frmTexts::Caption(description)};
}

void AddGeneration(std::vector<StageItem>& items, ParametersCollection& Params) {
    const int16_t bays = params::ReadInt(Params, modBays::BayCountName());
    AddPerBay(items, bays, StageId::PreGeometry, "lbStagePreGeometry", "lbStagePreGeometry1", frmTexts::Caption, kStep);
    AddPerBay(items, bays, StageId::PreAttributes, "lbStagePreAttributes", "lbStagePreAttributes1", frmTexts::Caption, kStep);
}

// A kind's heading and block: generation, calculation (with the replacement of sections and the
// second calculation and verification when optimising), documentation and post-processing.
void AddKindBlock(std::vector<StageItem>& items, ParametersCollection& Params, int32_t heading, const std::string& kind) {
    items.push_back({heading, kind, kind});
    AddGeneration(items, Params);
    const std::string calculations = frmTexts::Caption("lbStageCalculations");
    const auto calculationStep = [&](int32_t id, const std::string& name) { items.push_back({id, name, calculations}); };
    calculationStep(StageId::Calculations, kStep + calculations);
    calculationStep(StageId::ModelGeneration, kSubStep + frmTexts::Caption("lbStageModelGen"));
    const auto calculateAndVerify = [&] {
        calculationStep(StageId::Calculations, kSubStep + calculations);
        calculationStep(StageId::SectionsVerification, kSubStep + frmTexts::Caption("lbStageKDimVerif"));
    };
    calculateAndVerify();
    if (params::ReadBool(Params, "Optimization")) {
        calculationStep(StageId::SectionsReplacement, kSubStep + frmTexts::Caption("lbStageKDimReplace"));
        calculateAndVerify();
    }
    items.push_back(Item(StageId::KindDocumentation, kStep + frmTexts::Caption("lbStageDocumentation"), "lbStagePostProcessDsc"));
    items.push_back(Item(StageId::PostProcess, kStep + frmTexts::Caption("lbStagePostProcess"), "lbStagePostProcessDsc"));
}

}  // namespace

std::vector<StageItem> PreProcessStages(ParametersCollection& Params) {
    std::vector<StageItem> items{Item(StageId::PreProcess, frmTexts::Caption("lbStagePreProcess"), "lbStagePreProcessDsc")};
    AddGeneration(items, Params);
    return items;
}

std::vector<StageItem> CalculationStages(ParametersCollection& Params, int16_t& kindCount) {
    std::vector<StageItem> items;
    kindCount = 0;
    for (const modMain::StructureKind& kind : modMain::kStructureKinds) {
        if (!modMain::IsSelected(Params, kind)) continue;
        AddKindBlock(items, Params, kind.stage, modCalculate::KindCaption(kind.kind));
        ++kindCount;
    }
    if (kindCount == 1) {
        if (params::ReadBool(Params, "Dvex")) items.push_back(Item(StageId::Detailing, "PostProcess", "lbStagePostProcessDsc"));
        items.push_back(Item(StageId::Documentation, frmTexts::Caption("lbStageDocumentation"), "lbStagePostProcessDsc"));
    }
    return items;
}

void FillPreProcessStages(ParametersCollection& Params) { FillStages(PreProcessStages(Params)); }

int16_t FillCalculationStages(ParametersCollection& Params) {
    int16_t kindCount = 0;
    FillStages(CalculationStages(Params, kindCount));
    return kindCount;
}

void InstallFrameStages(ProgramWorkflow& workflow) {
    workflow.fillPreProcessStages = FillPreProcessStages;
    workflow.fillCalculationStages = FillCalculationStages;
}

}  // namespace modStages
