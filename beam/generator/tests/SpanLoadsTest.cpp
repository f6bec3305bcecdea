/*
 * Sets load parameters on a short beam, runs Preview and compares the records of each load case
 * with those expected. The fixture silences the other loads of span 1, so what a case holds comes
 * from the switches the test turns on. Parameters a test leaves alone keep their shipped values,
 * and some expected positions rest on them. Across the tests, forces and distributed loads typed
 * as positive come out negative, while moments and temperatures keep their sign.
 */
#include "BeamFixture.h"

// The loads of one span as load records of the host. Span 1 of the shipped beam, 6.5 m long, with
// its uniform loads switched off: each test switches on what it loads.

using Records = std::vector<RecordSeen>;
using Strings = std::vector<std::string>;

class SpanLoadsTest : public BeamTest {
protected:
    void SetUp() override {
        BeamTest::SetUp();
        Set("SpanCount", "1");
        // With self weight left on, a "Self-weight1" case would join the exact case lists the
        // tests compare.
        Set("1SelfWeight", "0");
        Set("1BeamLength", "6.5");
        Set("1UniformDeadLoad", "0");
        Set("1UniformLiveLoad", "0");
    }
    // Takes names without the span number and writes them for span 1. The map hands them over in
    // alphabetical order, not as written, so a test can't rely on one being set before another.
    void SetAll(const std::map<std::string, std::string>& values) {
        for (const auto& [name, value] : values) Set("1" + name, value);
    }
};

