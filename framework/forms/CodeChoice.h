#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ui {
class Form;
}

// The combination code that goes with the design code: a project designed by EC3 combines its
// loads by EN 1990, one designed by CM66 by CM66 (docs/combinations.md, "The codes").
namespace CodeChoice {

inline constexpr std::string_view kEn1990Combinations = "EN 1990 - French NA";
inline constexpr std::string_view kCm66Combinations = "CM66";

// The code lists of both wizards' dialogs: the host's code names, which Start writes into the host
// project unchanged, never translated.
inline constexpr std::string_view kDesignCodes[] = {"CM66", "EC3 - French NAD"};
inline constexpr std::string_view kCombinationCodes[] = {kCm66Combinations, "CM66 h<500m (N84)", "CM66 h>500m (N84)",
                                                         "CM66 Avril 2000", kEn1990Combinations};

// Fills the dialog's combo with the codes, in order, and requires a typed text to match one. A
// missing combo is one set-up step left (modCtrlMngr::SkipOnFailure, logged).
void FillCodeCombo(ui::Form& dialog, std::string_view combo, std::span<const std::string_view> codes);

// The combination code kept for a design code: a CM66 code gives way to EN 1990 under EC3, an
// EN 1990 code to CM66 under CM66; any other text, the empty one too, stays as it is.
std::string CombinationCodeFor(std::string_view designCode, std::string_view combinationCode);

// Makes the dialog's combination combo follow its design-code combo as above; nothing when
// either combo is missing or the design code is empty.
void FollowDesignCode(ui::Form& dialog, std::string_view designCombo, std::string_view combinationCombo);

}  // namespace CodeChoice
