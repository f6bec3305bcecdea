#pragma once

#include "framework/workflow/modStages.h"

#include <cstdint>
#include <vector>

class ParametersCollection;
class ProgramWorkflow;

// The frame wizard's stage lists: the steps its Preview and Start show in the progress window, with
// the captions of its string table, and the number of structure kinds a Start run builds.
namespace modStages {

// Geometry, then every bay's definition, then every bay's attributes (one of each for a single
// bay).
std::vector<StageItem> PreProcessStages(ParametersCollection& Params);
// For each selected kind in the order 3D building, plane frame, purlin model, bracing model: its
// heading, its generation, calculation, documentation and post-processing; after the kinds, for a
// run of one kind, the detailing hand-over (with "Dvex") and the note. kindCount receives the
// number of kinds listed.
std::vector<StageItem> CalculationStages(ParametersCollection& Params, int16_t& kindCount);

// Replace the program's stage list with the Preview list or the Start list; the Start list answers
// the number of structure kinds it named (0 to 3), which the Start driver reads.
void FillPreProcessStages(ParametersCollection& Params);
int16_t FillCalculationStages(ParametersCollection& Params);

// Makes the workflow fill the frame wizard's lists.
void InstallFrameStages(ProgramWorkflow& workflow);

}  // namespace modStages