TEST_F(SpanLoadsTest, PointForcesAndMoments) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> set;
        Records dead;
    };
    // Relative 0.5 of 6.5 gives 3.25; the absolute distance 2 is used only when its option is on
    // and the relative one is off. "Three of five" sets no distances, so 3.25, 1.625 and 4.875
    // come from the shipped fractions 0.5, 0.25 and 0.75. Its zero force still writes a record,
    // with the position but no value pair.
    const std::vector<Case> cases{
        {"relative force", {{"ForceDeadLoad", "1"}, {"NumberOfForces", "1 Force"}, {"ForceValue1", "10"},
                            {"ForceDistanceRel1", "0.5"}},
         {{3, {{2, -10.0}, {6, 3.25}}, "1"}}},
        {"absolute force", {{"ForceDeadLoad", "1"}, {"NumberOfForces", "1 Force"}, {"ForceValue1", "10"},
                            {"DimRelative1", "0"}, {"DimAbsolute1", "1"}, {"ForceDistance1", "2"}},
         {{3, {{2, -10.0}, {6, 2.0}}, "1"}}},
        {"both options: relative", {{"ForceDeadLoad", "1"}, {"NumberOfForces", "1 Force"}, {"ForceValue1", "10"},
                                    {"DimAbsolute1", "1"}, {"ForceDistance1", "2"}},
         {{3, {{2, -10.0}, {6, 3.25}}, "1"}}},
        {"neither option: relative", {{"ForceDeadLoad", "1"}, {"NumberOfForces", "1 Force"}, {"ForceValue1", "10"},
                                      {"DimRelative1", "0"}, {"ForceDistance1", "2"}},
         {{3, {{2, -10.0}, {6, 3.25}}, "1"}}},
        {"three of five, zero value kept",
         {{"ForceDeadLoad", "1"}, {"NumberOfForces", "3 Forces"}, {"ForceValue1", "1"}, {"ForceValue2", "0"},
          {"ForceValue3", "3"}, {"ForceValue4", "4"}},
         {{3, {{2, -1.0}, {6, 3.25}}, "1"}, {3, {{6, 1.625}}, "1"}, {3, {{2, -3.0}, {6, 4.875}}, "1"}}},
        {"more than five count five",
         {{"ForceDeadLoad", "1"}, {"NumberOfForces", "7 Forces"}, {"ForceDistanceRel2", "0.5"},
          {"ForceDistanceRel3", "0.5"}, {"ForceDistanceRel4", "0.5"}, {"ForceDistanceRel5", "0.5"}},
         Records(5, {3, {{6, 3.25}}, "1"})},
        {"no forces", {{"ForceDeadLoad", "1"}, {"NumberOfForces", "No forces"}, {"MomentDeadLoad", "1"}}, {}},
        {"moment as typed", {{"MomentDeadLoad", "1"}, {"NumberOfMoments", "1 Moment"}, {"MomentValue1", "10"},
                             {"MomentDistanceRel1", "0.5"}},
         {{3, {{4, 10.0}, {6, 3.25}}, "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest has already run SetUp once before the body and runs TearDown once more after
        // it, so the fixture must bear both being repeated. Each case then starts from the shipped
        // values, not from those of the case before.
        SetUp();
        SetAll(c.set);
        Preview();
        EXPECT_EQ(RecordsOf("Dead load 1"), c.dead);
        // The dead case is expected for "no forces" too: a load switch that is on makes the case
        // even if no record goes into it.
        EXPECT_EQ(Cases(), (Strings{"Dead load 1 (0)"}));
        TearDown();
    }
}

// Live loads go into the live case, created before the dead case; a set whose switch is off writes
// nothing whatever its count says.
TEST_F(SpanLoadsTest, LiveAndDeadSets) {
    // The dead forces have a count of 2 and a value of 7 but no switch, so 7 must not turn up in
    // the dead case.
    SetAll({{"ForceLiveLoad", "1"}, {"NumberOfForcesL", "1 Force"}, {"ForceValueL1", "4"}, {"ForceDistanceRelL1", "0.5"},
            {"NumberOfForces", "2 Forces"}, {"ForceValue1", "7"},
            {"UniformDeadLoad", "1"}, {"NumberOfUniLoads", "1 Load"}, {"WholeSpan1", "1"}, {"UniformValue1", "2"}});
    Preview();
    EXPECT_EQ(Cases(), (Strings{"Live load 1 (1)", "Dead load 1 (0)"}));
    EXPECT_EQ(RecordsOf("Live load 1"), (Records{{3, {{2, -4.0}, {6, 3.25}}, "1"}}));
    EXPECT_EQ(RecordsOf("Dead load 1"), (Records{{6, {{5, -2.0}, {2, -2.0}, {6, 6.5}}, "1"}}));
}

// A whole-span load covers the span; the others lie between their own two positions.
TEST_F(SpanLoadsTest, UniformLoads) {
    // Load n lies between positions 2n-1 and 2n: load 2 takes X3 and X4, load 3 takes X5 and X6.
    // Load 1 has both positions at 5 to show that a whole-span load ignores them and ends at 6.5.
    SetAll({{"UniformDeadLoad", "1"}, {"NumberOfUniLoads", "3 Loads"}, {"DimRelative2", "0"}, {"DimAbsolute2", "1"},
            {"WholeSpan1", "1"}, {"UniformValue1", "1"}, {"UniformX1", "5"}, {"UniformX2", "5"},
            {"WholeSpan2", "0"}, {"UniformValue2", "2"}, {"UniformX3", "3"}, {"UniformX4", "4"},
            {"WholeSpan3", "0"}, {"UniformValue3", "3"}, {"UniformX5", "1"}, {"UniformX6", "2"}});
    Preview();
    EXPECT_EQ(RecordsOf("Dead load 1"), (Records{{6, {{5, -1.0}, {2, -1.0}, {6, 6.5}}, "1"},
                                               {6, {{5, -2.0}, {2, -2.0}, {7, 3.0}, {6, 4.0}}, "1"},
                                               {6, {{5, -3.0}, {2, -3.0}, {7, 1.0}, {6, 2.0}}, "1"}}));
}

// The trapezoid's values go to its points as the dialog draws them: V1, V4, V3, V2 from left to
// right; a count of points other than 2, 3 or 4 writes nothing.
TEST_F(SpanLoadsTest, TrapezoidalSegments) {
    struct Case {
        const char* count;
        Records segments;
    };
    // Each pair of neighbouring points makes one segment, so n points give n-1 records. With four
    // points, x = 1, 2, 4, 5 carry 1, 4, 3, 2; with three, x = 1, 2, 4 carry 1, 3, 2. The right
    // end thus takes V2 whatever the count.
    const std::vector<Case> cases{
        {"2 Points", {{6, {{5, -1.0}, {2, -2.0}, {7, 1.0}, {6, 2.0}}, "1"}}},
        {"3 Points", {{6, {{5, -1.0}, {2, -3.0}, {7, 1.0}, {6, 2.0}}, "1"}, {6, {{5, -3.0}, {2, -2.0}, {7, 2.0}, {6, 4.0}}, "1"}}},
        {"4 Points",
         {{6, {{5, -1.0}, {2, -4.0}, {7, 1.0}, {6, 2.0}}, "1"},
          {6, {{5, -4.0}, {2, -3.0}, {7, 2.0}, {6, 4.0}}, "1"},
          {6, {{5, -3.0}, {2, -2.0}, {7, 4.0}, {6, 5.0}}, "1"}}},
        {"5 Points", {}},
        {"1", {}},
        {"No loads", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        SetUp();
        // Each value equals its own number, so a value given to the wrong point is visible in the
        // record.
        SetAll({{"TrapezoidalDeadLoad", "1"}, {"NumberOfPoints", c.count}, {"DimRelative3", "0"}, {"DimAbsolute3", "1"},
                {"TrapezoidalX1", "1"}, {"TrapezoidalX2", "2"}, {"TrapezoidalX3", "4"}, {"TrapezoidalX4", "5"},
                {"TrapezoidalValue1", "1"}, {"TrapezoidalValue2", "2"}, {"TrapezoidalValue3", "3"},
                {"TrapezoidalValue4", "4"}});
        Preview();
        EXPECT_EQ(RecordsOf("Dead load 1"), c.segments);
        TearDown();
    }
}

// Each span with a thermal load gets a thermal case of its own, after its dead case.
TEST_F(SpanLoadsTest, ThermalCases) {
    // The fixture switches loads off for span 1 only, so span 2 still brings its self weight and
    // live load, and its cases appear in the list below.
    Spans(2);
    Set("2BeamLength", "6.5");
    Set("2UniformDeadLoad", "1");
    Set("2IsThermalLoad", "1");
    Set("2ThermalLoad", "-15");
    Set("1IsThermalLoad", "1");
    Set("1ThermalLoad", "20");
    Preview();
    // Span 1 has nothing but its temperature, so no dead case comes before "Thermal 1".
    EXPECT_EQ(Cases(), (Strings{"Thermal 1 (4)", "Self-weight2 (0)", "Live load 2 (1)", "Dead load 2 (0)",
                                "Thermal 2 (4)"}));
    EXPECT_EQ(RecordsOf("Thermal 2"), (Records{{8, {{2, -15.0}}, "2"}}));
    EXPECT_EQ(RecordsOf("Thermal 1"), (Records{{8, {{2, 20.0}}, "1"}}));
}
