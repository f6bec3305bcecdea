#pragma once

#include "framework/workflow/modStages.h"

#include <cstdint>
#include <vector>

class ParametersCollection;
class ProgramWorkflow;

// The beam wizard's stage lists: the steps that its Preview and Start show in the progress window,
// as items (id, name, description) with the captions of its string table. The progress controller
// takes them in this order.
namespace beam::modStages {

using ::modStages::StageItem;

// Geometry (StageId::PreProcess), then span n's definition (PreGeometry + n) for every span, then
// its attributes (PreAttributes + n); a single span has the plain names "- Definition" and
// "- Attributes".
std::vector<StageItem> PreProcessStages(ParametersCollection& Params);
// The Preview list, then calculations (Calculations), post-processing (PostProcess), the detailing
// hand-over (Detailing) when "Dvex" is set, and documentation (Documentation).
std::vector<StageItem> CalculationStages(ParametersCollection& Params);

// Replace the program's stage list with the Preview list or the Start list.
void FillPreProcessStages(ParametersCollection& Params);
void FillCalculationStages(ParametersCollection& Params);

}  // namespace beam::modStages
