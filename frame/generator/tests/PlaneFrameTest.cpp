#include "GeneratorFixture.h"

#include <algorithm>
#include <cmath>

// One bay in 2D: columns, roof, footings, slabs, eaves, cantilever and acroteria, as the host shows
// them (nodes, bar ends, sections, supports).

using PlaneFrameTest = GeneratorTest;

TEST_F(PlaneFrameTest, SymmetricPortal) {
    Generate();
    const double zr = RidgeZ(6, 5);
    EXPECT_EQ(NodeCount(), 5);
    EXPECT_EQ(BarCount(), 4);
    // Bars are numbered in the order a frame makes them: columns, left rafter, right rafter.
    EXPECT_EQ(BarFromTo({0, 0, 0}, {0, 0, 6}), 1);
    EXPECT_EQ(BarFromTo({10, 0, 0}, {10, 0, 6}), 2);
    EXPECT_EQ(BarFromTo({0, 0, 6}, {5, 0, zr}), 3);
    EXPECT_EQ(BarFromTo({5, 0, zr}, {10, 0, 6}), 4);  // the right rafter runs down from the ridge
    // A symmetric frame repeats the left column, rafter and support on the right.
    EXPECT_EQ(SectionFromTo({0, 0, 0}, {0, 0, 6}), "HEA 200");
    EXPECT_EQ(SectionFromTo({10, 0, 0}, {10, 0, 6}), "HEA 200");
    EXPECT_EQ(SectionFromTo({0, 0, 6}, {5, 0, zr}), "IPE 300");
    EXPECT_EQ(SectionFromTo({5, 0, zr}, {10, 0, 6}), "IPE 300");
    EXPECT_EQ(SupportAt({0, 0, 0}), "Fixed");
    EXPECT_EQ(SupportAt({10, 0, 0}), "Fixed");
    EXPECT_EQ(SupportAt({0, 0, 6}), "");
}

TEST_F(PlaneFrameTest, AsymmetricGableRoof) {
    SetBool("SymetricFrame", false);
    SetDouble("FrameHalfWidth", 4);
    SetDouble("RightColumnHeight", 5);
    Generate();
    const double zr = RidgeZ(6, 4);
    EXPECT_EQ(NodeCount(), 5);
    EXPECT_EQ(SectionFromTo({0, 0, 6}, {4, 0, zr}), "IPE 300");
    EXPECT_EQ(SectionFromTo({4, 0, zr}, {10, 0, 5}), "IPE 330");
    EXPECT_EQ(SectionFromTo({10, 0, 0}, {10, 0, 5}), "HEA 220");
    EXPECT_EQ(SupportAt({10, 0, 0}), "Pinned");
    const clGeometry& bay = *ModGeometry::BayGeom(1);
    EXPECT_EQ(bay.heightColR, 5);
    EXPECT_EQ(bay.roofLine[1].x, 4);
    EXPECT_EQ(bay.roofLine[1].z, zr);
}

// A single pitch rises from the left column top to the right one: "RightColumnHeight" is not
// read, and "SymetricFrame" does not make the right side repeat the left.
TEST_F(PlaneFrameTest, SinglePitchRoof) {
    SetBool("SinglePitchRoof", true);
    SetDouble("RightColumnHeight", 5);
    Generate();
    const double top = 6 + 10 * std::tan(0.1);
    EXPECT_EQ(NodeCount(), 4);
    EXPECT_EQ(BarCount(), 3);
    EXPECT_EQ(SectionFromTo({0, 0, 6}, {10, 0, top}), "IPE 300");
    EXPECT_EQ(SectionFromTo({10, 0, 0}, {10, 0, top}), "HEA 220");
    EXPECT_EQ(SupportAt({10, 0, 0}), "Pinned");
    const clGeometry& bay = *ModGeometry::BayGeom(1);
    EXPECT_TRUE(bay.singlePitch);
    EXPECT_EQ(bay.getNode(tableNodesRoofR, 1), 0);
    EXPECT_EQ(bay.getElem(tableElemsRoofR, 0), 0);
    EXPECT_EQ(bay.getFamilySect(tableElemsRoofL), "IPE 300");
}

