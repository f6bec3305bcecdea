#include "GeneratorFixture.h"

#include <sstream>
#include <vector>

// The truss of a truss roof: chords and web of the six types, continuous chords, single-pitch
// trusses and fields that cannot be divided, as the host shows them.

namespace {

// A web member by the x of its lower and of its upper end.
struct Web {
    double lower;
    double upper;
};

std::string Describe(const std::vector<Web>& web) {
    std::ostringstream text;
    for (const Web& w : web) text << "(" << w.lower << "," << w.upper << ") ";
    return text.str();
}

}  // namespace

// A symmetric portal 12 wide with columns 6 high carrying a truss: its upper chord runs from the
// column tops to 7 at the middle, its lower chord 1 lower at the columns (type 4 and 5 trusses start
// at the column tops and rise 2 to the middle).
class TrussTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        SetDouble("FrameWidth", 12);
        SetDouble("FrameHalfWidth", 6);
        TrussRoof(0, 2);
        SetBool("ContinousChords", false);
        SetBool("MomentsReleased", false);
        SetText("TrussProfile1", "HEA 100");
        SetText("TrussProfile3", "HEA 120");
        SetText("TrussProfile4", "IPE 80");
    }

    // The chords of the symmetric truss; the chords of types 4 and 5 meet at the column tops.
    static double LowerZ(int16_t type) { return type >= 4 ? 6 : 5; }
    static double UpperZ(int16_t type, double x) {
        const double rise = type >= 4 ? 2 : 1;
        return 6 + rise * (x <= 6 ? x : 12 - x) / 6;
    }

    // The web bars of a table in frame 0, as the host joins them.
    std::vector<Web> WebOf(tableType table) const {
        const clGeometry& bay = *ModGeometry::BayGeom(1);
        std::vector<Web> web;
        for (int32_t pos = 0; pos <= bay.getMaxElem(table); ++pos) {
            const int32_t bar = bay.getElem(table, pos);
            if (bar <= 0) continue;
            const host::Bar b = Model().Bars().Get(bar);
            web.push_back({b.StartNode().X(), b.EndNode().X()});
        }
        return web;
    }

    // Every expected member is a bar from its lower to its upper end, and there are no others.
    void ExpectWeb(tableType table, int16_t type, const std::vector<Web>& expected) {
        const std::vector<Web> actual = WebOf(table);
        EXPECT_EQ(actual.size(), expected.size()) << Describe(actual);
        for (const Web& w : expected) {
            EXPECT_GT(BarFromTo({w.lower, 0, LowerZ(type)}, {w.upper, 0, UpperZ(type, w.upper)}), 0)
                << "(" << w.lower << "," << w.upper << ") in " << Describe(actual);
        }
    }

    int32_t BarsOf(tableType table) const {
        const clGeometry& bay = *ModGeometry::BayGeom(1);
        int32_t count = 0;
        for (int32_t pos = 0; pos <= bay.getMaxElem(table); ++pos) count += bay.getElem(table, pos) > 0;
        return count;
    }
};

