#pragma once

#include "platform/host/model/UnitType.h"

#include <array>
#include <cstdint>
#include <string>

namespace host {

// The host's display units, one per unit type 1 to 17 (docs/units.md gives the quantity of each
// type and its default). Values are kept in SI base units everywhere; a display value is the base
// value divided by the type's coefficient. Types 8 and 9 are written in two parts: type 8 as
// Name followed directly by Name2 ("cm" "4" gives cm4), type 9 as Name, "/" and Name2 ("kN" "m3"
// gives kN/m3).
class UnitManager {
public:
    static constexpr int32_t kTypeCount = 17;

    // The sensible engineering defaults of docs/units.md.
    UnitManager();

    // The unit of a type; nullptr for a number that is no unit type.
    const UnitType* Type(int32_t type) const;
    // Base units per display unit of a type; HostError for a number that is no unit type.
    double Coefficient(int32_t type) const;

    // What the host's preferences dialog does when the user picks a unit. HostError (and nothing
    // changes) for a number that is no unit type, an empty name, decimals outside 0 to 15, or a
    // coefficient that is not a finite number above 0.
    void SetUnit(int32_t type, std::string name, std::string name2, int32_t decimals, bool exponent,
                 double coefficient);

    bool operator==(const UnitManager&) const = default;

private:
    std::array<UnitType, kTypeCount> types_;
};

}  // namespace host
