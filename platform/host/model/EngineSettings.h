#pragma once

// The stored settings of the code-combination engine and of the snow and wind generator: part of
// a structure, cleared with it and kept in the model file. Only the host library includes this.

#include "platform/host/model/CaseGroupEntries.h"
#include "platform/host/model/CodeCombinations.h"
#include "platform/host/model/SnowWindGenerator.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host::detail {

struct CombinationSettings {
    CombinationSettings();

    std::array<bool, CombinationParameters::kOptionCount> options{true, true, false};
    // Row switches set by a client, by row index from 1; a row without an entry is on.
    std::map<int32_t, bool> switches;
    // Kinds 1 to 9: kind 4 (seismic) is off in a new structure, the others on.
    std::array<bool, CombinationParameters::kKindCount> kinds{true, true, true, false, true, true, true, true, true};
    // The entries added by clients, per nature, after the entry of the model's cases.
    std::array<CaseGroupEntries, CombinationParameters::kNatureCount> entries;
    std::array<CombinationRelation, CombinationParameters::kNatureCount> relations;
};

struct SnowWindSettings {
    std::string contour;
    double length = 0.0;
    double spacing = 0.0;
    std::array<bool, 2> switches{false, false};
    bool snow = true;
    bool wind = true;
    SnowWindValues values;
    FrameDescriptions frames;
    // The cases that the last run made, ascending; a run replaces them.
    std::vector<int32_t> cases;
    // A run happened (handing over frames then runs again).
    bool ran = false;
};

struct EngineSettings {
    CombinationSettings combinations;
    SnowWindSettings snowWind;
};

// HostError unless 1 <= index <= count, naming what is numbered.
void CheckIndex(int32_t index, int32_t count, const char* what);

}  // namespace host::detail
