#include "beam/generator/BeamServices.h"

#include "framework/hostlink/ProgramServices.h"

#include <array>

namespace beam {

namespace {

using hostlink::CaptionRow;

constexpr std::array<CaptionRow, 6> kDialogCaptions{{
    {"LabelSupportPinned", "Pinned"},
    {"LabelSupportPinnedMov", "Movable"},
    {"LabelSupportFixed", "Fixed"},
    {"LabelAnySupport", "No support"},
    {"CheckBoxForceDeadLoad", "Dead load"},
    {"CheckBoxForceLiveLoad", "Live load"},
}};

constexpr std::array<CaptionRow, 19> kBeamTexts{{
    {"lbLabelReleaseFixed", "Fixed_"},
    {"lbLabelCaseSW", "Self-weight"},
    {"lbLabelDimBeam", "Beam"},
    {"lbDimCodeCM66", "CM66"},
    {"lbDimCodeEC3", "EC3"},
    {"lbltemperature", "Thermal"},
    {"lbStagePreProcess", "Geometry"},
    {"lbStagePreProcessDsc", "Geometry and attributes definition"},
    {"lbStagePreGeometry", "- Definition - Bay #"},
    {"lbStagePreGeometry1", "- Definition"},
    {"lbStagePreAttributes", "- Attributes - Bay #"},
    {"lbStagePreAttributes1", "- Attributes"},
    {"lbStageCalculations", "Calculations"},
    {"lbStagePostProcess", "Postprocessing"},
    {"lbStagePostProcessDsc", "Saving files, creating drawings, documentation etc."},
    {"lbStageDocumentation", "Documentation"},
    {"lblListAll", "all"},
    {"lblStructure", "QVBeam"},
    {"lblNotSaved", "Current template not saved. Do you want to lose changes?"},
}};

GeneratorServices Defaults() {
    GeneratorServices services;
    services.dialogCaption = [](std::string_view control) { return hostlink::TableCaption(kDialogCaptions, control); };
    services.selectStage = [](int32_t) {};
    return services;
}

}  // namespace

GeneratorServices& Services() {
    static GeneratorServices services = Defaults();
    return services;
}

void ResetGeneratorServices() { Services() = Defaults(); }

bool PreviewOnly() { return Services().previewOnly(); }

std::string DialogCaption(std::string_view control) { return Services().dialogCaption(control); }

void RefreshDialog() { Services().refreshDialog(); }

void SelectStage(int32_t id) { Services().selectStage(id); }

std::string BeamTextCaption(std::string_view label) { return hostlink::TableCaption(kBeamTexts, label); }

}  // namespace beam
