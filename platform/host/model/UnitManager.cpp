/*
 * Keeps one unit for each numbered type of quantity, starting from a built-in table of defaults.
 * Types are counted from 1; Type turns the number into a table index and also serves the other
 * methods as their range check. It answers an unknown number with nullptr, where Coefficient and
 * SetUnit raise an error. A unit given to SetUnit replaces the table entry, and later reads see
 * it.
 */
#include "platform/host/model/UnitManager.h"

#include "platform/core/Error.h"

#include <cmath>
#include <numbers>

namespace host {

namespace {

constexpr int32_t kMaxDecimals = 15;

std::string TypeText(int32_t type) { return "unit type " + std::to_string(type); }

}  // namespace

// Keep this table, docs/units.md and the parameter definitions that refer to the types in step.
UnitManager::UnitManager()
    : types_{{
          {"m", "", 3, false, 1.0},                           // 1 length
          {"mm", "", 1, false, 1e-3},                         // 2 section dimension
          {"mm", "", 2, false, 1e-3},                         // 3 displacement
          {"deg", "", 2, false, std::numbers::pi / 180.0},    // 4 angle
          {"cm2", "", 2, false, 1e-4},                        // 5 section area
          {"cm3", "", 2, false, 1e-6},                        // 6 section modulus
          {"kN", "", 2, false, 1e3},                          // 7 force
          {"cm", "4", 2, false, 1e-8},                        // 8 second moment of area
          {"kN", "m3", 2, false, 1e3},                        // 9 unit weight
          {"MPa", "", 2, false, 1e6},                         // 10 stress
          {"kNm", "", 2, false, 1e3},                         // 11 moment
          {"\xC2\xB0" "C", "", 1, false, 1.0},                // 12 temperature
          {"kg", "", 2, false, 1.0},                          // 13 mass
          {"rad", "", 3, true, 1.0},                          // 14 rotation
          {"1/\xC2\xB0" "C", "", 2, true, 1.0},               // 15 thermal expansion coefficient
          {"kg/m", "", 2, false, 1.0},                        // 16 mass per length
          {"cm6", "", 2, false, 1e-12},                       // 17 warping constant
      }} {}

// Type 1 is at index 0 and type 17 at index 16; 0 and negative numbers give nullptr. The pointer
// leads into the table, so it shows a later SetUnit of that type.
const UnitType* UnitManager::Type(int32_t type) const {
    if (type < 1 || type > kTypeCount) return nullptr;
    return &types_[static_cast<size_t>(type - 1)];
}

double UnitManager::Coefficient(int32_t type) const {
    const UnitType* unit = Type(type);
    if (!unit) throw core::HostError("The host has no " + TypeText(type));
    return unit->Coefficient();
}

// All checks come before the assignment, so a refused unit leaves the old one in force. The second
// name may be empty, the first may not.
void UnitManager::SetUnit(int32_t type, std::string name, std::string name2, int32_t decimals, bool exponent,
                          double coefficient) {
    if (!Type(type)) throw core::HostError("The host has no " + TypeText(type));
    if (name.empty()) throw core::HostError("The unit of " + TypeText(type) + " needs a name");
    if (decimals < 0 || decimals > kMaxDecimals) {
        throw core::HostError("The unit of " + TypeText(type) + " cannot show " + std::to_string(decimals) +
                              " decimals (0 to 15)");
    }
    // NaN would pass the comparison with 0, so the finite test is needed beside it.
    if (!std::isfinite(coefficient) || coefficient <= 0.0) {
        throw core::HostError("The unit of " + TypeText(type) + " needs a coefficient above 0");
    }
    // The subtraction is in range because Type has accepted the number above.
    types_[static_cast<size_t>(type - 1)] = UnitType(std::move(name), std::move(name2), decimals, exponent, coefficient);
}

}  // namespace host
