#include "GeneratorFixture.h"

#include <vector>

// The gable (outer) frames at the two ends of a 3D building, by frame type, as the host shows them:
// bar ends, sections, releases and the supports of the column feet.

// The portal of GeneratorTest in a building of two frames 5 apart, its gable frames of type 1:
// gable columns 2 from each column line with their feet 0.5 below ground, a lower beam at 3 and an
// upper beam 1 above it.
class GableFrameTest : public GeneratorTest {
protected:
    struct Bar {
        P from, to;
        std::string section;
    };

    void SetUp() override {
        GeneratorTest::SetUp();
        SetBool("Calculations3D", true, false);
        SetInt("NumberOfFrames", 2, false);
        SetText("FrameType", "Type 1");
        SetBool("FrontEqualsBack", true);
        SetDouble("OFDim1", 1);
        SetDouble("OFDim2", 3);
        SetDouble("OFDim3", 2);
        SetDouble("OFDim4", 2);
        SetDouble("OFBasement", 0.5);
        SetInt("OFNumberOfColumns1", 2);
        SetInt("OFNumberOfColumns2", 2);
        SetInt("OFNumberOfColumns1Back", 0);
        SetInt("OFNumberOfColumns2Back", 0);
        SetText("OuterFrameProfile1", "HEA 180");
        SetText("OuterFrameProfile2", "IPE 180");
        SetText("OuterFrameProfile3", "IPE 100");
    }

    // The roof's z at x on the symmetric portal.
    static double Roof(double x) { return 6 + std::tan(0.1) * (x <= 5 ? x : 10 - x); }

    // Each bar runs from its start to its end with its section in the frame at y.
    void ExpectBars(const std::vector<Bar>& bars, double y) {
        for (const Bar& b : bars) {
            const P from{b.from.x, y, b.from.z};
            const P to{b.to.x, y, b.to.z};
            EXPECT_EQ(SectionFromTo(from, to), b.section)
                << "(" << b.from.x << "," << b.from.z << ") to (" << b.to.x << "," << b.to.z << ") at y " << y;
        }
    }

    std::string ReleaseOf(P from, P to) const {
        const int32_t bar = BarFromTo(from, to);
        if (bar <= 0) return "no bar";
        const host::Bar b = Model().Bars().Get(bar);
        return b.LabelName(host::LabelKind::Release) + " " + std::to_string(b.LabelExtra(host::LabelKind::Release));
    }

    static constexpr double kFoot = -0.5;
};

