#pragma once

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

// The combination code kept for a design code: a CM66 code gives way to EN 1990 under EC3, an
// EN 1990 code to CM66 under CM66; any other text, the empty one too, stays as it is.
std::string CombinationCodeFor(std::string_view designCode, std::string_view combinationCode);

// Makes the dialog's combination combo follow its design-code combo as above; nothing when
// either combo is missing or the design code is empty.
void FollowDesignCode(ui::Form& dialog, std::string_view designCombo, std::string_view combinationCombo);

}  // namespace CodeChoice
