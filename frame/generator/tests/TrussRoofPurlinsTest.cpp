#include "RoofFixture.h"

#include "framework/params/Angles.h"

#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

// Purlins, eaves beams and the ridge beam of a truss roof, laid on the upper chord nodes of its
// trusses, as the host shows them.

// The portal (10 wide, columns 6 high) under a truss of type 0 whose upper chord rises from the
// column tops to 7 at the middle, in a 3D building of three frames.
class TrussRoofPurlinsTest : public RoofTest {
protected:
    void SetUp() override {
        RoofTest::SetUp();
        Restart(3);
    }
    // A fresh run on the fixture's building, for the next case of a table: what the cases change
    // goes back to the fixture's values.
    void Restart(int16_t frames) {
        ResetProgram();
        Building(frames);
        TrussRoof(0, 2);
        SetBool("ContinousChords", false);
        SetBool("SymetricFrame", true);
        SetBool("SinglePitchRoof", false);
        SetDouble("RoofAngle", 0.1);
        SetDouble("RightColumnHeight", 6);
        for (const char* name : {"PurlinsAvailable", "LongitudinalBeam", "TopLongitudinalBeam"}) SetBool(name, false);
        SetInt("RoofBracing1", 0);
    }

    static double ChordZ(double x) { return 6 + (x <= 5 ? x : 10 - x) / 5; }
    static P Chord(double x, double y) { return {x, y, ChordZ(x)}; }
    // 0.1 along the fixture's chord, in x.
    static double Run() { return 0.1 * 5 / std::sqrt(26.0); }
    static P Ahead(P p) { return {p.x, p.y + 5, p.z}; }
    // 0.1 along a chord from a node towards its neighbour.
    static P Towards(P from, P to) {
        const double length = std::hypot(to.x - from.x, to.z - from.z);
        return {from.x + 0.1 * (to.x - from.x) / length, from.y, from.z + 0.1 * (to.z - from.z) / length};
    }

    // Bars that join two frames (purlins and beams, without bracing).
    int32_t LongitudinalBars() const {
        int32_t count = 0;
        for (int32_t n : Model().Selections().All(host::SelectionKind::Bars).Numbers()) {
            const host::Bar bar = Model().Bars().Get(n);
            if (bar.StartNode().Y() != bar.EndNode().Y()) ++count;
        }
        return count;
    }

    // Every purlin keeps its two nodes at 2P and 2P + 1, where getPurlin finds it.
    void ExpectPurlinNodePairs(int32_t bay = 1) const {
        const clGeometry& g = Bay(bay);
        for (int32_t frame = 0; frame < 2; ++frame) {
            for (int32_t pos = 0; pos <= g.getMaxElem(tableElemsPurlins); ++pos) {
                const int32_t bar = g.getElem(tableElemsPurlins, pos, frame);
                if (bar <= 0) continue;
                const host::Bar b = Model().Bars().Get(bar);
                const int32_t a = g.getNode(tableNodesPurlins, 2 * pos, frame);
                const int32_t c = g.getNode(tableNodesPurlins, 2 * pos + 1, frame);
                EXPECT_EQ(a, b.StartNode().Number()) << "purlin " << pos << " frame " << frame;
                EXPECT_EQ(c, b.EndNode().Number()) << "purlin " << pos << " frame " << frame;
                EXPECT_EQ(g.getPurlin(a, c), bar) << "purlin " << pos << " frame " << frame;
            }
        }
    }
};