// A column with a footing starts at minus its depth; there is no node at ground level.
TEST_F(PlaneFrameTest, Footings) {
    SetBool("SymetricFrame", false);
    SetDouble("LeftFootingDepth", 0.5);
    SetDouble("RightFootingDepth", 0);
    Generate();
    EXPECT_EQ(NodeAt({0, 0, 0}), 0);
    EXPECT_EQ(SectionFromTo({0, 0, -0.5}, {0, 0, 6}), "HEA 200");
    EXPECT_EQ(SupportAt({0, 0, -0.5}), "Fixed");
    EXPECT_EQ(SectionFromTo({10, 0, 0}, {10, 0, 6}), "HEA 220");
    EXPECT_EQ(SupportAt({10, 0, 0}), "Pinned");
    EXPECT_EQ(ModGeometry::BayGeom(1)->colL.heightFooting, 0.5);
}

// Partial slabs along both columns, each on its own slab column: the columns get a node at the
// slab level.
TEST_F(PlaneFrameTest, PartialSlabsOnBothSides) {
    SetBool("LeftSlab", true);
    SetBool("RightSlab", true);
    Generate();
    EXPECT_EQ(NodeCount(), 11);
    EXPECT_EQ(BarCount(), 10);
    EXPECT_EQ(SectionFromTo({0, 0, 0}, {0, 0, 3}), "HEA 200");
    EXPECT_EQ(SectionFromTo({0, 0, 3}, {0, 0, 6}), "HEA 200");
    EXPECT_EQ(SectionFromTo({10, 0, 0}, {10, 0, 3.5}), "HEA 200");
    EXPECT_EQ(SectionFromTo({2, 0, 0}, {2, 0, 3}), "HEA 140");
    EXPECT_EQ(SectionFromTo({7, 0, 0}, {7, 0, 3.5}), "HEA 160");
    EXPECT_EQ(SectionFromTo({0, 0, 3}, {2, 0, 3}), "IPE 200");
    EXPECT_EQ(SectionFromTo({10, 0, 3.5}, {7, 0, 3.5}), "IPE 220");  // from the wall inwards
    EXPECT_EQ(SupportAt({2, 0, 0}), "Pinned");
    EXPECT_EQ(SupportAt({7, 0, 0}), "Fixed");
    const clGeometry& bay = *ModGeometry::BayGeom(1);
    EXPECT_TRUE(bay.slabOnLeft);
    EXPECT_TRUE(bay.slabOnRight);
    EXPECT_EQ(bay.slabRightFromX, 7);
    EXPECT_EQ(bay.slabMaxSpan, -1);
}

// A full-width slab lies at "RightSlabHeight" whatever "LeftSlab" and "LeftSlabHeight" say; its
// beam is cut at the slab columns the user ticked.
TEST_F(PlaneFrameTest, FullWidthSlabIsCutAtItsSlabColumns) {
    struct Case {
        bool leftColumn, rightColumn;
        std::vector<std::pair<double, double>> beams;
        std::vector<int32_t> beamPositions;
        double span;
    };
    const Case cases[] = {
        {false, false, {{0, 20}}, {2}, -1},
        {false, true, {{0, 17}, {17, 20}}, {2, 4}, 17},
        {true, false, {{0, 2}, {2, 20}}, {2, 4}, 18},
        {true, true, {{0, 2}, {2, 17}, {17, 20}}, {2, 4, 5}, 15},
    };
    SetDouble("FrameWidth", 20);
    SetBool("Slab", true);
    SetBool("LeftSlab", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.leftColumn) + std::to_string(c.rightColumn));
        SetBool("LeftColSlab", c.leftColumn);
        SetBool("RightColSlab", c.rightColumn);
        Generate();
        for (const auto& [from, to] : c.beams) EXPECT_EQ(SectionFromTo({from, 0, 3.5}, {to, 0, 3.5}), "IPE 220");
        EXPECT_EQ(NodeAt({0, 0, 3}), 0);
        const clGeometry& bay = *ModGeometry::BayGeom(1);
        for (int32_t pos = 2; pos <= 5; ++pos) {
            const bool expected =
                std::find(c.beamPositions.begin(), c.beamPositions.end(), pos) != c.beamPositions.end();
            EXPECT_EQ(bay.getElem(tableElemsSlab, pos) > 0, expected) << pos;
        }
        EXPECT_EQ(bay.slabMaxSpan, c.span);
        EXPECT_EQ(BarCount(), 6 + static_cast<int32_t>(c.beams.size()) + c.leftColumn + c.rightColumn);
    }
}

