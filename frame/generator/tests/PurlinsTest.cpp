#include "RoofFixture.h"

#include <cmath>
#include <functional>

// Purlins, eaves beams and the ridge beam between the frames of a 3D building on a rafter roof, as
// the host shows them: bars from a point of one frame to the same point of the next.

using PurlinsTest = RoofTest;

namespace {

// The portal's roof (0.1 rad, columns 6 high, ridge at x = 5): a point of the left slope at x, and
// the slope's direction.
const double kCos = std::cos(0.1);
const double kTan = std::tan(0.1);
double LeftSlopeZ(double x) { return 6 + x * kTan; }
double RightSlopeZ(double x) { return 6 + (10 - x) * kTan; }
// 0.1 rad in degrees.
constexpr double kSlopeDegrees = 5.72957795130823;

}  // namespace

// Each purlin joins the same point of two consecutive frames; both slopes meet in one ridge purlin.
TEST_F(PurlinsTest, ByNumberEvenlyAlongEachSlope) {
    struct Case {
        int16_t left, right;
        bool symmetric;
        int16_t nL, nR;  // segments of each slope
    };
    const Case cases[] = {
        {0, 0, true, 1, 1},  // at least a top and an eaves purlin
        {1, 9, true, 1, 1},  // a symmetric frame reads the left count for both slopes
        {2, 2, true, 1, 1},
        {5, 2, true, 4, 4},
        {5, 3, false, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.right << " " << c.symmetric);
        ResetProgram();
        Building(3);
        FlatRoof(20);
        SetBool("SymetricFrame", c.symmetric);
        PurlinsByNumber(c.left, c.right);
        Generate(str3D);

        const clGeometry& bay = Bay();
        EXPECT_EQ(bay.getMaxElem(tableElemsPurlins), c.nL + c.nR + 2);
        EXPECT_EQ(bay.PurlinNumLeft, c.nL);
        for (const double y : {0.0, 5.0}) {
            for (int i = 0; i <= c.nL; ++i) {
                const double x = 10 - i * 10.0 / c.nL;
                EXPECT_EQ(BarsBetween({x, y, 6}, {x, y + 5, 6}), 1) << "left " << i;
            }
            // The right eaves purlin keeps 0.1 from its column.
            for (int i = 1; i <= c.nR; ++i) {
                const double x = i == c.nR ? 19.9 : 10 + i * 10.0 / c.nR;
                EXPECT_EQ(BarsBetween({x, y, 6}, {x, y + 5, 6}), 1) << "right " << i;
            }
        }
        EXPECT_EQ(bay.getElem(tableElemsPurlins, c.nL + 1, 1), bay.getElem(tableElemsPurlins, 0, 1));
        EXPECT_EQ(BarCount(), 3 * 4 + 2 * (c.nL + c.nR + 1));
    }
}

TEST_F(PurlinsTest, PurlinAnglesFollowTheSlopes) {
    Building(2);
    PurlinsByNumber(3, 3);
    Generate(str3D);

    const clGeometry& bay = Bay();
    EXPECT_NEAR(bay.gammaLeft, -kSlopeDegrees, 1e-9);
    EXPECT_NEAR(bay.gammaRight, kSlopeDegrees, 1e-9);
    EXPECT_NEAR(GammaFromTo({2.5, 0, LeftSlopeZ(2.5)}, {2.5, 5, LeftSlopeZ(2.5)}), -kSlopeDegrees, 1e-9);
    EXPECT_NEAR(GammaFromTo({0, 0, 6}, {0, 5, 6}), -kSlopeDegrees, 1e-9);  // the left eaves, on the column tops
    EXPECT_NEAR(GammaFromTo({7.5, 0, RightSlopeZ(7.5)}, {7.5, 5, RightSlopeZ(7.5)}), kSlopeDegrees, 1e-9);
    // The ridge purlin that both slopes share stands upright.
    EXPECT_EQ(GammaFromTo({5, 0, LeftSlopeZ(5)}, {5, 5, LeftSlopeZ(5)}), 0);
}