TEST_F(TrussTest, EveryTypeWithTwoFieldCounts) {
    struct Case {
        int16_t type;
        bool topLeft;
        int16_t fields;
        int32_t lowerBars, upperBars;
        std::vector<Web> posts;
        std::vector<Web> diagonals;
    };
    const std::vector<Web> posts2 = {{3, 3}, {6, 6}, {9, 9}};
    const std::vector<Web> posts3 = {{2, 2}, {4, 4}, {6, 6}, {8, 8}, {10, 10}};
    const Case cases[] = {
        // Parallel diagonals, mirrored at the top point.
        {0, true, 2, 4, 4, posts2, {{3, 0}, {6, 3}, {6, 9}, {9, 12}}},
        {0, true, 3, 6, 6, posts3, {{2, 0}, {4, 2}, {6, 4}, {6, 8}, {8, 10}, {10, 12}}},
        {0, false, 2, 4, 4, posts2, {{0, 3}, {3, 6}, {9, 6}, {12, 9}}},
        // Alternating diagonals: an odd count makes the right half start mirrored.
        {1, true, 2, 4, 4, posts2, {{3, 0}, {3, 6}, {9, 6}, {9, 12}}},
        {1, true, 3, 6, 6, posts3, {{2, 0}, {2, 4}, {6, 4}, {6, 8}, {10, 8}, {10, 12}}},
        {2, true, 2, 4, 4, {}, {{3, 0}, {3, 6}, {9, 6}, {9, 12}}},
        {2, true, 3, 6, 6, {}, {{2, 0}, {2, 4}, {6, 4}, {6, 8}, {10, 8}, {10, 12}}},
        // A pair of diagonals per coarse field meeting at the finer chord's intermediate point;
        // one centre vertical, and the same end field on the right as on the left, without the
        // member on each column line that would lie along the column.
        {3, true, 2, 4, 4, {{3, 3}, {9, 9}}, {{3, 0}, {3, 6}, {6, 6}, {9, 6}, {9, 12}}},
        {3,
         true,
         3,
         6,
         8,
         {{1.5, 1.5}, {4.5, 4.5}, {7.5, 7.5}, {10.5, 10.5}},
         {{1.5, 0}, {1.5, 3}, {4.5, 3}, {4.5, 6}, {6, 6}, {7.5, 6}, {7.5, 9}, {10.5, 9}, {10.5, 12}}},
        {3,
         false,
         3,
         8,
         6,
         {{1.5, 1.5}, {4.5, 4.5}, {7.5, 7.5}, {10.5, 10.5}},
         {{0, 1.5}, {3, 1.5}, {3, 4.5}, {6, 4.5}, {6, 6}, {6, 7.5}, {9, 7.5}, {9, 10.5}, {12, 10.5}}},
        // The chords meet at the column tops and the diagonals lean as with "TopLeftDiagonals",
        // whatever it says; no diagonal doubles the lower chord's end fields.
        {4, false, 2, 4, 4, posts2, {{3, 6}, {9, 6}}},
        {4, false, 3, 6, 6, posts3, {{2, 4}, {6, 4}, {6, 8}, {10, 8}}},
        {5, false, 2, 4, 4, posts2, {{6, 3}, {6, 9}}},
        {5, false, 3, 6, 6, posts3, {{4, 2}, {6, 4}, {6, 8}, {8, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + (c.topLeft ? " top left, " : ", ") + std::to_string(c.fields) +
                     " fields");
        SetInt("TrussType", c.type);
        SetBool("TopLeftDiagonals", c.topLeft);
        SetInt("NumberOfFields", c.fields);
        SetInt("NumberOfRightFields", c.fields);
        Generate();
        EXPECT_EQ(BarsOf(tableElemsTrussLChord), c.lowerBars);
        EXPECT_EQ(BarsOf(tableElemsTrussUChord), c.upperBars);
        // Both chords start with a field of one division.
        const double first = 6.0 / (c.type == 3 ? 2 * c.fields - 2 : c.fields);
        EXPECT_EQ(SectionFromTo({0, 0, LowerZ(c.type)}, {first, 0, LowerZ(c.type)}), "HEA 100");
        EXPECT_EQ(SectionFromTo({0, 0, 6}, {first, 0, UpperZ(c.type, first)}), "HEA 120");
        ExpectWeb(tableElemsTrussDiagonalsC, c.type, c.posts);
        ExpectWeb(tableElemsTrussDiagonals, c.type, c.diagonals);
        // Two columns, no rafters: the truss takes their place.
        EXPECT_EQ(BarCount(), 2 + c.lowerBars + c.upperBars + static_cast<int32_t>(c.posts.size() + c.diagonals.size()));
        const clGeometry& bay = *ModGeometry::BayGeom(1);
        EXPECT_EQ(bay.getElem(tableElemsRoofL, 0), 0);
        EXPECT_EQ(bay.getFamilySect(tableElemsTrussDiagonals), "IPE 80");
    }
}

// The column lines learn the truss heights at their columns; a type 4 truss has none, whatever
// "LeftPostHeight" holds.
TEST_F(TrussTest, PostHeightsReachTheColumnLines) {
    SetDouble("LeftPostHeight", 0.8);
    SetDouble("RightPostHeight", 1.2);
    SetBool("SymetricFrame", false);
    Generate();
    EXPECT_EQ(ModGeometry::BayGeom(1)->colL.heightTrussR, 0.8);
    EXPECT_EQ(ModGeometry::BayGeom(1)->colR.heightTrussL, 1.2);
    EXPECT_GT(BarFromTo({0, 0, 5.2}, {3, 0, 5.2 + (4.8 - 5.2) / 4}), 0);

    SetInt("TrussType", 4);
    Generate();
    EXPECT_EQ(ModGeometry::BayGeom(1)->colL.heightTrussR, 0);
    EXPECT_EQ(ModGeometry::BayGeom(1)->colR.heightTrussL, 0);
}

// Continuous chords become one bar per straight piece: a straight lower chord one bar, a lifted one
// and the upper chord two bars meeting at the top point. The web still meets the inner nodes.
TEST_F(TrussTest, ContinuousChords) {
    struct Case {
        double lift;
        std::vector<std::pair<P, P>> lower;
    };
    const Case cases[] = {
        {0, {{{0, 0, 5}, {12, 0, 5}}}},
        {0.5, {{{0, 0, 5}, {6, 0, 5.5}}, {{6, 0, 5.5}, {12, 0, 5}}}},
    };
    SetBool("ContinousChords", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lift);
        SetDouble("LowerChordLift", c.lift);
        Generate();
        EXPECT_EQ(BarsOf(tableElemsTrussLChord), static_cast<int32_t>(c.lower.size()));
        for (const auto& [from, to] : c.lower) EXPECT_EQ(SectionFromTo(from, to), "HEA 100");
        EXPECT_EQ(BarsOf(tableElemsTrussUChord), 2);
        EXPECT_EQ(SectionFromTo({0, 0, 6}, {6, 0, 7}), "HEA 120");
        EXPECT_EQ(SectionFromTo({6, 0, 7}, {12, 0, 6}), "HEA 120");
        EXPECT_GT(BarFromTo({3, 0, 5 + c.lift / 2}, {0, 0, 6}), 0);
        EXPECT_EQ(BarsOf(tableElemsTrussDiagonals), 4);
    }
}

// A single-pitch truss is one half, rising from the left column top to the high right column top;
// its lower chord ends "MiddlePostHeight" below that.
TEST_F(TrussTest, SinglePitchTruss) {
    SetBool("SinglePitchRoof", true);
    SetInt("NumberOfFields", 3);
    SetInt("NumberOfRightFields", 5);  // not read
    Generate();
    const double top = 6 + 12 * std::tan(0.1);
    auto upper = [top](double x) { return 6 + (top - 6) * x / 12; };
    auto lower = [top](double x) { return 5 + (top - 2 - 5) * x / 12; };
    EXPECT_EQ(BarsOf(tableElemsTrussLChord), 3);
    EXPECT_EQ(BarsOf(tableElemsTrussUChord), 3);
    EXPECT_EQ(SectionFromTo({8, 0, upper(8)}, {12, 0, top}), "HEA 120");
    EXPECT_EQ(SectionFromTo({8, 0, lower(8)}, {12, 0, top - 2}), "HEA 100");
    // Posts at the inner points only, diagonals from each field's lower end to its upper start.
    EXPECT_EQ(BarsOf(tableElemsTrussDiagonalsC), 2);
    EXPECT_GT(BarFromTo({4, 0, lower(4)}, {4, 0, upper(4)}), 0);
    EXPECT_EQ(BarsOf(tableElemsTrussDiagonals), 3);
    EXPECT_GT(BarFromTo({12, 0, top - 2}, {8, 0, upper(8)}), 0);
    const clGeometry& bay = *ModGeometry::BayGeom(1);
    EXPECT_EQ(bay.colR.heightTrussL, 2);
    EXPECT_EQ(SectionFromTo({12, 0, 0}, {12, 0, top}), "HEA 220");
}

// Halves of different field counts: each half is divided by its own count.
TEST_F(TrussTest, HalvesOfDifferentFieldCounts) {
    SetBool("SymetricFrame", false);
    SetDouble("FrameHalfWidth", 4);
    SetInt("NumberOfRightFields", 4);
    Generate();
    EXPECT_EQ(BarsOf(tableElemsTrussLChord), 6);
    EXPECT_GT(BarFromTo({0, 0, 5}, {2, 0, 5}), 0);
    EXPECT_GT(BarFromTo({4, 0, 5}, {6, 0, 5}), 0);
    EXPECT_GT(BarFromTo({10, 0, 5}, {12, 0, 5}), 0);
    EXPECT_EQ(BarsOf(tableElemsTrussDiagonalsC), 5);  // at x = 2, 4, 6, 8, 10
}

// A half without fields, or a type 3 half of a single field (no division to leave out), makes no
// chord and no web; the rest of the frame stands.
TEST_F(TrussTest, HalvesThatCannotBeDividedAreLeftOut) {
    struct Case {
        int16_t type;
        int16_t fields, rightFields;
        int32_t bars;
    };
    const Case cases[] = {
        {0, 0, 2, 2 + 2 + 2 + 1 + 2},  // the right half only
        {0, 2, -1, 2 + 2 + 2 + 2 + 2},  // the left half only, with its centre post
        {3, 1, 1, 2},
        {0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.fields) + " " + std::to_string(c.rightFields));
        SetInt("TrussType", c.type);
        SetInt("NumberOfFields", c.fields);
        SetInt("NumberOfRightFields", c.rightFields);
        Generate();
        EXPECT_EQ(BarCount(), c.bars);
        EXPECT_EQ(SupportAt({0, 0, 0}), "Fixed");
    }
}

