#pragma once

#include "frame/generator/TypeOfStructure.h"
#include "frame/generator/tableType.h"
#include "framework/hostlink/DialogLink.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class ParametersCollection;
class clGeometry;

// What the frame generator calls of the subsystems built on top of it: the main dialog (its
// Preview flag, the captions of its labels, the refresh of its controls) and the frame loads and
// design data (load cases, snow and wind, design codes, member types and design groups). Their
// owners install themselves here; until then the defaults below stand in: nothing happens, and
// the steps that answer a result answer True.
namespace generator {

// The main dialog's part (hostlink::DialogLink): previewOnly is True while the Preview command
// generates the model, geometry only; dialogCaption answers the captions of the dialog's labels
// ("LabelType1" ...), by default those before translation of the gable frame type labels ("Type 1",
// "Type 2", "Type 3", "None") and "" for any other label.
struct GeneratorServices : hostlink::DialogLink {
    // The self-weight load case of a new model.
    std::function<void(bool is3D)> createSelfWeightCase;
    // Snow and wind over the outer contour of all bays.
    std::function<bool(ParametersCollection& Params, bool is3D, int16_t bayCount)> createClimLoads;
    // The design groups of all bays.
    std::function<void(ParametersCollection& Params)> createDimGroups;
    // The code combinations of the model.
    std::function<void(ParametersCollection& Params)> createCodeCombinations;
    // The load cases of one bay (its number in the run is bay.bayNo).
    std::function<bool(clGeometry& bay, ParametersCollection& Params, TypeOfStructure structType, bool is3D)>
        genBayLoads;
    // The seismic and the snow and wind code of the project.
    std::function<bool(clGeometry& bay, ParametersCollection& Params, bool is3D)> setDesignCodes;
    // The member types and design groups of one bay's members.
    std::function<bool(clGeometry& bay, ParametersCollection& Params, bool is3D, TypeOfStructure structType)>
        assignDesignGroups;
    // Once the purlin model is cut out of the building: the purlin model's member types in place of
    // the building's, which the building needed until then (its design picks the line and hands
    // it its forces).
    std::function<void(clGeometry& bay, ParametersCollection& Params, bool is3D)> keepPurlinModelTypes;
    // Records the section given to the bars of a table code, program-wide (the last bay wins).
    std::function<void(tableType tt, const std::string& sect)> setTypeSect;
};

// The services in use; ResetGeneratorServices puts back the defaults.
GeneratorServices& Services();
void ResetGeneratorServices();

bool PreviewOnly();
std::string DialogCaption(std::string_view label);

}  // namespace generator
