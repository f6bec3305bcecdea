#include "RoofFixture.h"

#include <cmath>
#include <functional>
#include <vector>

// Purlins, eaves beams and the ridge beam of a truss roof, laid on the upper chord nodes of its
// trusses, as the host shows them.

namespace {

constexpr double kDegrees = 180 / 3.14159265358979;

}  // namespace

// The portal (10 wide, columns 6 high) under a truss of type 0 whose upper chord rises from the
// column tops to 7 at the middle, in a 3D building of three frames.
class TrussRoofPurlinsTest : public RoofTest {
protected:
    void SetUp() override {
        RoofTest::SetUp();
        Building(3);
        TrussRoof(0, 2);
        SetBool("ContinousChords", false);
    }

    static double ChordZ(double x) { return 6 + (x <= 5 ? x : 10 - x) / 5; }
    static P Chord(double x, double y) { return {x, y, ChordZ(x)}; }
    // 0.1 along the fixture's chord, in x.
    static double Run() { return 0.1 * 5 / std::sqrt(26.0); }
    static P Ahead(P p) { return {p.x, p.y + 5, p.z}; }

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
        ResetProgram();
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
        ResetProgram();
        Building(2);
        TrussRoof(0, 2);
        PurlinsByNumber(0, 0);
        c.setUp();
        Generate(str3D);

        const double run = c.singlePitch ? 10 : 5;
        const double left = -std::atan(c.leftRise / run) * kDegrees;
        const double right = c.singlePitch ? 0 : std::atan(c.rightRise / 5) * kDegrees;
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
