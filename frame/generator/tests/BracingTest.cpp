#include "RoofFixture.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>

// Wall and roof bracing in the first, middle and last span of a 3D building, as the host shows
// them: the bars of each panel between the frames of its span.

namespace {

// Wall points along the span (y) and up the wall (z).
struct YZ {
    double y;
    double z;
};

}  // namespace

class BracingTest : public RoofTest {
protected:
    void SetUp() override {
        RoofTest::SetUp();
        // No bracing unless a test asks for it; struts 3 high.
        for (int i = 1; i <= 6; ++i) SetInt("WallBracingType" + std::to_string(i), 0);
        for (int i = 1; i <= 3; ++i) SetInt("RoofBracing" + std::to_string(i), 0);
        SetDouble("WallBracingHeight1", 3);
        SetDouble("WallBracingHeight2", 3);
    }

    // The wall bracing bars of one frame column (left wall positions 0 to 4, right wall 5 to 9).
    static int32_t WallBars(int32_t frame, bool left = true) {
        int32_t count = 0;
        for (int32_t pos = left ? 0 : 5; pos <= (left ? 4 : 9); ++pos) {
            if (Bay().getElem(tableElemsBracingWall, pos, frame) > 0) ++count;
        }
        return count;
    }
    // A bar of the wall at x between two wall points.
    int32_t WallBar(double x, YZ a, YZ b) const { return BarsBetween({x, a.y, a.z}, {x, b.y, b.z}); }
};

// Left wall, first span (y 0 to 5), columns 6 high, strut at 3; type 2's knee braces reach the
// strut 3 / tan 65 degrees from the frames.
TEST_F(BracingTest, EveryWallBracingType) {
    const double d = 3 / std::tan(1.13446401379631);
    using Bars = std::vector<std::array<YZ, 2>>;
    const Bars strut = {{YZ{0, 3}, YZ{5, 3}}};
    auto with = [](Bars bars, const Bars& more) {
        bars.insert(bars.end(), more.begin(), more.end());
        return bars;
    };
    const std::map<int16_t, Bars> cases = {
        {0, {}},
        {1, {{YZ{0, 0}, YZ{5, 6}}, {YZ{5, 0}, YZ{0, 6}}}},
        {2, with(strut, {{YZ{0, 0}, YZ{d, 3}},
                         {YZ{5, 0}, YZ{5 - d, 3}},
                         {YZ{d, 3}, YZ{0, 6}},
                         {YZ{5 - d, 3}, YZ{5, 6}}})},
        {3, {{YZ{0, 0}, YZ{2.5, 6}}, {YZ{5, 0}, YZ{2.5, 6}}}},
        {4, with(strut, {{YZ{0, 3}, YZ{5, 6}}, {YZ{5, 3}, YZ{0, 0}}})},
        {5, with(strut, {{YZ{0, 3}, YZ{5, 6}}})},
        {6, {{YZ{0, 0}, YZ{5, 6}}}},
        {7, with(strut, {{YZ{0, 3}, YZ{5, 6}}, {YZ{5, 3}, YZ{0, 0}}, {YZ{5, 3}, YZ{0, 6}}, {YZ{0, 3}, YZ{5, 0}}})},
        {8, with(strut, {{YZ{0, 3}, YZ{5, 6}}, {YZ{5, 3}, YZ{0, 6}}})},
        {9, {}},
    };
    for (const auto& [type, bars] : cases) {
        SCOPED_TRACE(type);
        ResetProgram();
        Building(3);
        SetInt("WallBracingType1", type);
        Generate(str3D);
        for (const auto& [a, b] : bars) EXPECT_EQ(WallBar(0, a, b), 1) << a.y << " " << a.z << " " << b.y << " " << b.z;
        EXPECT_EQ(BarCount(), 3 * 4 + static_cast<int32_t>(bars.size()));
        EXPECT_EQ(WallBars(0), static_cast<int32_t>(bars.size()));
    }
}

// The knee length is at most 0.4 of the frame spacing.
TEST_F(BracingTest, KneeBracesOfCloseFrames) {
    Building(2);
    SetDouble("Espacement", 2, false);
    SetInt("WallBracingType1", 2);
    Generate(str3D);
    EXPECT_EQ(WallBar(0, {0, 0}, {0.8, 3}), 1);
    EXPECT_EQ(WallBar(0, {2, 0}, {1.2, 3}), 1);
}

