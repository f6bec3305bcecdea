#include "frame/generator/GeneratorServices.h"

#include "framework/hostlink/ProgramServices.h"

namespace generator {

namespace {

// The gable frame type labels with their captions before translation.
constexpr hostlink::CaptionRow kGableTypeCaptions[] = {
    {"LabelType1", "Type 1"},
    {"LabelType2", "Type 2"},
    {"labelType3", "Type 3"},
    {"LabelTypeNone", "None"},
};

// previewOnly is not assigned here, so it keeps whatever hostlink::DialogLink initialises it to.
GeneratorServices Defaults() {
    GeneratorServices services;
    services.dialogCaption = [](std::string_view label) { return hostlink::TableCaption(kGableTypeCaptions, label); };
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
    // Built on the first call, so an owner that installs its callbacks during static
    // initialisation already finds the defaults in place.
    static GeneratorServices services = Defaults();
    return services;
}

// Assigns into the same object, so references taken earlier from Services() stay valid, but every
// installed callback is dropped and its owner must install it again.
void ResetGeneratorServices() { Services() = Defaults(); }

bool PreviewOnly() { return Services().previewOnly(); }

std::string DialogCaption(std::string_view label) { return Services().dialogCaption(label); }

}  // namespace generator
