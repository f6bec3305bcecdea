/*
 * Checks the default units, the range of unit types and the setting of a unit. Each test makes its
 * own UnitManager and needs no running host. Copies and comparison by value are used to show that
 * a refused setting leaves the manager as it was.
 */
#include "platform/host/model/UnitManager.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace host;

namespace {

// The name a client shows: types 8 and 9 are written in two parts.
std::string ShownName(const UnitManager& units, int32_t type) {
    // Type answers null outside 1 to 17, so callers pass only numbers in that range.
    const UnitType& unit = *units.Type(type);
    if (type == 8) return unit.Name() + unit.Name2();
    if (type == 9) return unit.Name() + "/" + unit.Name2();
    return unit.Name();
}

}  // namespace

// The defaults of docs/units.md: one display value times the coefficient is the value in SI.
TEST(UnitManager, DefaultsAreEngineeringUnitsOverSiBaseUnits) {
    const UnitManager units;
    // In the temperature rows the "C" stands in a literal of its own, because a hex escape takes
    // in every hex digit that follows it and C is one.
    const struct {
        int32_t type;
        const char* name;
        double coefficient;
    } defaults[] = {
        {1, "m", 1.0},       {2, "mm", 1e-3},   {3, "mm", 1e-3},    {4, "deg", std::numbers::pi / 180},
        {5, "cm2", 1e-4},    {6, "cm3", 1e-6},  {7, "kN", 1e3},     {8, "cm4", 1e-8},
        {9, "kN/m3", 1e3},   {10, "MPa", 1e6},  {11, "kNm", 1e3},   {12, "\xC2\xB0" "C", 1.0},
        {13, "kg", 1.0},     {14, "rad", 1.0},  {15, "1/\xC2\xB0" "C", 1.0}, {16, "kg/m", 1.0},
        {17, "cm6", 1e-12},
    };
    for (const auto& d : defaults) {
        SCOPED_TRACE(d.type);
        EXPECT_EQ(ShownName(units, d.type), d.name);
        EXPECT_DOUBLE_EQ(units.Coefficient(d.type), d.coefficient);
    }
    // The composite units of the parameters: force per area (kN/m²) and force per length (kN/m).
    EXPECT_DOUBLE_EQ(units.Coefficient(7) / (units.Coefficient(1) * units.Coefficient(1)), 1e3);
    EXPECT_DOUBLE_EQ(units.Coefficient(7) / units.Coefficient(1), 1e3);
    EXPECT_TRUE(units.Type(15)->Exponent());
    EXPECT_FALSE(units.Type(1)->Exponent());
}

TEST(UnitManager, OnlyTypesOneToSeventeenExist) {
    const UnitManager units;
    // An unknown type is answered with null by Type but raises in Coefficient, so a caller can use
    // Type to ask whether a number exists.
    EXPECT_EQ(units.Type(0), nullptr);
    EXPECT_EQ(units.Type(18), nullptr);
    EXPECT_NE(units.Type(17), nullptr);
    EXPECT_THROW(units.Coefficient(18), core::HostError);
    EXPECT_THROW(units.Coefficient(-1), core::HostError);
}

TEST(UnitManager, SetUnitTakesAUnitAndRefusesImpossibleOnes) {
    UnitManager units;
    units.SetUnit(1, "cm", "", 1, false, 0.01);
    EXPECT_EQ(*units.Type(1), UnitType("cm", "", 1, false, 0.01));
    EXPECT_DOUBLE_EQ(units.Coefficient(1), 0.01);

    const UnitManager before = units;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        int32_t type;
        const char* name;
        int32_t decimals;
        double coefficient;
    } refused[] = {{0, "m", 2, 1.0}, {18, "m", 2, 1.0}, {1, "", 2, 1.0}, {1, "m", -1, 1.0},
                   {1, "m", 16, 1.0}, {1, "m", 2, 0.0}, {1, "m", 2, -1.0}, {1, "m", 2, nan}};
    // Each row breaks one rule: the type range, a name that is not empty, decimals from 0 to 15,
    // or a coefficient above zero. NaN has its own row because every ordering comparison with it
    // is false, so a plain test for <= 0 would let it through.
    for (const auto& r : refused) {
        EXPECT_THROW(units.SetUnit(r.type, r.name, "", r.decimals, false, r.coefficient), core::HostError);
    }
    EXPECT_EQ(units, before);
}