// Each chord node carries a purlin in every span; a beam on a node moves its purlin 0.1 along the
// chord, and the top node of the two halves carries one purlin, not two.
TEST_F(TrussRoofPurlinsTest, PurlinsOnTheChordNodesBesideTheBeams) {
    struct Case {
        const char* what;
        int16_t fields;
        bool purlins, eavesBeams, ridgeBeam;
        std::function<std::vector<P>(double y)> purlinsAt;
        std::vector<double> beamsAt;
    };
    const Case cases[] = {
        {"purlins only", 2, true, false, false,
         [](double y) { return std::vector<P>{Chord(0, y), Chord(2.5, y), Chord(5, y), Chord(7.5, y), Chord(10, y)}; },
         {}},
        {"one field a half", 1, true, false, false,
         [](double y) { return std::vector<P>{Chord(0, y), Chord(5, y), Chord(10, y)}; }, {}},
        {"eaves beams", 2, true, true, false,
         [](double y) {
             return std::vector<P>{Chord(Run(), y), Chord(2.5, y), Chord(5, y), Chord(7.5, y), Chord(10 - Run(), y)};
         },
         {0, 10}},
        {"ridge beam", 2, true, false, true,
         [](double y) {
             return std::vector<P>{Chord(0, y), Chord(2.5, y), Chord(5 - Run(), y), Chord(7.5, y), Chord(10, y),
                                   Chord(5 + Run(), y)};
         },
         {5}},
        {"all beams", 2, true, true, true,
         [](double y) {
             return std::vector<P>{Chord(Run(), y), Chord(2.5, y), Chord(5 - Run(), y), Chord(7.5, y), Chord(10 - Run(), y),
                                   Chord(5 + Run(), y)};
         },
         {0, 5, 10}},
        {"beams without purlins", 2, false, true, true, [](double) { return std::vector<P>{}; }, {0, 5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(3);
        TrussRoof(0, c.fields);
        SetBool("PurlinsAvailable", c.purlins);
        SetBool("LongitudinalBeam", c.eavesBeams);
        SetBool("TopLongitudinalBeam", c.ridgeBeam);
        Generate(str3D);

        for (const double y : {0.0, 5.0}) {
            for (const P& p : c.purlinsAt(y)) EXPECT_EQ(BarsBetween(p, Ahead(p)), 1) << p.x << " " << p.z;
            for (const double x : c.beamsAt) EXPECT_EQ(BarsBetween(Chord(x, y), Ahead(Chord(x, y))), 1) << x;
        }
        const auto perSpan = static_cast<int32_t>(c.purlinsAt(0).size() + c.beamsAt.size());
        EXPECT_EQ(LongitudinalBars(), 2 * perSpan);
        EXPECT_EQ(Bay().getMaxElem(tableElemsPurlins), 4 * c.fields);
        EXPECT_EQ(Bay().getMaxElem(tableElemsPurlinsLB), c.eavesBeams ? 2 : -1);
        EXPECT_EQ(Bay().getMaxElem(tableElemsPurlinsTLB), c.ridgeBeam ? 1 : -1);
        if (c.eavesBeams) {
            EXPECT_EQ(Bay().getElem(tableElemsPurlinsLB, 0, 1), BarFromTo(Chord(0, 5), Chord(0, 10)));
            EXPECT_EQ(Bay().getElem(tableElemsPurlinsLB, 1, 1), BarFromTo(Chord(10, 5), Chord(10, 10)));
        }
        if (c.ridgeBeam) {
            EXPECT_EQ(Bay().getElem(tableElemsPurlinsTLB, 0, 1), BarFromTo(Chord(5, 5), Chord(5, 10)));
        }
        if (!c.purlins) {
            EXPECT_TRUE(TableBars(tableElemsPurlins, 0).empty());
        }
        ExpectPurlinNodePairs();
        // The left half's purlins come first, up to PurlinNumLeft.
        for (int32_t pos = 0; pos <= Bay().getMaxElem(tableElemsPurlins); ++pos) {
            if (const int32_t bar = Bay().getElem(tableElemsPurlins, pos, 0); bar > 0) {
                const double x = Model().Bars().Get(bar).StartNode().X();
                EXPECT_TRUE(pos <= Bay().PurlinNumLeft ? x <= 5 : x >= 5) << pos << " at " << x;
            }
        }
    }
}

// The purlins turn with the half of the chord they lie on, whatever the truss's own heights; the
// purlin both halves share at the top stands upright.
TEST_F(TrussRoofPurlinsTest, PurlinAnglesFollowTheChord) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        double leftRise, rightRise;  // of the chord over each half (5 wide; single pitch 10)
        bool singlePitch;
    };
    const Case cases[] = {
        {"symmetric", [] {}, 1, 1, false},
        {"lifted lower chord", [this] { SetDouble("LowerChordLift", 0.5); }, 1, 1, false},
        {"right column higher",
         [this] {
             SetBool("SymetricFrame", false);
             SetDouble("RightColumnHeight", 8);
         },
         2, 0, false},
        {"single pitch with parallel chords",
         [this] {
             SetBool("SymetricFrame", false);
             SetBool("SinglePitchRoof", true);
             SetDouble("RoofAngle", std::atan(0.2));  // the high column 8 high
             SetDouble("MiddlePostHeight", 1);
         },
         2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(2);
        PurlinsByNumber(0, 0);
        c.setUp();
        Generate(str3D);

        const double run = c.singlePitch ? 10 : 5;
        const double left = angles::Degrees(-std::atan(c.leftRise / run));
        const double right = c.singlePitch ? 0 : angles::Degrees(std::atan(c.rightRise / 5));
        EXPECT_NEAR(Bay().gammaLeft, left, 1e-9);
        EXPECT_NEAR(Bay().gammaRight, right, 1e-9);
        const P inner{run / 2, 0, 6 + c.leftRise / 2};  // the first inner chord node
        EXPECT_NEAR(GammaFromTo(inner, Ahead(inner)), left, 1e-9);
        if (!c.singlePitch) {
            const P rightInner{7.5, 0, 6 + c.leftRise - 2.5 * c.rightRise / 5};
            EXPECT_NEAR(GammaFromTo(rightInner, Ahead(rightInner)), right, 1e-9);
            const P top{5, 0, 6 + c.leftRise};
            EXPECT_EQ(GammaFromTo(top, Ahead(top)), 0);
        }
    }
}

// A single-pitch truss has its high eaves beam on the high column; a beam beside a chord field
// without rise keeps its node, but no purlin stands beside it.
TEST_F(TrussRoofPurlinsTest, HighAndFlatEnds) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::vector<P> chord;  // the chord nodes of frame 0, left to right
        std::vector<P> purlins;
        std::vector<P> beams;
    };
    const Case cases[] = {
        {"single pitch",
         [this] {
             SetBool("SymetricFrame", false);
             SetBool("SinglePitchRoof", true);
             SetDouble("RoofAngle", std::atan(0.2));
         },
         {{0, 0, 6}, {5, 0, 7}, {10, 0, 8}},
         {Towards({0, 0, 6}, {5, 0, 7}), {5, 0, 7}, Towards({10, 0, 8}, {5, 0, 7})},
         {{0, 0, 6}, {10, 0, 8}}},
        {"flat right half",
         [this] {
             SetBool("SymetricFrame", false);
             SetDouble("RightColumnHeight", 8);
         },
         {{0, 0, 6}, {2.5, 0, 7}, {5, 0, 8}, {7.5, 0, 8}, {10, 0, 8}},
         {Towards({0, 0, 6}, {2.5, 0, 7}), {2.5, 0, 7}, Towards({5, 0, 8}, {2.5, 0, 7}), {7.5, 0, 8}},
         {{0, 0, 6}, {5, 0, 8}, {10, 0, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(2);
        PurlinsByNumber(0, 0);
        SetBool("LongitudinalBeam", true);
        SetBool("TopLongitudinalBeam", true);
        c.setUp();
        Generate(str3D);

        for (const P& p : c.chord) ASSERT_GT(NodeAt(p), 0) << p.x;
        for (const P& p : c.purlins) EXPECT_EQ(BarsBetween(p, Ahead(p)), 1) << p.x << " " << p.z;
        for (const P& p : c.beams) EXPECT_EQ(BarsBetween(p, Ahead(p)), 1) << p.x << " " << p.z;
        EXPECT_EQ(LongitudinalBars(), static_cast<int32_t>(c.purlins.size() + c.beams.size()));
        // The beam at the right end (the high column under a single-pitch roof) is the right eaves beam.
        EXPECT_EQ(Bay().getElem(tableElemsPurlinsLB, 1, 0), BarFromTo(c.beams.back(), Ahead(c.beams.back())));
        ExpectPurlinNodePairs();
    }
}

// The purlin points of each slope are its distinct chord points, from the eaves up once the
// bracing has read them; the roof bracing runs along them from the eaves to the top.
TEST_F(TrussRoofPurlinsTest, PurlinPointsCarryTheRoofBracing) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::vector<clGeometry::Point2> left, right;
    };
    const Case cases[] = {
        {"type 0", [] {}, {{0, 6}, {2.5, 6.5}, {5, 7}}, {{10, 6}, {7.5, 6.5}, {5, 7}}},
        // The upper chord keeps every second division of its halves, so its table ends in empty
        // positions.
        {"type 3, upper chord the coarser",
         [this] {
             TrussRoof(3, 3);
             SetBool("TopLeftDiagonals", false);
         },
         {{0, 6}, {1.25, 6.25}, {3.75, 6.75}, {5, 7}},
         {{10, 6}, {8.75, 6.25}, {6.25, 6.75}, {5, 7}}},
        {"single pitch",
         [this] {
             SetBool("SymetricFrame", false);
             SetBool("SinglePitchRoof", true);
             SetDouble("RoofAngle", std::atan(0.2));
         },
         {{0, 6}, {5, 7}, {10, 8}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(2);
        PurlinsByNumber(0, 0);
        SetInt("RoofBracing1", 1);  // crossing diagonals between consecutive purlin points
        c.setUp();
        Generate(str3D);

        const clGeometry& bay = Bay();
        int32_t panels = 0;
        for (const auto& [list, last, expected] :
             {std::tuple{&bay.purlinPointsL, bay.lastPurlinL, &c.left}, {&bay.purlinPointsR, bay.lastPurlinR, &c.right}}) {
            ASSERT_EQ(last + 1, static_cast<int32_t>(expected->size()));
            for (size_t i = 0; i < expected->size(); ++i) {
                EXPECT_NEAR((*list)[i].x, (*expected)[i].x, 1e-9) << i;
                EXPECT_NEAR((*list)[i].z, (*expected)[i].z, 1e-9) << i;
                if (i == 0) continue;
                const auto& [x0, z0] = (*expected)[i - 1];
                const auto& [x1, z1] = (*expected)[i];
                EXPECT_EQ(BarsBetween({x0, 0, z0}, {x1, 5, z1}), 1) << x0 << " to " << x1;
                EXPECT_EQ(BarsBetween({x0, 5, z0}, {x1, 0, z1}), 1) << x0 << " to " << x1;
                ++panels;
            }
        }
        EXPECT_EQ(TableBars(tableElemsBracingRoof, 0).size(), static_cast<size_t>(2 * panels));
    }
}

// A column line two bays share carries one eaves beam per span, whichever of the two has the
// truss: the bay on the right takes over the beam of the bay on the left.
TEST_F(TrussRoofPurlinsTest, BaysShareTheirEavesBeam) {
    struct Case {
        bool leftTruss, rightTruss;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "truss left " << c.leftTruss << ", right " << c.rightTruss);
        Restart(3);
        SetInt("BayCount", 2, false);
        SetBool("1Truss", c.leftTruss);
        SetBool("2Truss", c.rightTruss);
        PurlinsByNumber(0, 0);
        SetBool("LongitudinalBeam", true);
        Generate(str3D);

        for (const int32_t frame : {0, 1}) {
            const double y = 5.0 * frame;
            for (const double x : {0.0, 10.0, 20.0}) EXPECT_EQ(BarsBetween({x, y, 6}, {x, y + 5, 6}), 1) << x;
            EXPECT_GT(Bay(1).getElem(tableElemsPurlinsLB, 1, frame), 0);
            EXPECT_EQ(Bay(2).getElem(tableElemsPurlinsLB, 0, frame), Bay(1).getElem(tableElemsPurlinsLB, 1, frame));
        }
        ExpectPurlinNodePairs(1);
        ExpectPurlinNodePairs(2);
    }
}

// The purlins of each half of a two-slope truss take the offset tied to the chord bar of their own
// half; under a single-pitch truss every purlin takes the first chord bar's.
TEST_F(TrussRoofPurlinsTest, EachHalfTakesItsOwnOffset) {
    struct Case {
        const char* what;
        bool singlePitch;
        std::vector<double> leftXs, rightXs;  // purlins of frame 0 by x
    };
    const Case cases[] = {
        {"two slopes", false, {0, 2.5}, {7.5, 10}},
        {"single pitch", true, {0, 5, 10}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(2);
        PurlinsByNumber(0, 0);
        if (c.singlePitch) {
            SetBool("SymetricFrame", false);
            SetBool("SinglePitchRoof", true);
        }
        Generate(str3D);

        const clGeometry& bay = Bay();
        const std::string first = "Offset_ " + std::to_string(bay.getElem(tableElemsTrussUChord, 0));
        const std::string last = "Offset_ " + std::to_string(bay.getElem(tableElemsTrussUChord, 3));
        auto offsetAt = [&](double x) {
            for (int32_t pos = 0; pos <= bay.getMaxElem(tableElemsPurlins); ++pos) {
                const int32_t bar = bay.getElem(tableElemsPurlins, pos, 0);
                if (bar > 0 && Model().Bars().Get(bar).StartNode().X() == x) {
                    return Model().Bars().Get(bar).LabelName(host::LabelKind::Offset);
                }
            }
            return std::string("no purlin");
        };
        for (const double x : c.leftXs) EXPECT_EQ(offsetAt(x), first) << x;
        for (const double x : c.rightXs) EXPECT_EQ(offsetAt(x), last) << x;
    }
}

// A bay of one frame keeps its purlin points but joins nothing; chords without fields and frames
// without spacing leave the purlins out instead of ending the run.
TEST_F(TrussRoofPurlinsTest, NothingToJoin) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int16_t lastPurlinL;
    };
    const Case cases[] = {
        {"a bay of one frame", [this] { SetInt("NumberOfFrames", 1, false); }, 2},
        {"frames without spacing", [this] { SetDouble("Espacement", 0, false); }, 2},
        {"chords without fields",
         [this] {
             SetInt("NumberOfFields", 0);
             SetInt("NumberOfRightFields", 0);
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(3);
        SetDouble("Espacement", 5, false);
        PurlinsByNumber(0, 0);
        SetBool("LongitudinalBeam", true);
        SetBool("TopLongitudinalBeam", true);
        c.setUp();
        EXPECT_NO_THROW(Generate(str3D));
        EXPECT_TRUE(EveryBarHasTwoEnds());
        EXPECT_EQ(LongitudinalBars(), 0);
        EXPECT_EQ(Bay().lastPurlinL, c.lastPurlinL);
        EXPECT_EQ(Bay().PurlinNumLeft, 0);
    }
}

// The chord nodes decide where the purlins lie: a number of purlins or a spacing asked for on the
// purlin page changes nothing on a truss roof. Every purlin and beam gets its section.
TEST_F(TrussRoofPurlinsTest, ByNumberOrBySpacingTheChordNodes) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"by number", [this] { PurlinsByNumber(7, 3); }},
        {"by one spacing", [this] { PurlinsBySpacing("1", "1"); }},
        {"by a list of spacings", [this] { PurlinsBySpacing("0.5 1.5", "2 2"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(3);
        c.setUp();
        SetBool("LongitudinalBeam", true);
        SetText("PurlinsProfile", "IPE 120");
        SetText("LongBeamProfile", "IPE 140");
        Generate(str3D);

        const std::vector<double> purlinXs = {Run(), 2.5, 5, 7.5, 10 - Run()};
        for (const double y : {0.0, 5.0}) {
            for (const double x : purlinXs) EXPECT_EQ(SectionFromTo(Chord(x, y), Ahead(Chord(x, y))), "IPE 120") << x;
            for (const double x : {0.0, 10.0}) EXPECT_EQ(SectionFromTo(Chord(x, y), Ahead(Chord(x, y))), "IPE 140") << x;
        }
        EXPECT_EQ(LongitudinalBars(), 2 * 7);
    }
}