// Beams keep the purlins 0.1 along the slope away from them; the left eaves purlin keeps a further
// 0.1 from the eaves beam unless the ridge moved the zone instead.
TEST_F(PurlinsTest, EavesAndRidgeBeams) {
    struct Case {
        bool eavesBeams, ridgeBeam;
        double leftEavesX;
    };
    const double near = 0.1 * kCos;  // 0.1 along the slope, in x
    const Case cases[] = {
        {false, false, 0},
        {true, false, 2 * near},
        {false, true, 0},
        {true, true, near},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "eaves beams " << c.eavesBeams << ", ridge beam " << c.ridgeBeam);
        ResetProgram();
        Building(3);
        PurlinsByNumber(3, 3);
        SetBool("LongitudinalBeam", c.eavesBeams);
        SetBool("TopLongitudinalBeam", c.ridgeBeam);
        Generate(str3D);

        const double startX = c.eavesBeams ? near : 0;
        const double topX = c.ridgeBeam ? 5 - near : 5;
        const std::vector<double> leftXs = {topX, (topX + startX) / 2, c.leftEavesX};
        const clGeometry& bay = Bay();
        for (const double y : {0.0, 5.0}) {
            for (const double x : leftXs) {
                EXPECT_EQ(BarsBetween({x, y, LeftSlopeZ(x)}, {x, y + 5, LeftSlopeZ(x)}), 1) << x;
                // The right slope mirrors the left one, but its eaves purlin always keeps 0.1 from the column.
                const double xr = x == c.leftEavesX ? 10 - near : 10 - x;
                EXPECT_EQ(BarsBetween({xr, y, RightSlopeZ(xr)}, {xr, y + 5, RightSlopeZ(xr)}), 1) << xr;
            }
        }
        const int32_t frame = 1;
        const double y = 5;
        EXPECT_EQ(bay.getMaxElem(tableElemsPurlinsLB), c.eavesBeams ? 2 : -1);
        EXPECT_EQ(bay.getMaxElem(tableElemsPurlinsTLB), c.ridgeBeam ? 1 : -1);
        if (c.eavesBeams) {
            EXPECT_EQ(bay.getElem(tableElemsPurlinsLB, 0, frame), BarFromTo({0, y, 6}, {0, y + 5, 6}));
            EXPECT_EQ(bay.getElem(tableElemsPurlinsLB, 1, frame), BarFromTo({10, y, 6}, {10, y + 5, 6}));
        }
        if (c.ridgeBeam) {
            EXPECT_GT(bay.getElem(tableElemsPurlinsTLB, 0, frame), 0);
            EXPECT_EQ(bay.getElem(tableElemsPurlinsTLB, 0, frame),
                      BarFromTo({5, y, LeftSlopeZ(5)}, {5, y + 5, LeftSlopeZ(5)}));
        }
        // Three purlins on each slope, one of them shared without a ridge beam; the beams.
        const int32_t purlins = c.ridgeBeam ? 6 : 5;
        EXPECT_EQ(BarCount(), 3 * 4 + 2 * (purlins + (c.eavesBeams ? 2 : 0) + (c.ridgeBeam ? 1 : 0)));
    }
}