// Every frame of a 3D building carries the same truss.
TEST_F(TrussTest, EveryFrameOfABuildingHasItsTruss) {
    SetBool("Calculations3D", true, false);
    SetInt("NumberOfFrames", 3, false);
    Generate(str3D);
    for (const double y : {0.0, 5.0, 10.0}) {
        SCOPED_TRACE(y);
        EXPECT_GT(BarFromTo({6, y, 5}, {3, y, 6.5}), 0);
        EXPECT_GT(BarFromTo({6, y, 5}, {6, y, 7}), 0);
    }
    EXPECT_EQ(BarCount(), 3 * (2 + 4 + 4 + 3 + 4));
}

// Two type-3 trusses side by side: each half's end field reaches its column line, but no post
// stands on a column line, where it would lie along the column between the chord ends.
TEST_F(TrussTest, NoPostAlongAColumn) {
    for (const bool topLeft : {true, false}) {
        SCOPED_TRACE(topLeft ? "top-left diagonals" : "top-right diagonals");
        ResetProgram();
        SetInt("BayCount", 2, false);
        SetInt("TrussType", 3);
        SetInt("NumberOfFields", 3);
        SetInt("NumberOfRightFields", 3);
        SetBool("TopLeftDiagonals", topLeft);
        Generate();
        for (const double x : {0.0, 12.0, 24.0}) {
            EXPECT_EQ(BarFromTo({x, 0, 5}, {x, 0, 6}), 0) << x;
            EXPECT_EQ(BarFromTo({x, 0, 6}, {x, 0, 5}), 0) << x;
        }
    }
}
