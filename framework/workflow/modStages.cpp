#include "framework/workflow/modStages.h"

#include "framework/forms/modMain.h"

namespace modStages {

namespace {

StageProgress* Progress() { return modMain::state().gStageProgress.get(); }

}  // namespace

void AddPerBay(std::vector<StageItem>& items, int16_t bays, int32_t base, const char* perBayName, const char* singleName,
               const std::function<std::string(std::string_view label)>& caption, const std::string& indent) {
    const std::string description = caption("lbStagePreProcessDsc");
    if (bays < 2) {
        items.push_back({base + 1, indent + caption(singleName), description});
        return;
    }
    const std::string name = indent + caption(perBayName);
    for (int32_t b = 1; b <= bays; ++b) items.push_back({base + b, name + std::to_string(b), description});
}

void FillStages(const std::vector<StageItem>& items) {
    StageProgress* progress = Progress();
    if (!progress) return;
    progress->Clear();
    for (const StageItem& item : items) progress->AddItem(item.id, item.name, item.description);
}

void SelectStage(int32_t id) {
    if (StageProgress* progress = Progress()) progress->SetCurSel(id);
}

void AdvanceStage(int32_t /*id*/) {
    if (StageProgress* progress = Progress()) progress->ProgressAdvance();
}

}  // namespace modStages
