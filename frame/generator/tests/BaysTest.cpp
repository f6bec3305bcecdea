#include "GeneratorFixture.h"

#include <cmath>

// Bays side by side: the column line two bays share, the insertion point, and a bay that fails.

using BaysTest = GeneratorTest;

// Bay 1 is 6 wide, bay 2 8 wide with heavier columns: the shared line at x = 6 is made once, by
// bay 1, with the larger section of the two, and takes bay 2's left support.
TEST_F(BaysTest, TwoBaysShareTheirColumnLine) {
    SetInt("BayCount", 2, false);
    SetDouble("FrameWidth", 6);
    SetDouble("2FrameWidth", 8);
    SetText("2Profile1", "HEA 240");
    SetText("2SupportLeft", "Pinned");
    Generate();

    EXPECT_EQ(NodeCount(), 8);
    EXPECT_EQ(BarCount(), 7);
    EXPECT_EQ(SectionFromTo({0, 0, 0}, {0, 0, 6}), "HEA 200");
    EXPECT_EQ(SectionFromTo({6, 0, 0}, {6, 0, 6}), "HEA 240");
    EXPECT_EQ(SectionFromTo({14, 0, 0}, {14, 0, 6}), "HEA 240");
    EXPECT_EQ(SectionFromTo({6, 0, 6}, {10, 0, RidgeZ(6, 4)}), "IPE 300");
    EXPECT_EQ(SectionFromTo({3, 0, RidgeZ(6, 3)}, {6, 0, 6}), "IPE 300");
    EXPECT_EQ(SupportAt({0, 0, 0}), "Fixed");
    EXPECT_EQ(SupportAt({6, 0, 0}), "Pinned");
    EXPECT_EQ(SupportAt({14, 0, 0}), "Pinned");

    const clGeometry& bay1 = *ModGeometry::BayGeom(1);
    const clGeometry& bay2 = *ModGeometry::BayGeom(2);
    EXPECT_TRUE(bay1.colR.addAttrib);
    EXPECT_FALSE(bay2.colL.addAttrib);
    EXPECT_EQ(bay1.colR.support, "Pinned");
    // Bay 2 finds the shared line's nodes and bars in its own left tables.
    EXPECT_EQ(bay2.getNode(tableNodesL, 1), bay1.getNode(tableNodesR, 1));
    EXPECT_EQ(bay2.getElem(tableElemsL, 0), bay1.getElem(tableElemsR, 0));
    EXPECT_EQ(bay2.getFamilySect(tableElemsL), "");  // bay 1 gave the shared columns their section
}

// Bay 1 is asymmetric (columns 5 and 7), bay 2 symmetric with columns 6: the shared line has a node
// at both roof heights, and bay 1 keeps the shared line's height as its right column height.
TEST_F(BaysTest, ASharedLineKeepsTheLevelsOfBothBays) {
    SetInt("BayCount", 2, false);
    SetDouble("FrameWidth", 6);
    SetDouble("1FrameHalfWidth", 3);
    SetBool("1SymetricFrame", false);
    SetDouble("1LeftColumnHeight", 5);
    SetDouble("1RightColumnHeight", 7);
    SetDouble("2FrameWidth", 8);
    Generate();

    EXPECT_EQ(SectionFromTo({6, 0, 0}, {6, 0, 6}), "HEA 220");  // bay 1's right column section
    EXPECT_EQ(SectionFromTo({6, 0, 6}, {6, 0, 7}), "HEA 220");
    EXPECT_NE(BarFromTo({6, 0, 6}, {10, 0, RidgeZ(6, 4)}), 0);
    EXPECT_NE(BarFromTo({3, 0, RidgeZ(5, 3)}, {6, 0, 7}), 0);
    EXPECT_EQ(BarCount(), 8);
    EXPECT_EQ(ModGeometry::BayGeom(1)->heightColR, 7);
    EXPECT_EQ(ModGeometry::BayGeom(2)->colL.heightCol, 7);
}

