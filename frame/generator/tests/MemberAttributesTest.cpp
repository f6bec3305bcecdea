#include "GeneratorFixture.h"

#include <vector>

// The attributes that the generator gives a bay's members besides their sections: releases of the
// hinged members, brackets at rafter, slab beam and eaves ends, the truss-bar setting, and the
// offset labels of the purlins, as the host shows them.

class MemberAttributesTest : public GeneratorTest {
protected:
    // A truss of type 0 in two fields a half on the portal (10 wide): its nodes at x = 0, 2.5, 5,
    // 7.5 and 10, the lower chord at z = 5, the upper chord rising from 6 to 7 at the middle.
    void Truss() { TrussRoof(0, 2); }
    void Bracket(int k, double length, double height) {
        const std::string n = std::to_string(k);
        SetBool("Bracket" + n, true);
        SetDouble("BracketLength" + n, length);
        SetDouble("BracketHeight" + n, height);
    }

    host::Bar BarOf(P from, P to) const {
        const int32_t bar = BarFromTo(from, to);
        EXPECT_GT(bar, 0) << "(" << from.x << "," << from.z << ") to (" << to.x << "," << to.z << ")";
        return Model().Bars().Get(bar > 0 ? bar : 1);
    }
    // The release of the bar from a to b and its extra value ("RelFixed 0"); " 0" when it has none.
    std::string ReleaseOf(P from, P to) const {
        const host::Bar bar = BarOf(from, to);
        return bar.LabelName(host::LabelKind::Release) + " " + std::to_string(bar.LabelExtra(host::LabelKind::Release));
    }
    // The brackets at the start and at the end of the bar from a to b, "start|end".
    std::string BracketsOf(P from, P to) const {
        const host::Bar bar = BarOf(from, to);
        return bar.BracketName(true) + "|" + bar.BracketName(false);
    }
    bool IsTrussBar(P from, P to) const { return BarOf(from, to).IsTruss(); }
    bool HasLabel(int32_t kind, const std::string& name) const { return Model().Labels().Exists(kind, name); }
};

// Slab beams are hinged at both ends, in every frame that has them; columns and rafters stay fixed.
TEST_F(MemberAttributesTest, SlabBeamsAreHingedColumnsAndRaftersFixed) {
    SetBool("Slab", true);
    SetBool("LeftColSlab", true);
    SetBool("Calculations3D", true, false);
    SetInt("NumberOfFrames", 3, false);
    Generate(str3D);
    EXPECT_EQ(ReleaseOf({0, 5, 3.5}, {2, 5, 3.5}), "RelFixed 0");
    EXPECT_EQ(ReleaseOf({2, 5, 3.5}, {10, 5, 3.5}), "RelFixed 0");
    EXPECT_EQ(ReleaseOf({2, 5, 0}, {2, 5, 3.5}), " 0");  // the slab column
    EXPECT_EQ(ReleaseOf({0, 5, 0}, {0, 5, 3.5}), " 0");
    EXPECT_EQ(ReleaseOf({0, 5, 6}, {5, 5, RidgeZ(6, 5)}), " 0");
}

// Continuous chords with released moments: a hinged lower chord, an upper chord hinged where it
// meets the columns (its last bar's start release applies mirrored, at its end). Without both
// switches the chords stay fixed.
TEST_F(MemberAttributesTest, ContinuousChordsWithReleasedMoments) {
    struct Case {
        bool continuous, released;
        std::string lower, upperLeft, upperRight;
    };
    const Case cases[] = {
        {true, true, "RelFixed 0", "RelFixed_1 0", "RelFixed_1 1"},
        {true, false, " 0", " 0", " 0"},
        {false, true, " 0", " 0", " 0"},
    };
    Truss();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.continuous) + std::to_string(c.released));
        SetBool("ContinousChords", c.continuous);
        SetBool("MomentsReleased", c.released);
        Generate();
        const double lowerEnd = c.continuous ? 10 : 2.5;
        EXPECT_EQ(ReleaseOf({0, 0, 5}, {lowerEnd, 0, 5}), c.lower);
        const double upperEnd = c.continuous ? 5 : 2.5;
        EXPECT_EQ(ReleaseOf({0, 0, 6}, {upperEnd, 0, 6 + upperEnd / 5}), c.upperLeft);
        const double upperStart = c.continuous ? 5 : 7.5;
        EXPECT_EQ(ReleaseOf({upperStart, 0, 6 + (10 - upperStart) / 5}, {10, 0, 6}), c.upperRight);
    }
}