TEST_F(GableFrameTest, EachTypeAtBothEnds) {
    const double zr = Roof(5);
    struct Case {
        const char* type;
        std::vector<Bar> bars;
    };
    const Case cases[] = {
        {"Type 1",
         {{{2, 0, kFoot}, {2, 0, Roof(2)}, "HEA 180"},
          {{8, 0, kFoot}, {8, 0, Roof(8)}, "HEA 180"},
          {{0, 0, 3}, {2, 0, 3}, "IPE 180"},
          {{0, 0, 4}, {10, 0, 4}, "IPE 180"},
          {{8, 0, 3}, {10, 0, 3}, "IPE 180"}}},
        {"Type 2",
         {{{5, 0, kFoot}, {5, 0, zr}, "HEA 180"},
          {{2, 0, kFoot}, {2, 0, Roof(2)}, "HEA 180"},
          {{8, 0, kFoot}, {8, 0, Roof(8)}, "HEA 180"},
          {{0, 0, 3}, {10, 0, 3}, "IPE 180"},
          {{0, 0, 6}, {10, 0, 6}, "IPE 180"},  // at the lower column top
          {{0, 0, 3}, {2, 0, 6}, "IPE 100"},
          {{2, 0, 3}, {0, 0, 6}, "IPE 100"},
          {{8, 0, 3}, {10, 0, 6}, "IPE 100"},
          {{10, 0, 3}, {8, 0, 6}, "IPE 100"}}},
        {"Type 3",
         {{{5, 0, kFoot}, {5, 0, zr}, "HEA 180"},
          {{5.0 / 3, 0, kFoot}, {5.0 / 3, 0, Roof(5.0 / 3)}, "HEA 180"},
          {{10.0 / 3, 0, kFoot}, {10.0 / 3, 0, Roof(10.0 / 3)}, "HEA 180"},
          {{20.0 / 3, 0, kFoot}, {20.0 / 3, 0, Roof(20.0 / 3)}, "HEA 180"},
          {{25.0 / 3, 0, kFoot}, {25.0 / 3, 0, Roof(25.0 / 3)}, "HEA 180"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetText("FrameType", c.type);
        Generate(str3D);
        ExpectBars(c.bars, 0);
        ExpectBars(c.bars, 5);
        EXPECT_EQ(BarCount(), 2 * (4 + static_cast<int32_t>(c.bars.size())));
        for (const double y : {0.0, 5.0}) {
            // The gable columns are hinged at the top (their start release applies mirrored), the
            // beams at both ends, the crosses not at all; their feet take the gable support.
            const Bar& column = c.bars[0];
            EXPECT_EQ(ReleaseOf({column.from.x, y, column.from.z}, {column.to.x, y, column.to.z}), "RelFixed_4 1");
            EXPECT_EQ(SupportAt({column.from.x, y, kFoot}), "Pinned");
            for (const Bar& b : c.bars) {
                if (b.section == "HEA 180") continue;
                EXPECT_EQ(ReleaseOf({b.from.x, y, b.from.z}, {b.to.x, y, b.to.z}),
                          b.section == "IPE 180" ? "RelFixed_3 0" : " 0");
            }
        }
    }
}

// On a truss roof every gable frame is of type 3: a column under every inner lower chord node, the
// middle one (under the top point) made once.
TEST_F(GableFrameTest, ATrussRoofStandsOnColumnsUnderItsLowerChord) {
    TrussRoof(0, 2);
    Generate(str3D);
    for (const double y : {0.0, 5.0}) {
        for (const double x : {2.5, 5.0, 7.5}) {
            EXPECT_EQ(SectionFromTo({x, y, kFoot}, {x, y, 5}), "HEA 180") << x << " " << y;
            EXPECT_EQ(SupportAt({x, y, kFoot}), "Pinned");
        }
    }
    // Two columns, a truss of 4 + 4 chord bars, 3 posts and 4 diagonals, 3 gable columns.
    EXPECT_EQ(BarCount(), 2 * (2 + 15 + 3));
}

// The rear gable frame of a truss bay with its own dimensions follows the same rule: its columns
// end on the lower chord's nodes, not between the chords.
TEST_F(GableFrameTest, TheRearOfATrussRoofStandsOnItsLowerChordToo) {
    TrussRoof(0, 2);
    SetBool("FrontEqualsBack", false);
    SetDouble("OFDim3Back", 2);
    SetDouble("OFDim4Back", 2);
    SetDouble("OFBasementBack", 1);
    Generate(str3D);
    for (const double x : {2.5, 5.0, 7.5}) EXPECT_GT(BarFromTo({x, 5, -1}, {x, 5, 5}), 0) << x;
    EXPECT_EQ(NodeAt({2, 5, 6}), 0);
    EXPECT_EQ(NodeAt({8, 5, 6}), 0);
}

// Unless the rear equals the front, the rear gable frame has its own dimensions and sections.
TEST_F(GableFrameTest, TheRearWithItsOwnDimensions) {
    SetBool("FrontEqualsBack", false);
    SetDouble("OFDim1Back", 2);
    SetDouble("OFDim2Back", 2);
    SetDouble("OFDim3Back", 3);
    SetDouble("OFDim4Back", 1);
    SetDouble("OFBasementBack", 1);
    SetText("OuterFrameProfile1Back", "HEA 200");
    SetText("OuterFrameProfile2Back", "IPE 200");
    SetText("OuterFrameProfile3Back", "IPE 120");
    Generate(str3D);
    ExpectBars({{{2, 0, kFoot}, {2, 0, Roof(2)}, "HEA 180"}, {{0, 0, 3}, {2, 0, 3}, "IPE 180"}}, 0);
    ExpectBars({{{3, 0, -1}, {3, 0, Roof(3)}, "HEA 200"},
                {{9, 0, -1}, {9, 0, Roof(9)}, "HEA 200"},
                {{0, 0, 2}, {3, 0, 2}, "IPE 200"},
                {{0, 0, 4}, {10, 0, 4}, "IPE 200"},
                {{9, 0, 2}, {10, 0, 2}, "IPE 200"}},
               5);
    EXPECT_EQ(SupportAt({3, 5, -1}), "Pinned");
}

// No gable frame: a type that none of the captions names, and a building of one frame at its rear.
TEST_F(GableFrameTest, NoGableFrame) {
    struct Case {
        const char* type;
        TypeOfStructure kind;
        int16_t frames;
        int32_t bars;
    };
    const Case cases[] = {
        {"None", str3D, 2, 8},
        {"", str3D, 2, 8},
        {"type 1", str3D, 2, 8},  // the caption exactly
        {"Type 1", str3D, 1, 4 + 5},  // the one frame is the first: its front gable frame only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.kind) + " " + std::to_string(c.frames));
        SetText("FrameType", c.type);
        SetInt("NumberOfFrames", c.frames, false);
        Generate(c.kind);
        EXPECT_EQ(BarCount(), c.bars);
    }
}

// A gable frame without a support name gets no support; the host is not asked for a support named
// "".
TEST_F(GableFrameTest, NoSupportName) {
    SetText("OFSupport", "");
    Generate(str3D);
    EXPECT_GT(BarFromTo({2, 0, kFoot}, {2, 0, Roof(2)}), 0);
    EXPECT_EQ(SupportAt({2, 0, kFoot}), "");
    EXPECT_EQ(SupportAt({8, 5, kFoot}), "");
    EXPECT_EQ(SupportAt({0, 0, 0}), "Fixed");
}

// A roof half of no width has no gable columns, and no column doubles a column line: under a single
// pitch the middle column and the right half's columns would stand on the high column's line. The
// columns left still get their supports.
TEST_F(GableFrameTest, RoofHalvesOfNoWidth) {
    const double top = 6 + 10 * std::tan(0.1);
    const double ridge = 6 + 10 * std::tan(0.1);
    struct Case {
        const char* what;
        const char* type;
        bool singlePitch;
        double halfWidth;
        std::vector<Bar> bars;
    };
    const Case cases[] = {
        {"single pitch",
         "Type 3",
         true,
         5,
         {{{10.0 / 3, 0, kFoot}, {10.0 / 3, 0, 6 + (top - 6) / 3}, "HEA 180"},
          {{20.0 / 3, 0, kFoot}, {20.0 / 3, 0, 6 + 2 * (top - 6) / 3}, "HEA 180"}}},
        {"ridge over the right column",
         "Type 1",
         false,
         10,
         {{{2, 0, kFoot}, {2, 0, 6 + (ridge - 6) / 5}, "HEA 180"},
          {{0, 0, 3}, {2, 0, 3}, "IPE 180"},
          {{0, 0, 4}, {10, 0, 4}, "IPE 180"},
          {{8, 0, 3}, {10, 0, 3}, "IPE 180"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetText("FrameType", c.type);
        SetBool("SinglePitchRoof", c.singlePitch);
        SetBool("SymetricFrame", false);
        SetDouble("FrameHalfWidth", c.halfWidth);
        Generate(str3D);
        ExpectBars(c.bars, 0);
        EXPECT_EQ(SupportAt({c.bars[0].from.x, 5, kFoot}), "Pinned");
        const int32_t frameBars = c.singlePitch ? 3 : 4;
        EXPECT_EQ(BarCount(), 2 * (frameBars + static_cast<int32_t>(c.bars.size())));
    }
}
