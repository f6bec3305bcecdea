#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// How a run shows its stages in the program's stage progress (modMain::state().gStageProgress):
// the list filled at the start of a run, then moved through by id or one item at a time. Without a
// stage progress every call does nothing. The wizards' own list builders make the items.
namespace modStages {

struct StageItem {
    int32_t id = 0;
    // The line shown in the list.
    std::string name;
    // Shown while the item is current.
    std::string description;
    bool operator==(const StageItem&) const = default;
};

// A run's generation steps, added to items: for two bays or more one item per bay b, id base + b,
// named by the per-bay label's caption with b right after it; for fewer, the single item base + 1,
// named by the single label's caption. Each name follows indent; each item is described by the
// caption of "lbStagePreProcessDsc". caption is the wizard's string table.
void AddPerBay(std::vector<StageItem>& items, int16_t bays, int32_t base, const char* perBayName, const char* singleName,
               const std::function<std::string(std::string_view label)>& caption, const std::string& indent = "");

// Replaces the stage list with these items.
void FillStages(const std::vector<StageItem>& items);
// The first item with that id becomes current; nothing when no item has it. Both wizards.
void SelectStage(int32_t id);
// The next item becomes current. The id names the stage the caller expects there; it is not used,
// since the blocks of a list repeat their ids. The frame wizard's generator and run move so.
void AdvanceStage(int32_t id);

}  // namespace modStages