// Under a single-pitch roof the high column is the top of the only slope: its eaves beam is made
// there, the purlins keep 0.1 from it, and there is neither a right slope nor a ridge beam.
TEST_F(PurlinsTest, SinglePitchRoof) {
    Building(2);
    SetBool("SinglePitchRoof", true);
    PurlinsByNumber(3, 3);
    SetBool("LongitudinalBeam", true);
    SetBool("TopLongitudinalBeam", true);
    Generate(str3D);

    const double high = 6 + 10 * kTan;
    const clGeometry& bay = Bay();
    EXPECT_EQ(bay.getMaxElem(tableElemsPurlins), 3);
    EXPECT_EQ(bay.getMaxElem(tableElemsPurlinsTLB), -1);
    EXPECT_EQ(bay.getElem(tableElemsPurlinsLB, 0, 0), BarFromTo({0, 0, 6}, {0, 5, 6}));
    EXPECT_EQ(bay.getElem(tableElemsPurlinsLB, 1, 0), BarFromTo({10, 0, high}, {10, 5, high}));
    EXPECT_NEAR(bay.gammaLeft, -kSlopeDegrees, 1e-9);
    EXPECT_EQ(bay.gammaRight, 0);
    EXPECT_EQ(bay.lastPurlinR, -1);
    for (const double x : {10 - 0.1 * kCos, 5.0, 0.1 * kCos}) {
        EXPECT_NEAR(GammaFromTo({x, 0, LeftSlopeZ(x)}, {x, 5, LeftSlopeZ(x)}), -kSlopeDegrees, 1e-9) << x;
    }
    EXPECT_EQ(BarCount(), 2 * 3 + 3 + 2);  // two frames of column, column and rafter; three purlins; two beams
}

// A column line two bays share carries one eaves beam per span: the right bay takes over the beam
// that the left bay made.
TEST_F(PurlinsTest, TwoBaysShareTheirEavesBeam) {
    SetInt("BayCount", 2, false);
    Building(3);
    SetBool("LongitudinalBeam", true);
    Generate(str3D);

    for (const int32_t frame : {0, 1}) {
        const double y = 5.0 * frame;
        EXPECT_EQ(BarsBetween({10, y, 6}, {10, y + 5, 6}), 1);
        EXPECT_EQ(BarsBetween({20, y, 6}, {20, y + 5, 6}), 1);
        EXPECT_GT(Bay(1).getElem(tableElemsPurlinsLB, 1, frame), 0);
        EXPECT_EQ(Bay(2).getElem(tableElemsPurlinsLB, 0, frame), Bay(1).getElem(tableElemsPurlinsLB, 1, frame));
        const int32_t start = Bay(2).getNode(tableNodesRoofL, 0, frame);
        const int32_t end = Bay(2).getNode(tableNodesRoofL, 0, frame + 1);
        EXPECT_EQ(Bay(1).getPurlin(start, end), Bay(1).getElem(tableElemsPurlinsLB, 1, frame));
    }
}

TEST_F(PurlinsTest, NothingAskedForOrBeamsOnly) {
    Building(3);
    Generate(str3D);
    EXPECT_EQ(Bay().getMaxElem(tableElemsPurlins), -1);
    EXPECT_EQ(Bay().getMaxElem(tableElemsPurlinsLB), -1);
    EXPECT_EQ(Bay().getMaxElem(tableElemsPurlinsTLB), -1);
    EXPECT_EQ(Bay().PurlinNumLeft, 0);
    EXPECT_EQ(Bay().gammaLeft, 0);
    EXPECT_EQ(Bay().lastPurlinL, -1);
    EXPECT_EQ(BarCount(), 3 * 4);

    // Beams without purlins: one segment a slope, the three beams and no purlin.
    ResetProgram();
    Building(3);
    SetBool("LongitudinalBeam", true);
    SetBool("TopLongitudinalBeam", true);
    Generate(str3D);
    EXPECT_EQ(Bay().getMaxElem(tableElemsPurlins), 4);
    EXPECT_TRUE(TableBars(tableElemsPurlins, 0).empty());
    EXPECT_EQ(TableBars(tableElemsPurlinsLB, 1).size(), 2u);
    EXPECT_EQ(BarsBetween({5, 5, LeftSlopeZ(5)}, {5, 10, LeftSlopeZ(5)}), 1);
    EXPECT_EQ(BarCount(), 3 * 4 + 2 * 3);
}

