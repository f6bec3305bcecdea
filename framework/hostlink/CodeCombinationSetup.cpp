#include "framework/hostlink/CodeCombinationSetup.h"

#include "platform/core/NumberText.h"
#include "platform/host/model/CaseServer.h"
#include "platform/host/model/Codes.h"

#include <string>

namespace hostlink {

namespace {

// The relation of a nature in which entry 1 (the model's cases of that nature) acts together with
// every entry of its group.
void JoinEntryOne(const host::CombinationParameters& parameters, int32_t nature, bool withB) {
    host::CombinationRelation relation = parameters.Relation(nature);
    relation.Reset();
    relation.SetA(2);
    if (withB) relation.SetB(1, 2);
    const int32_t entries = parameters.Group(nature).EntryCount();
    for (int32_t i = 1; i <= entries; ++i) relation.AddPair(1, i);
    parameters.StoreRelation(nature, relation);
}

}  // namespace

host::CombinationParameters BeginCodeCombinations(const host::CaseServer& cases) {
    const host::CombinationParameters parameters = cases.CodeCombinations().Parameters();
    parameters.SetOption(1, true);
    parameters.SetOption(2, true);
    parameters.SetOption(3, false);
    for (int32_t i = 1; i <= parameters.SwitchCount(); ++i) parameters.SetSwitch(i, true);
    return parameters;
}

void FinishCodeCombinations(const host::CaseServer& cases, const host::CombinationParameters& parameters,
                            EmptyClimateGroups emptyClimate) {
    // The range includes the next free number, which names no case yet: the groups only add
    // entries, so it is the number the combinations will start from.
    const std::string range = "1 to " + core::SignedIntText(cases.NextFreeNumber());
    JoinEntryOne(parameters, host::CaseNature::Live, true);
    // The frame stores the wind and snow relations whether or not its snow and wind generator made
    // cases; the beam makes no such cases and leaves them as a new structure has them (A = 1).
    for (int32_t nature : {host::CaseNature::Wind, host::CaseNature::Snow}) {
        const bool holdsEntries = parameters.Group(nature).EntryCount() > 0;
        if (holdsEntries) parameters.Group(nature).Add(range, 1);
        if (holdsEntries || emptyClimate == EmptyClimateGroups::Related) JoinEntryOne(parameters, nature, false);
    }
    if (parameters.Group(host::CaseNature::Dead).EntryCount() > 0) {
        parameters.Group(host::CaseNature::Accidental).Add(range, 1);
        JoinEntryOne(parameters, host::CaseNature::Accidental, false);
    }
    for (int32_t kind : {1, 2, 3, 5, 6, 7, 8, 9}) parameters.SetKind(kind, true);
    cases.CodeCombinations().Generate();
}

}  // namespace hostlink
