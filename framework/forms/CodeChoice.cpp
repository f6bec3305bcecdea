#include "framework/forms/CodeChoice.h"

#include "framework/forms/PageControls.h"

#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

namespace CodeChoice {

namespace {

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

}  // namespace

std::string CombinationCodeFor(std::string_view designCode, std::string_view combinationCode) {
    const bool en1990 = StartsWith(combinationCode, "EN 1990");
    const bool cm66 = StartsWith(combinationCode, "CM66");
    if (StartsWith(designCode, "EC3") && cm66) return std::string(kEn1990Combinations);
    if (designCode == "CM66" && en1990) return std::string(kCm66Combinations);
    return std::string(combinationCode);
}

void FollowDesignCode(ui::Form& dialog, std::string_view designCombo, std::string_view combinationCombo) {
    ui::Control* design = dialog.FindControl(designCombo);
    ui::Control* combination = dialog.FindControl(combinationCombo);
    if (!design || !combination || design->Text().empty()) return;
    const std::string wanted = CombinationCodeFor(design->Text(), combination->Text());
    if (wanted != combination->Text()) combination->SetText(wanted);
}

void FillCodeCombo(ui::Form& dialog, std::string_view combo, std::span<const std::string_view> codes) {
    modCtrlMngr::SkipOnFailure([&] {
        auto& list = dialog.Get<ui::ComboBox>(combo);
        list.Clear();
        list.SetMatchRequired(true);
        for (const std::string_view code : codes) list.AddItem(std::string(code));
    });
}

}  // namespace CodeChoice