// The host treats the web of a truss with released moments as truss bars, and its chords too unless
// they are continuous.
TEST_F(MemberAttributesTest, TrussBarSettings) {
    struct Case {
        bool released, continuous;
        bool web, chords;
    };
    const Case cases[] = {
        {false, false, false, false},
        {true, false, true, true},
        {true, true, true, false},
    };
    Truss();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.released) + std::to_string(c.continuous));
        SetBool("MomentsReleased", c.released);
        SetBool("ContinousChords", c.continuous);
        Generate();
        EXPECT_EQ(IsTrussBar({2.5, 0, 5}, {0, 0, 6}), c.web);      // a diagonal
        EXPECT_EQ(IsTrussBar({2.5, 0, 5}, {2.5, 0, 6.5}), c.web);  // a post
        EXPECT_EQ(IsTrussBar({5, 0, 5}, {5, 0, 7}), c.web);        // the centre post
        const double lowerEnd = c.continuous ? 10 : 2.5;
        EXPECT_EQ(IsTrussBar({0, 0, 5}, {lowerEnd, 0, 5}), c.chords);
        EXPECT_EQ(IsTrussBar({0, 0, 6}, {c.continuous ? 5.0 : 2.5, 0, c.continuous ? 7 : 6.5}), c.chords);
        EXPECT_FALSE(IsTrussBar({0, 0, 0}, {0, 0, 6}));
    }
}

// Bracket 1 at the ridge, 2 at the eaves: on a gable roof at the rafters' ridge and wall ends, on a
// single pitch (no ridge) at both ends of the one rafter.
TEST_F(MemberAttributesTest, BracketsAtRafterEnds) {
    struct Case {
        int bracket;
        bool singlePitch;
        std::string left, right;
    };
    const std::string b = "Bracket_1.50x0.40";
    const Case cases[] = {
        {1, false, "|" + b, b + "|"},
        {2, false, b + "|", "|" + b},
        {1, true, "|", ""},
        {2, true, b + "|" + b, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bracket) + (c.singlePitch ? " single pitch" : ""));
        SetBool("Bracket1", false);
        SetBool("Bracket2", false);
        SetBool("SinglePitchRoof", c.singlePitch);
        Bracket(c.bracket, 1.5, 0.4);
        Generate();
        const double top = c.singlePitch ? 6 + 10 * std::tan(0.1) : RidgeZ(6, 5);
        const double ridgeX = c.singlePitch ? 10 : 5;
        EXPECT_EQ(BracketsOf({0, 0, 6}, {ridgeX, 0, top}), c.left);
        if (!c.singlePitch) {
            EXPECT_EQ(BracketsOf({5, 0, top}, {10, 0, 6}), c.right);
        }
        EXPECT_EQ(BracketsOf({0, 0, 0}, {0, 0, 6}), "|");
    }
}

// A relative bracket takes the relative length or height, and its label says so.
TEST_F(MemberAttributesTest, RelativeBracket) {
    Bracket(2, 1.5, 0.4);
    SetBool("RelLBracket2", true);
    SetDouble("BracketRelLength2", 0.1);
    Generate();
    EXPECT_EQ(BracketsOf({0, 0, 6}, {5, 0, RidgeZ(6, 5)}), "Bracket_0.10x0.40|");
    const host::Label label = Model().Labels().Get(host::LabelKind::Bracket, "Bracket_0.10x0.40");
    EXPECT_TRUE(label.Bracket().IsRelative(1));
    EXPECT_FALSE(label.Bracket().IsRelative(2));
}