// One spacing: as many segments as fit, one more when the rest is over a quarter of the spacing; a
// slope ten long, its purlins from the ridge (x = 10) down, the last on the column top.
TEST_F(PurlinsTest, BySpacing) {
    struct Case {
        const char* spacing;
        std::vector<double> leftXs;
    };
    const Case cases[] = {
        {"3", {10, 7, 4, 1, 0}},    // 3 fit, and 1 > 0.75: four segments
        {"4", {10, 6, 2, 0}},       // 2.5 rounds to 2, and 2 > 1: three
        {"3.5", {10, 6.5, 3, 0}},   // 2.86 rounds to 3
        {"0", {10, 0}},             // no spacing: the top and the eaves purlin
        {"50", {10}},               // no longer than a quarter: the top purlin only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        ResetProgram();
        Building(2);
        FlatRoof(20);
        PurlinsBySpacing(c.spacing, c.spacing);
        Generate(str3D);

        const auto segments = static_cast<int32_t>(c.leftXs.size()) - 1;
        EXPECT_EQ(Bay().PurlinNumLeft, segments);
        EXPECT_EQ(Bay().getMaxElem(tableElemsPurlins), 2 * segments + 2);
        for (const double x : c.leftXs) EXPECT_EQ(BarsBetween({x, 0, 6}, {x, 5, 6}), 1) << x;
        // Both slopes alike, sharing the ridge purlin unless the left slope has no eaves.
        const int32_t purlins = segments == 0 ? 2 : 2 * segments + 1;
        EXPECT_EQ(BarCount(), 2 * 4 + purlins);
    }
}