// The first span, a middle span at (N - 2) / 2 rounded half to even, and the last span; a building
// of one frame has no span to brace, one of two frames one span braced once.
TEST_F(BracingTest, TheSpansBraced) {
    struct Case {
        int16_t frames;
        std::map<int32_t, int32_t> leftWallBars;  // frame column: bars
    };
    const Case cases[] = {
        {1, {}},
        {2, {{0, 1}}},
        {3, {{0, 1}, {1, 2}}},
        {4, {{0, 1}, {1, 3}, {2, 2}}},
        {5, {{0, 1}, {2, 3}, {3, 2}}},
        {7, {{0, 1}, {2, 3}, {5, 2}}},
        {8, {{0, 1}, {3, 3}, {6, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        ResetProgram();
        Building(c.frames);
        SetInt("WallBracingType1", 6);  // first span: one diagonal
        SetInt("WallBracingType3", 4);  // middle: strut, a diagonal above and one below
        SetInt("WallBracingType5", 1);  // last: crossing diagonals
        SetInt("WallBracingType6", 6);  // the right wall's last span
        Generate(str3D);
        for (int32_t frame = 0; frame < c.frames; ++frame) {
            const auto expected = c.leftWallBars.find(frame);
            EXPECT_EQ(WallBars(frame), expected == c.leftWallBars.end() ? 0 : expected->second) << frame;
        }
        EXPECT_EQ(BarCount(), c.frames * 4 + [&] {
            int32_t bars = 0;
            for (const auto& [frame, count] : c.leftWallBars) bars += count;
            return bars + (c.frames >= 3 ? 1 : 0);  // the right wall's last span
        }());
    }
}

// The flag follows the last panel made, the right wall's of the middle span or else the last.
TEST_F(BracingTest, TheLastPanelDecidesWhetherTheWallRestrainsItsColumn) {
    struct Case {
        int16_t rightLast;
        bool restrains;
    };
    for (const Case c : {Case{0, false}, Case{4, true}, Case{6, false}}) {
        SCOPED_TRACE(c.rightLast);
        ResetProgram();
        Building(3);
        SetInt("WallBracingType1", 4);
        SetInt("WallBracingType5", 4);
        SetInt("WallBracingType6", c.rightLast);
        Generate(str3D);
        EXPECT_EQ(Bay().wallBracingRestrains, c.restrains);
    }
}

// A column line two bays share is braced once, by the bay on the left, with the type either bay
// chose for it.
TEST_F(BracingTest, ASharedWallIsBracedOnce) {
    SetInt("BayCount", 2, false);
    Building(2);
    SetInt("2WallBracingType1", 6);
    Generate(str3D);
    EXPECT_EQ(WallBar(10, {0, 0}, {5, 6}), 1);
    EXPECT_EQ(WallBars(0, false), 1);
    EXPECT_EQ(Bay(2).getElem(tableElemsBracingWall, 0, 0), 0);
    EXPECT_EQ(BarCount(), 2 * 7 + 1);
}

// The bracing model braces its first span with a type chosen for another span.
TEST_F(BracingTest, TheBracingModelTakesATypeOfAnotherSpan) {
    Building(3);
    PurlinsByNumber(3, 3);
    SetInt("WallBracingType3", 5);
    SetInt("RoofBracing2", 2);
    Generate(str2DBracing);
    EXPECT_EQ(WallBar(0, {0, 3}, {5, 6}), 1);
    EXPECT_EQ(Bay().colL.frontBracing, 5);
    EXPECT_EQ(TableBars(tableElemsBracingRoof, 0).size(), 4u);  // two panels a slope, one diagonal each
}

// Roof panels along the purlin points, from the eaves up: crossing diagonals (type 1) or one
// diagonal a panel, leaning either way in turn (type 2).
TEST_F(BracingTest, RoofBracingAlongThePurlins) {
    const double c = std::cos(0.1);
    const double t = std::tan(0.1);
    auto left = [t](double x, double y) { return P{x, y, 6 + x * t}; };
    auto right = [t](double x, double y) { return P{x, y, 6 + (10 - x) * t}; };
    Building(3);
    PurlinsByNumber(3, 3);
    SetInt("RoofBracing1", 1);
    SetInt("RoofBracing3", 2);
    Generate(str3D);

    // First span: the left slope's points 0, 2.5, 5; the right slope's 10 - 0.1 cos, 7.5, 5.
    for (const auto& [a, b] : {std::pair{0.0, 2.5}, {2.5, 5.0}}) {
        EXPECT_EQ(BarsBetween(left(a, 0), left(b, 5)), 1) << a;
        EXPECT_EQ(BarsBetween(left(a, 5), left(b, 0)), 1) << a;
    }
    EXPECT_EQ(BarsBetween(right(10 - 0.1 * c, 0), right(7.5, 5)), 1);
    EXPECT_EQ(BarsBetween(right(7.5, 0), right(5, 5)), 1);
    // Last span, frames 1 and 2.
    EXPECT_EQ(BarsBetween(left(0, 10), left(2.5, 5)), 1);
    EXPECT_EQ(BarsBetween(left(2.5, 5), left(5, 10)), 1);
    EXPECT_EQ(TableBars(tableElemsBracingRoof, 0).size(), 8u);
    EXPECT_EQ(TableBars(tableElemsBracingRoof, 1).size(), 4u);

    // The purlin points now run from the eaves up; the bracing points are off the column lines.
    const clGeometry& bay = Bay();
    EXPECT_EQ(bay.purlinPointsL[0].x, 0);
    EXPECT_EQ(bay.purlinPointsL[2].x, 5);
    ASSERT_EQ(bay.roofBracingPointLast, 3);
    const double xs[] = {2.5, 5, 10 - 0.1 * c, 7.5};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(bay.roofBracingPoints[i].x, xs[i], 1e-9) << i;
    EXPECT_EQ(bay.roofBracingBound, 2 + 2 + 4);  // the last purlin indices of both slopes, plus 4
}

// How many purlin points a roof panel spans: a number of panels (fewer or more than the points,
// which are then cut into equal parts), or a number of purlins a panel. One diagonal a panel on a
// flat roof, the left slope's points at x = 0, 1, 2, ... from the eaves.
TEST_F(BracingTest, RoofPanelsByNumberOrByPurlins) {
    struct Case {
        const char* what;
        double slope;
        int16_t purlins;
        int16_t byNumber;     // 0: by purlins
        int16_t purlinsEach;  // purlins a panel, plus 1
        std::vector<double> panelXs;
    };
    const Case cases[] = {
        {"3 panels of 7 points", 6, 7, 3, 0, {0, 2, 4, 6}},
        {"4 panels of 7 points", 6, 7, 4, 0, {0, 1, 2, 3, 6}},
        {"5 panels of 3 points", 6, 3, 5, 0, {0, 1.5, 3, 4, 5, 6}},
        {"3 purlins a panel", 5, 6, 0, 3, {0, 2, 4, 5}},
        {"every purlin", 5, 6, 0, 0, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProgram();
        Building(2);
        FlatRoof(2 * c.slope);
        PurlinsByNumber(c.purlins, c.purlins);
        SetInt("RoofBracing1", 2);
        SetBool("RoofBracingByNumber", c.byNumber > 0);
        SetInt("RoofBracingNumber", c.byNumber);
        SetInt("RoofBracingPurlins", c.purlinsEach);
        Generate(str3D);

        const auto panels = static_cast<int32_t>(c.panelXs.size()) - 1;
        for (int32_t i = 1; i <= panels; ++i) {
            const double a = c.panelXs[static_cast<size_t>(i - 1)];
            const double b = c.panelXs[static_cast<size_t>(i)];
            const bool odd = i % 2 == 1;
            EXPECT_EQ(BarsBetween({a, odd ? 5.0 : 0.0, 6}, {b, odd ? 0.0 : 5.0, 6}), 1) << i;
        }
        EXPECT_EQ(TableBars(tableElemsBracingRoof, 0).size(), 2u * static_cast<size_t>(panels));
    }
}

// Counts and spacings of nothing make no bracing instead of ending the run.
TEST_F(BracingTest, DegenerateBracingLeavesMembersOut) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"no roof panels by number",
         [this] {
             SetBool("RoofBracingByNumber", true);
             SetInt("RoofBracingNumber", 0);
         }},
        {"frames without spacing", [this] { SetDouble("Espacement", 0, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProgram();
        Building(3);
        PurlinsByNumber(3, 3);
        SetInt("WallBracingType1", 1);
        SetInt("RoofBracing1", 1);
        c.setUp();
        EXPECT_NO_THROW(Generate(str3D));
        EXPECT_TRUE(EveryBarHasTwoEnds());
        EXPECT_TRUE(TableBars(tableElemsBracingRoof, 0).empty());
    }
    EXPECT_EQ(WallBars(0), 0);  // nor wall bracing in spans of no length
}