// Bracket 3 under the slab beams, at the walls: at the start of the left beam and the start of the
// right one (which runs from the right wall); a beam alone across the bay or to its slab column gets
// it at both ends; a full-width slab at the start of its first piece and the end of its last.
TEST_F(MemberAttributesTest, BracketsUnderSlabBeams) {
    struct Case {
        const char* what;
        bool slab, leftSlab, rightSlab, leftColumn, rightColumn;
        std::vector<std::pair<std::pair<P, P>, std::string>> beams;
    };
    const std::string b = "Bracket_0.80x0.30";
    const Case cases[] = {
        {"both partial slabs",
         false, true, true, false, false,
         {{{{0, 0, 3}, {2, 0, 3}}, b + "|"}, {{{10, 0, 3.5}, {7, 0, 3.5}}, b + "|"}}},
        {"a left partial slab", false, true, false, false, false, {{{{0, 0, 3}, {2, 0, 3}}, b + "|" + b}}},
        {"a full-width slab", true, false, false, false, false, {{{{0, 0, 3.5}, {10, 0, 3.5}}, b + "|" + b}}},
        {"a full-width slab on two slab columns",
         true, false, false, true, true,
         {{{{0, 0, 3.5}, {2, 0, 3.5}}, b + "|"}, {{{2, 0, 3.5}, {7, 0, 3.5}}, "|"}, {{{7, 0, 3.5}, {10, 0, 3.5}}, "|" + b}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBool("Slab", c.slab);
        SetBool("LeftSlab", c.leftSlab);
        SetBool("RightSlab", c.rightSlab);
        SetBool("LeftColSlab", c.leftColumn);
        SetBool("RightColSlab", c.rightColumn);
        Bracket(3, 0.8, 0.3);
        Generate();
        for (const auto& [ends, brackets] : c.beams) EXPECT_EQ(BracketsOf(ends.first, ends.second), brackets);
    }
}

// Eaves brackets at the wall end of each eaves, in every frame of a building.
TEST_F(MemberAttributesTest, EavesBrackets) {
    SetBool("Calculations3D", true, false);
    SetInt("NumberOfFrames", 2, false);
    SetBool("LeftEaves", true);
    SetBool("RightEaves", true);
    SetBool("LeftEavesBracket", true);
    SetDouble("LeftEavesBracketLength", 0.5);
    SetDouble("LeftEavesBracketHeight", 0.2);
    Generate(str3D);
    for (const double y : {0.0, 5.0}) {
        EXPECT_EQ(BracketsOf({0, y, 6}, {-1.5, y, 6}), "Bracket_0.50x0.20|");
        EXPECT_EQ(BracketsOf({10, y, 6}, {12, y, 6}), "|");
    }
}

// In a building the purlins of each slope take an offset tied to a bar of that slope: the rafters of
// the first frame, or the first and the last upper chord bar of its truss. A plane frame has none.
TEST_F(MemberAttributesTest, PurlinOffsetLabels) {
    Generate();
    EXPECT_FALSE(HasLabel(host::LabelKind::Offset, "Offset_ 3"));

    SetBool("Calculations3D", true, false);
    SetInt("NumberOfFrames", 2, false);
    Generate(str3D);
    const clGeometry* bay = ModGeometry::BayGeom(1);
    for (const tableType rafter : {tableElemsRoofL, tableElemsRoofR}) {
        EXPECT_TRUE(HasLabel(host::LabelKind::Offset, "Offset_ " + std::to_string(bay->getElem(rafter, 0))));
    }

    Truss();
    Generate(str3D);
    bay = ModGeometry::BayGeom(1);
    for (const int32_t pos : {0, 3}) {
        const int32_t chord = bay->getElem(tableElemsTrussUChord, pos);
        EXPECT_TRUE(HasLabel(host::LabelKind::Offset, "Offset_ " + std::to_string(chord))) << pos;
        EXPECT_EQ(Model().Labels().Get(host::LabelKind::Offset, "Offset_ " + std::to_string(chord)).Offset().ObjectNumber,
                  chord);
    }
}