// A list of spacings from the ridge down, lengthened with its last value: the slope ends where the
// list leaves it, with a purlin 0.1 from the column top when one falls that close to it.
TEST_F(PurlinsTest, ByAListOfSpacings) {
    struct Case {
        double slope;
        bool eavesBeams;
        std::vector<double> leftXs;
    };
    const Case cases[] = {
        {7, false, {7, 5, 3, 1}},
        {6.05, true, {6.05, 4.05, 2.05, 0.1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slope);
        ResetProgram();
        Building(2);
        FlatRoof(2 * c.slope);
        PurlinsBySpacing("2 2", "2 2");
        SetBool("LongitudinalBeam", c.eavesBeams);
        Generate(str3D);

        const clGeometry& bay = Bay();
        EXPECT_EQ(bay.lastPurlinL, 3);
        EXPECT_EQ(bay.lastPurlinR, 3);
        for (const double x : c.leftXs) {
            EXPECT_EQ(BarsBetween({x, 0, 6}, {x, 5, 6}), 1) << x;
            EXPECT_EQ(BarsBetween({2 * c.slope - x, 0, 6}, {2 * c.slope - x, 5, 6}), 1) << x;
        }
        // The eaves column tops carry the eaves beams only.
        EXPECT_EQ(BarsBetween({0, 0, 6}, {0, 5, 6}), c.eavesBeams ? 1 : 0);
        EXPECT_EQ(BarCount(), 2 * 4 + 7 + (c.eavesBeams ? 2 : 0));
    }
}

// Lengths, spacings and counts of nothing leave members out instead of ending the run.
TEST_F(PurlinsTest, DegenerateLayoutsLeaveMembersOut) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        bool joined;  // purlins join the frames
    };
    const Case cases[] = {
        {"frames without spacing", [this] { SetDouble("Espacement", 0, false); }, false},
        {"offsets as long as the slope",
         [this] {
             SetBool("PurlinsIsColOffset", true);
             SetBool("PurlinsIsTopOffset", true);
             SetDouble("PurlinsColOffsetLeft", 2.5);
             SetDouble("PurlinsTopOffsetLeft", 2.5);
             FlatRoof(10);
         },
         true},
        {"a bay of one frame", [this] { SetInt("NumberOfFrames", 1, false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProgram();
        Building(3);
        SetDouble("Espacement", 5, false);
        PurlinsByNumber(3, 3);
        SetBool("LongitudinalBeam", true);
        SetBool("TopLongitudinalBeam", true);
        c.setUp();
        EXPECT_NO_THROW(Generate(str3D));
        EXPECT_TRUE(EveryBarHasTwoEnds());
        EXPECT_EQ(Bay().getMaxElem(tableElemsPurlins), 6);
        EXPECT_EQ(TableBars(tableElemsPurlins, 0).empty(), !c.joined);
    }
}

// The purlin counts reach every purlin and beam, the right eaves purlin at the highest position
// included.
TEST_F(PurlinsTest, EveryPurlinAndBeamGetsItsSection) {
    Building(2);
    PurlinsByNumber(3, 3);
    SetBool("LongitudinalBeam", true);
    SetBool("TopLongitudinalBeam", true);
    SetText("PurlinsProfile", "IPE 120");
    SetText("LongBeamProfile", "IPE 140");
    SetText("TopLongBeamProfile", "IPE 160");
    Generate(str3D);

    const double x = 10 - 0.1 * kCos;
    EXPECT_EQ(Bay().getElem(tableElemsPurlins, 5, 0), BarFromTo({x, 0, RightSlopeZ(x)}, {x, 5, RightSlopeZ(x)}));
    EXPECT_EQ(SectionFromTo({x, 0, RightSlopeZ(x)}, {x, 5, RightSlopeZ(x)}), "IPE 120");
    EXPECT_EQ(SectionFromTo({0.1 * kCos, 0, LeftSlopeZ(0.1 * kCos)}, {0.1 * kCos, 5, LeftSlopeZ(0.1 * kCos)}),
              "IPE 120");
    EXPECT_EQ(SectionFromTo({10, 0, 6}, {10, 5, 6}), "IPE 140");
    EXPECT_EQ(SectionFromTo({0, 0, 6}, {0, 5, 6}), "IPE 140");
    EXPECT_EQ(SectionFromTo({5, 0, LeftSlopeZ(5)}, {5, 5, LeftSlopeZ(5)}), "IPE 160");
}

// A member line carries one bar, and one member decides what it is: the eaves beam over an eaves
// purlin at a column offset of 0 keeps its section and takes no purlin offset, and the eaves purlin
// on the column line two bays share keeps the first bay's section.
TEST_F(PurlinsTest, SharedBarKeepsItsMakersAttributes) {
    Building(2);
    PurlinsByNumber(3, 3);
    SetBool("PurlinsIsColOffset", true);
    SetDouble("PurlinsColOffsetLeft", 0);
    SetDouble("PurlinsColOffsetRight", 0);
    SetText("PurlinsProfile", "IPE 120");
    SetText("LongBeamProfile", "IPE 140");

    SetBool("LongitudinalBeam", true);
    Generate(str3D);
    const int32_t eavesBeam = BarFromTo({10, 0, 6}, {10, 5, 6});
    ASSERT_GT(eavesBeam, 0);
    const std::vector<int32_t> purlins = TableBars(tableElemsPurlins, 0);
;
    EXPECT_NE(std::find(purlins.begin(), purlins.end(), eavesBeam), purlins.end()) << "the purlin line holds the beam";
    EXPECT_EQ(Model().Bars().Get(eavesBeam).LabelName(host::LabelKind::Section), "IPE 140");
    EXPECT_EQ(Model().Bars().Get(eavesBeam).LabelName(host::LabelKind::Offset), "");
    EXPECT_NE(Model().Bars().Get(purlins.front()).LabelName(host::LabelKind::Offset), "");

    SetBool("LongitudinalBeam", false);
    SetInt("BayCount", 2, false);
    SetText("2PurlinsProfile", "IPE 160");
    Generate(str3D);
    EXPECT_EQ(SectionFromTo({10, 0, 6}, {10, 5, 6}), "IPE 120");
    EXPECT_EQ(SectionFromTo({20, 0, 6}, {20, 5, 6}), "IPE 160");
}
