#include "frame/generator/ModGeometry.h"
#include "frame/generator/clColumn.h"

#include "GeneratorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Column lines: levels, acroterium, heights and buckling lengths, and the merge of the lines that
// neighbouring bays share.

namespace {

clColumn Line(std::vector<double> levels, std::vector<double> acroterium = {}) {
    clColumn line;
    for (double z : levels) line.addNode(z);
    for (double z : acroterium) line.addNodeAcrot(z);
    return line;
}

std::vector<double> Levels(const clColumn& line) {
    std::vector<double> levels;
    for (int16_t i = 0; i < line.currZ; ++i) levels.push_back(line.getNode(i));
    return levels;
}

std::vector<double> AcroteriumLevels(const clColumn& line) {
    std::vector<double> levels;
    for (int16_t i = 0; i < line.currAZ; ++i) levels.push_back(line.getNodeAcrot(i));
    return levels;
}

}  // namespace

TEST(ColumnLineTest, LevelsAreKeptOnceAndSorted) {
    clColumn line = Line({6, 0, 6, 3.5, 3.5 + 1e-12});
    EXPECT_EQ(line.currZ, 4);  // an exactly equal level is not added; a rounding apart is
    EXPECT_EQ(line.getZpos(3.5), 2);
    EXPECT_EQ(line.getZpos(5), -1);
    EXPECT_EQ(line.getNode(9), 0);
    line.CalcHeight(true);
    EXPECT_EQ(Levels(line), (std::vector<double>{0, 3.5, 3.5 + 1e-12, 6}));
    EXPECT_EQ(line.heightCol, 6);
    EXPECT_EQ(line.bucklingLY, 3.5);  // the longest piece between neighbouring levels
    EXPECT_TRUE(line.isDefined);
    for (double z = 10; z < 20; ++z) line.addNode(z);  // a line holds any number of levels
    EXPECT_EQ(line.currZ, 14);
}

TEST(ColumnLineTest, HeightsAndFooting) {
    clColumn line = Line({-1.5, 0, 6}, {6.5, 7.5});
    line.CalcHeight(true);
    EXPECT_EQ(line.heightFooting, 1.5);
    EXPECT_EQ(line.heightCol, 6);
    // The acroterium starts at the column top.
    EXPECT_EQ(AcroteriumLevels(line), (std::vector<double>{6, 7.5}));
    EXPECT_EQ(line.heightAcr, 7.5);
    line.addNode(8);
    line.CalcHeight();  // without force a height already set stays
    EXPECT_EQ(line.heightCol, 6);
    line.CalcHeight(true);
    EXPECT_EQ(line.heightCol, 8);
}

TEST(ColumnLineTest, TheAcroteriumKeepsItsLowestAndHighestLevel) {
    clColumn single = Line({0, 6}, {6});
    single.CalcHeight(true);
    EXPECT_EQ(single.currAZ, 0);  // one level makes no acroterium
    EXPECT_EQ(single.heightAcr, 0);
    clColumn three = Line({0, 6}, {7, 6, 6.5});
    three.CalcHeight(true);
    EXPECT_EQ(AcroteriumLevels(three), (std::vector<double>{6, 7}));
    EXPECT_EQ(three.getAcrotHeight(), 1);
}

TEST(ColumnLineTest, BucklingLengthAboutZ) {
    struct Case {
        double left, right, expected;
    };
    for (const Case& c : {Case{8, 6, 6}, Case{8, 0, 8}, Case{3, 9, 6}, Case{5, 5, 5}}) {
        clColumn line;
        line.heightRoofL = c.left;
        line.heightRoofR = c.right;
        line.PrepareColumn();
        EXPECT_EQ(line.bucklingLZ, c.expected) << c.left << ", " << c.right;
    }
}

// The left bay's line takes the other side's acroterium: its own levels below the other's foot go,
// the other's levels above its own lowest come in.
TEST(ColumnLineTest, TheAcroteriaOfBothSidesMerge) {
    struct Case {
        std::vector<double> own, other, merged;
    };
    const Case cases[] = {
        {{6, 7}, {8, 9}, {8, 9}},
        {{8, 9}, {6, 7.5}, {8, 9}},
        {{}, {6, 7}, {6, 7}},
        {{6, 7}, {}, {6, 7}},
        {{6, 7.2}, {6, 7}, {6, 7, 7.2}},
    };
    for (const Case& c : cases) {
        clColumn own = Line({}, c.own);
        own.updateNodeAcrot(Line({}, c.other));
        std::vector<double> merged = AcroteriumLevels(own);
        std::sort(merged.begin(), merged.end());
        EXPECT_EQ(merged, c.merged);
    }
}

// Bay 1's right line {0, 8} and bay 2's left line {0, 5, 8}: both become {0, 5, 8}, bay 1 makes it.
TEST(ColumnLineTest, MergeMakesTheSharedLineOne) {
    ModGeometry::ResetState();
    ModGeometry::State& s = ModGeometry::state();
    s.gBayCount = 2;
    s.gBayGeoms.resize(3);
    for (int bay = 1; bay <= 2; ++bay) s.gBayGeoms[static_cast<size_t>(bay)] = std::make_unique<clGeometry>();
    clGeometry& bay1 = *s.gBayGeoms[1];
    clGeometry& bay2 = *s.gBayGeoms[2];
    bay1.colL = Line({0, 6});
    bay1.colR = Line({0, 8});
    bay1.colR.heightRoofL = 8;
    bay1.colR.middleBracing = 2;
    bay2.colL = Line({0, 5, 8});
    bay2.colL.heightRoofR = 5;
    bay2.colL.slabZR = 3;
    bay2.colL.frontBracing = 4;
    bay2.colL.middleBracing = 7;
    bay2.colR = Line({0, 5});
    ParametersCollection Params;
    EXPECT_TRUE(ModGeometry::MergeBayColumns(Params));

    for (const clColumn* line : {&bay1.colR, &bay2.colL}) {
        EXPECT_EQ(Levels(*line), (std::vector<double>{0, 5, 8}));
        EXPECT_EQ(line->heightCol, 8);
        EXPECT_EQ(line->heightRoofL, 8);  // each side keeps its own roof and slab
        EXPECT_EQ(line->heightRoofR, 5);
        EXPECT_EQ(line->slabZR, 3);
        EXPECT_EQ(line->frontBracing, 4);  // a bracing type of either side
        EXPECT_EQ(line->middleBracing, 2);
        EXPECT_EQ(line->bucklingLZ, 5);
    }
    EXPECT_TRUE(bay1.colR.addAttrib);
    EXPECT_FALSE(bay2.colL.addAttrib);
    EXPECT_TRUE(bay1.colL.isDefined && bay2.colR.isDefined);
    ModGeometry::ResetState();
}

using LargerSectionTest = GeneratorTest;

TEST_F(LargerSectionTest, TheLargerOfTwoSections) {
    RKalvo::NewModelProject(false);
    struct Case {
        const char* a;
        const char* b;
        bool larger;
    };
    const Case cases[] = {
        {"IPE 300", "IPE 330", true},  {"IPE 330", "IPE 300", false}, {"IPE 300", "IPE 300", false},
        {"IPE 300", "HEA 300", true},  {"IPE 300", "XYZ 1", false},   {"", "IPE 300", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ModGeometry::IsLargerSect(c.a, c.b), c.larger) << c.a << " / " << c.b;
}
