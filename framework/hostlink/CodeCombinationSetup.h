#pragma once

#include "platform/host/model/CodeCombinations.h"

namespace host {
class CaseServer;
}

// The set-up of the host's code combinations that both generators share. A generator takes the
// parameters from BeginCodeCombinations, adds its own cases to the permanent and imposed groups,
// and hands them to FinishCodeCombinations, which relates the groups and generates.
namespace hostlink {

// How the tail treats the wind and snow relations of a group that holds no entry. Both make the same
// combinations (an empty group has no variant); the relation is kept in the model file.
enum class EmptyClimateGroups {
    // Reset to A = 2 without pairs, as the frame writes them.
    Related,
    // Left as the structure has them, as the beam writes them.
    LeftAlone,
};

// Options 1 (ultimate) and 2 (serviceability) on, 3 off, and every switch of the project's
// combination code on; answers the engine's parameters.
host::CombinationParameters BeginCodeCombinations(const host::CaseServer& cases);

// Joins entry 1 of the imposed group with every entry (A = 2), with one or two of its alternatives
// at once (B = (1, 2)); in the wind and snow groups that hold entries and, when the permanent group
// holds entries, in the accidental group, adds every case up to the next free number one at a
// time and joins entry 1 with every entry (A = 2); switches on kinds 1, 2, 3 and 5 to 9 and
// generates.
void FinishCodeCombinations(const host::CaseServer& cases, const host::CombinationParameters& parameters,
                            EmptyClimateGroups emptyClimate);

}  // namespace hostlink