// A partial slab of no length makes no node on either side (the right slab column is tested on the
// right slab distance, as the left one is on the left distance).
TEST_F(PlaneFrameTest, PartialSlabsOfNoLengthMakeNothing) {
    for (const std::string side : {"Left", "Right"}) {
        SCOPED_TRACE(side);
        SetBool("LeftSlab", side == "Left");
        SetBool("RightSlab", side == "Right");
        SetDouble(side + "SlabLength", 0);
        Generate();
        EXPECT_EQ(NodeCount(), 5);
        EXPECT_EQ(BarCount(), 4);
        const clGeometry& bay = *ModGeometry::BayGeom(1);
        EXPECT_TRUE(side == "Left" ? bay.slabOnLeft : bay.slabOnRight);  // the slab flag is set all the same
    }
}

TEST_F(PlaneFrameTest, Eaves) {
    SetBool("LeftEaves", true);
    SetBool("RightEaves", true);
    SetDouble("LeftEavesAngle", 0.2);
    SetDouble("RightEavesHeight", 5);
    Generate();
    // The left eaves tip lies lower than its root by tan(angle) x length.
    EXPECT_EQ(SectionFromTo({0, 0, 6}, {-1.5, 0, 6 - std::tan(0.2) * 1.5}), "IPE 120");
    EXPECT_EQ(SectionFromTo({10, 0, 5}, {12, 0, 5}), "IPE 140");
    EXPECT_EQ(NodeCount(), 8);
    EXPECT_EQ(BarCount(), 6);
    const clGeometry& bay = *ModGeometry::BayGeom(1);
    EXPECT_TRUE(bay.isEaveL);
    EXPECT_EQ(bay.eaveHR, 5);
}

TEST_F(PlaneFrameTest, EavesOfNoLengthAreDropped) {
    SetBool("LeftEaves", true);
    SetDouble("LeftEavesLength", 0);
    Generate();
    EXPECT_EQ(BarCount(), 4);
    EXPECT_FALSE(ModGeometry::BayGeom(1)->isEaveL);
}

// A point that is not finite (here an eaves tip at minus infinity) leaves that member out and the
// rest of the frame in.
TEST_F(PlaneFrameTest, AMemberWithoutAFinitePointIsLeftOut) {
    SetBool("LeftEaves", true);
    SetDouble("LeftEavesLength", 1e308);
    SetDouble("LeftEavesAngle", 1.2);
    Generate();
    EXPECT_EQ(NodeCount(), 5);
    EXPECT_EQ(BarCount(), 4);
    EXPECT_EQ(ModGeometry::BayGeom(1)->getElem(tableElemsEavesL, 0), 0);
}

// The cantilever's roots are not column levels: they lie on the column bars.
TEST_F(PlaneFrameTest, Cantilever) {
    SetBool("Cantilever", true);
    Generate();
    EXPECT_EQ(SectionFromTo({0, 0, 4}, {0.5, 0, 4}), "IPE 160");
    EXPECT_EQ(SectionFromTo({10, 0, 4}, {9.5, 0, 4}), "IPE 160");
    EXPECT_EQ(SectionFromTo({0, 0, 0}, {0, 0, 6}), "HEA 200");
    EXPECT_EQ(BarCount(), 6);
}

TEST_F(PlaneFrameTest, Acroteria) {
    SetBool("LeftAcroterium", true);
    SetBool("RightAcroterium", true);
    Generate();
    EXPECT_EQ(SectionFromTo({0, 0, 6}, {0, 0, 7}), "HEA 100");
    EXPECT_EQ(SectionFromTo({10, 0, 6}, {10, 0, 7.2}), "HEA 120");
    EXPECT_EQ(BarCount(), 6);
    const clGeometry& bay = *ModGeometry::BayGeom(1);
    EXPECT_EQ(bay.colL.heightAcr, 7);
    EXPECT_DOUBLE_EQ(bay.colR.getAcrotHeight(), 1.2);
}

// Design groups across the bays make the right column and rafter repeat the left ones, whatever
// the roof.
TEST_F(PlaneFrameTest, OtherGroupsRepeatTheLeftSections) {
    SetBool("OtherGroups", true, false);
    SetBool("SymetricFrame", false);
    Generate();
    EXPECT_EQ(SectionFromTo({10, 0, 0}, {10, 0, 6}), "HEA 200");
    EXPECT_EQ(SectionFromTo({5, 0, RidgeZ(6, 5)}, {10, 0, 6}), "IPE 300");
    EXPECT_EQ(SupportAt({10, 0, 0}), "Pinned");  // the supports follow the frame's symmetry only
}