// Beside a higher bay the shared line runs up to that bay's roof, but the lower bay's roof, and
// so its right column height, still ends at its own column top.
TEST_F(BaysTest, ALowerBayKeepsItsOwnRightColumnHeight) {
    SetInt("BayCount", 2, false);
    SetDouble("2LeftColumnHeight", 8);
    SetDouble("2RightColumnHeight", 8);
    Generate();

    EXPECT_EQ(ModGeometry::BayGeom(1)->heightColR, 6);
    EXPECT_EQ(ModGeometry::BayGeom(2)->colL.heightCol, 8);
}

// Bay 1's right acroterium and bay 2's left one stand on the same line: one bar, with the larger
// section, from the column top to the higher of the two.
TEST_F(BaysTest, ASharedLineHasOneAcroterium) {
    SetInt("BayCount", 2, false);
    SetBool("1RightAcroterium", true);
    SetBool("2LeftAcroterium", true);
    Generate();

    EXPECT_EQ(BarCount(), 8);
    EXPECT_EQ(SectionFromTo({10, 0, 6}, {10, 0, 7.2}), "HEA 120");
    const clGeometry& bay1 = *ModGeometry::BayGeom(1);
    const clGeometry& bay2 = *ModGeometry::BayGeom(2);
    EXPECT_EQ(bay2.getElem(tableElemsAcrotL, 0), bay1.getElem(tableElemsAcrotR, 0));
    EXPECT_EQ(bay2.getNode(tableNodesAcrotL, 1), bay1.getNode(tableNodesAcrotR, 3));
}

// Bays of widths 6, 8 and 10 start at x = 0, 6 and 14 from the insertion point, in the geometry
// and the attribute pass alike.
TEST_F(BaysTest, TheInsertionPointAndTheBayWidthsPlaceTheBays) {
    SetInt("BayCount", 3, false);
    SetDouble("FrameWidth", 6);
    SetDouble("2FrameWidth", 8);
    SetDouble("3FrameWidth", 10);
    SetBool("InsertPoint", true, false);
    Params.Item("InsertPointCoordinates")->SetStringValue("1 2 3");
    Generate();

    EXPECT_EQ(NodeCount(), 11);
    for (const double x : {1.0, 7.0, 15.0, 25.0}) {
        EXPECT_EQ(SupportAt({x, 2, 3}), "Fixed") << x;
        EXPECT_NE(BarFromTo({x, 2, 3}, {x, 2, 9}), 0) << x;
    }
    EXPECT_NE(BarFromTo({20, 2, RidgeZ(9, 5)}, {25, 2, 9}), 0);
    EXPECT_EQ(RKalvo::state().gInsertionPoint.x, 25);
}

// Bay 1's loads fail: its codes and design groups are not made, and bay 2 is generated in full.
TEST_F(BaysTest, ABayThatFailsDoesNotStopTheOthers) {
    SetInt("BayCount", 2, false);
    std::vector<std::string> calls;
    generator::GeneratorServices& services = generator::Services();
    services.genBayLoads = [&](clGeometry& bay, ParametersCollection&, TypeOfStructure, bool) {
        calls.push_back("loads " + std::to_string(bay.bayNo));
        return bay.bayNo != 1;
    };
    services.setDesignCodes = [&](clGeometry& bay, ParametersCollection&, bool) {
        calls.push_back("codes " + std::to_string(bay.bayNo));
        return true;
    };
    services.assignDesignGroups = [&](clGeometry& bay, ParametersCollection&, bool, TypeOfStructure) {
        calls.push_back("groups " + std::to_string(bay.bayNo));
        return true;
    };
    services.createDimGroups = [&](ParametersCollection&) { calls.push_back("design groups"); };
    Generate();

    EXPECT_EQ(calls, (std::vector<std::string>{"loads 1", "loads 2", "codes 2", "groups 2", "design groups"}));
    EXPECT_EQ(BarCount(), 7);
    EXPECT_EQ(SupportAt({20, 0, 0}), "Fixed");
}
