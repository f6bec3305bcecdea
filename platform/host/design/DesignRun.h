#pragma once

// The design run of the host's design server (docs/design.md): reads the structure's design
// members, groups and parameters with the last calculation's results and answers what the checks
// of platform/steel find. Only the host library includes this header.

#include "platform/host/design/DesignResults.h"
#include "platform/host/design/DesignServer.h"

#include <cstdint>
#include <vector>

namespace host::detail {

class StructureModel;

// Verifies or optimises the groups that the structure's design parameters list. The structure is
// not changed: an optimisation's sections reach the bars through DesignResults::ReplaceSections.
DesignOutcome RunDesign(StructureModel& model);

// What the sway effects of a design of the structure's parameters add to the given bars
// (DesignEngine::SwayEffects).
std::vector<SwayEndForces> SwayEndForcesOf(const StructureModel& model, const std::vector<int32_t>& bars);

}  // namespace host::detail
