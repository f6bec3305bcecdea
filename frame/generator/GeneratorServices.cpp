#include "frame/generator/GeneratorServices.h"

namespace generator {

namespace {

GeneratorServices Defaults() {
    GeneratorServices services;
    services.previewOnly = [] { return false; };
    services.dialogCaption = [](std::string_view label) -> std::string {
        if (label == "LabelType1") return "Type 1";
        if (label == "LabelType2") return "Type 2";
        if (label == "labelType3") return "Type 3";
        if (label == "LabelTypeNone") return "None";
        return "";
    };
    services.refreshDialog = [] {};
    services.createSelfWeightCase = [](bool) {};
    services.createClimLoads = [](ParametersCollection&, bool, int16_t) { return true; };
    services.createDimGroups = [](ParametersCollection&) {};
    services.createCodeCombinations = [](ParametersCollection&) {};
    services.genBayLoads = [](clGeometry&, ParametersCollection&, TypeOfStructure, bool) { return true; };
    services.setDesignCodes = [](clGeometry&, ParametersCollection&, bool) { return true; };
    services.assignDesignGroups = [](clGeometry&, ParametersCollection&, bool, TypeOfStructure) { return true; };
    services.keepPurlinModelTypes = [](clGeometry&, ParametersCollection&, bool) {};
    services.setTypeSect = [](tableType, const std::string&) {};
    return services;
}

}  // namespace

GeneratorServices& Services() {
    static GeneratorServices services = Defaults();
    return services;
}

void ResetGeneratorServices() { Services() = Defaults(); }

bool PreviewOnly() { return Services().previewOnly(); }

std::string DialogCaption(std::string_view label) { return Services().dialogCaption(label); }

}  // namespace generator
