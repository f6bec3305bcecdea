#include "UnitsFixture.h"

#include "platform/core/Error.h"

#include <numbers>
#include <string>

namespace {

using UnitsCacheTest = UnitsTest;

struct UnitCase {
    int code;
    double coefficient;
    int decimals;
    bool exponent;
    const char* name;
};

TEST_F(UnitsCacheTest, EveryCodeAnswersTheHostUnitOrItsOwnComposition) {
    const UnitCase cases[] = {
        {-1, 1, 0, false, ""},
        {0, 1, 0, false, ""},
        {1, 1, 3, false, "m"},
        {2, 1e-3, 1, false, "mm"},
        {3, 1e-3, 2, false, "mm"},
        {4, std::numbers::pi / 180, 2, false, "deg"},
        {5, 1e-4, 2, false, "cm2"},
        {6, 1e-6, 2, false, "cm3"},
        {7, 1e3, 2, false, "kN"},
        {8, 1e-8, 2, false, "cm4"},     // name and second part run together
        {9, 1e3, 2, false, "kN/m3"},    // name, "/" and second part
        {10, 1e6, 2, false, "MPa"},
        {11, 1e3, 2, false, "kNm"},
        {12, 1, 1, false, "\xC2\xB0" "C"},
        {13, 1, 2, false, "kg"},
        {14, 1, 3, true, "rad"},
        {15, 1, 2, true, "1/\xC2\xB0" "C"},
        {16, 1, 2, false, "kg/m"},
        {17, 1e-12, 2, false, "cm6"},
        {18, 1, 0, false, ""},          // the ratio has no unit
        {19, 1, 3, false, "m"},         // a point is in the length unit
        {20, 1e3, 2, false, "kN/m²"},
        {21, 1e3, 2, false, "kN/m"},
        {22, 1, 3, false, "m"},         // a list of lengths too
        {23, 1, 0, false, ""},
    };
    for (const UnitCase& c : cases) {
        ECKalvoUnit* unit = UnitsCache().Item("U" + std::to_string(c.code));
        ASSERT_NE(unit, nullptr) << c.code;
        EXPECT_EQ(unit->Unit(), c.code);
        EXPECT_DOUBLE_EQ(unit->UnitCoef(), c.coefficient) << c.code;
        EXPECT_EQ(unit->UnitPrec(), c.decimals) << c.code;
        EXPECT_EQ(unit->UnitE(), c.exponent) << c.code;
        EXPECT_EQ(unit->UnitName(), c.name) << c.code;
    }
}

TEST_F(UnitsCacheTest, TheCompositeUnitsFollowTheLengthAndForceUnits) {
    UseCentimetres();
    units.SetUnit(7, "daN", "", 1, true, 10);
    ECKalvoUnit& perArea = *UnitsCache().Item("U20");
    EXPECT_DOUBLE_EQ(perArea.UnitCoef(), 10 / (0.01 * 0.01));
    EXPECT_EQ(perArea.UnitName(), "daN/cm²");
    EXPECT_EQ(perArea.UnitPrec(), 1);
    EXPECT_TRUE(perArea.UnitE());
    ECKalvoUnit& perLength = *UnitsCache().Item("u21");
    EXPECT_DOUBLE_EQ(perLength.UnitCoef(), 10 / 0.01);
    EXPECT_EQ(perLength.UnitName(), "daN/cm");
}

TEST_F(UnitsCacheTest, AnEntryAsksTheHostOnceUntilItIsReinitialised) {
    ECKalvoUnit& perLength = *UnitsCache().Item("U21");
    EXPECT_EQ(asked, 0);  // made, not computed
    EXPECT_EQ(perLength.UnitName(), "kN/m");
    EXPECT_EQ(asked, 1);

    units.SetUnit(7, "N", "", 0, false, 1);  // the user changes the force unit
    EXPECT_EQ(perLength.UnitName(), "kN/m");
    EXPECT_DOUBLE_EQ(perLength.UnitCoef(), 1000);
    EXPECT_EQ(UnitsCache().Item("u21"), &perLength);
    EXPECT_EQ(asked, 1);

    UnitsCache().ReinitUnits();
    EXPECT_DOUBLE_EQ(perLength.OldUnitCoef(), 1000);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(perLength.UnitName(), "N/m");
    EXPECT_DOUBLE_EQ(perLength.UnitCoef(), 1);
    EXPECT_EQ(asked, 2);
    EXPECT_DOUBLE_EQ(perLength.OldUnitCoef(), 1000);
}

TEST_F(UnitsCacheTest, OldCoefficientAfterReinitialisingUnreadEntries) {
    ECKalvoUnit& unread = *UnitsCache().Item("U3");
    ECKalvoUnit& length = *UnitsCache().Item("U1");
    UseCentimetres();
    EXPECT_DOUBLE_EQ(length.UnitCoef(), 0.01);

    UnitsCache().ReinitUnits();
    EXPECT_EQ(unread.OldUnitCoef(), 0);  // never computed
    EXPECT_DOUBLE_EQ(length.OldUnitCoef(), 0.01);

    UnitsCache().ReinitUnits();  // no read in between
    EXPECT_EQ(length.OldUnitCoef(), -1);
    EXPECT_DOUBLE_EQ(length.UnitCoef(), 0.01);
}

TEST_F(UnitsCacheTest, WithoutAHostEveryCodeHasNoUnit) {
    for (const bool provider : {false, true}) {
        ResetUnitsCache();
        if (provider) {
            SetUnitManagerProvider([] { return nullptr; });
        } else {
            SetUnitManagerProvider(nullptr);
        }
        for (const char* key : {"U1", "U7", "U9", "U20", "U21", "U22"}) {
            ECKalvoUnit& unit = *UnitsCache().Item(key);
            EXPECT_EQ(unit.UnitCoef(), 1) << key;
            EXPECT_EQ(unit.UnitPrec(), 0) << key;
            EXPECT_FALSE(unit.UnitE()) << key;
            EXPECT_EQ(unit.UnitName(), "") << key;
        }
    }
}

TEST_F(UnitsCacheTest, CollectionKeysPositionsAndFailures) {
    ECKalvoUnitsCollection cache;
    EXPECT_EQ(cache.Add("u-1").Unit(), -1);
    EXPECT_EQ(cache.Add("U18").Unit(), 18);
    EXPECT_THROW(cache.Add("U18"), core::ArgumentError);
    EXPECT_THROW(cache.Add(""), core::ArgumentError);
    EXPECT_THROW(cache.Add("U40000"), core::OverflowError);
    EXPECT_EQ(cache.Count(), 2);

    EXPECT_EQ(cache.Item(1)->Unit(), -1);
    EXPECT_EQ(cache.Item(2), cache.Item("u18"));
    EXPECT_EQ(cache.Item(0), nullptr);
    EXPECT_EQ(cache.Item(3), nullptr);
    EXPECT_EQ(cache.Item("18"), nullptr);  // a number text is a key, never made
    EXPECT_EQ(cache.Item("U40000"), nullptr);
    EXPECT_EQ(cache.Count(), 2);

    EXPECT_EQ(cache.Item("U5")->Unit(), 5);  // made on first lookup, at the end
    EXPECT_EQ(cache.Item(3)->Unit(), 5);
    cache.Remove("u-1");
    EXPECT_EQ(cache.Item(1)->Unit(), 18);
    EXPECT_EQ(cache.Item(2)->Unit(), 5);
    EXPECT_THROW(cache.Remove("U-1"), core::ArgumentError);
    EXPECT_THROW(cache.Remove(3), core::IndexError);
}

}  // namespace
