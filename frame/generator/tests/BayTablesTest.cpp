#include "GeneratorFixture.h"

#include "platform/core/NumberText.h"

// The bay tables as the later passes, the design data and the notes read them: the views that
// codes give on shared tables, the counts, the number lists.

class BayTablesTest : public GeneratorTest {
protected:
    // A frame with every part that has a view: partial slabs, eaves and acroteria on both sides.
    void GenerateFullFrame() {
        for (const char* name : {"LeftSlab", "RightSlab", "LeftEaves", "RightEaves", "LeftAcroterium",
                                 "RightAcroterium"}) {
            SetBool(name, true);
        }
        Generate();
    }
};

TEST_F(BayTablesTest, ViewsOnSharedTables) {
    GenerateFullFrame();
    const clGeometry& bay = *ModGeometry::BayGeom(1);
    const int32_t eavesL = BarFromTo({0, 0, 6}, {-1.5, 0, 6});
    const int32_t eavesR = BarFromTo({10, 0, 6}, {12, 0, 6});
    const int32_t acrotL = BarFromTo({0, 0, 6}, {0, 0, 7});
    const int32_t acrotR = BarFromTo({10, 0, 6}, {10, 0, 7.2});
    const int32_t slabColL = BarFromTo({2, 0, 0}, {2, 0, 3});
    const int32_t slabColR = BarFromTo({7, 0, 0}, {7, 0, 3.5});
    const int32_t slabBeamL = BarFromTo({0, 0, 3}, {2, 0, 3});
    const int32_t slabBeamR = BarFromTo({10, 0, 3.5}, {7, 0, 3.5});
    struct Case {
        tableType tbl;
        int32_t pos;
        int32_t bar;
    };
    const Case cases[] = {
        {tableElemsEavesL, 0, eavesL},   {tableElemsEavesR, 0, eavesR},       {tableElemsEavesR, 1, 0},
        {tableElemsEaves, 1, eavesR},    {tableElemsAcrotL, 0, acrotL},       {tableElemsAcrotL, 1, 0},
        {tableElemsAcrotR, 0, acrotR},   {tableElemsAcrotR, 1, 0},            {tableElemsAcrot, 1, acrotR},
        {tableElemsSlabCol, 1, slabColR}, {tableElemsSlabColL, 0, slabColL},  {tableElemsSlabColL, 1, 0},
        {tableElemsSlabColR, 1, slabColR}, {tableElemsSlabBeam, 1, 0},        {tableElemsSlabBeam, 3, slabBeamR},
        {tableElemsSlabBeamL, 2, slabBeamL}, {tableElemsSlabBeamR, 3, slabBeamR}, {tableElemsSlabBeamR, 2, 0},
        {tableElemsSlabBeamC, 3, 0},     {tableElemsL, 7, 0},                 {tableElemsL, 0, 1},
        {tableNothing, 0, -1},           {tableEleMax, 0, -1},                {tableNodesL, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(bay.getElem(c.tbl, c.pos), c.bar) << c.tbl << " at " << c.pos;

    EXPECT_EQ(bay.getNode(tableNodesAcrotL, 1), NodeAt({0, 0, 7}));
    EXPECT_EQ(bay.getNode(tableNodesAcrotL, 3), 0);
    EXPECT_EQ(bay.getNode(tableNodesAcrotR, 3), NodeAt({10, 0, 7.2}));
    EXPECT_EQ(bay.getNode(tableNodesAcrotR, 1), 0);
    EXPECT_EQ(bay.getNode(tableNodesEavesR, 3), NodeAt({12, 0, 6}));
    EXPECT_EQ(bay.getNode(tableNodesEavesL, 3), 0);
    EXPECT_EQ(bay.getNode(tableNodesRoofR, 0), NodeAt({10, 0, 6}));
    EXPECT_EQ(bay.getNode(tableElemsL, 0), 0);
    EXPECT_EQ(bay.getNode(tableNodesL, 0, 1), 0);  // a frame the 2D model does not have
}

TEST_F(BayTablesTest, Counts) {
    GenerateFullFrame();
    const clGeometry& bay = *ModGeometry::BayGeom(1);
    const std::pair<tableType, int32_t> maxElems[] = {
        {tableElemsL, 4},      {tableElemsRoofL, 1},       {tableElemsAcrotL, 1},    {tableElemsAcrotR, 1},
        {tableElemsEavesL, 0}, {tableElemsEavesR, 0},      {tableElemsSlabBeamR, 5}, {tableElemsSlabColL, 5},
        {tableElemsCanti, 1},  {tableElemsTrussUChord, -1}, {tableElemsPurlins, -1},  {tableElemsClOutFr, 3},
        {tableNothing, -1},    {tableEleMax, -1},
    };
    for (const auto& [tbl, count] : maxElems) EXPECT_EQ(bay.getMaxElem(tbl), count) << tbl;
    const std::pair<tableType, int32_t> nodeCounts[] = {
        {tableNodesL, 5},         {tableNodesRoofL, 2},        {tableNodesAcrotL, 0}, {tableNodesEaves, 0},
        {tableNodesTrussPosts, -1}, {tableNodesPurlins, 0},    {tableNodesBracingRoof, 0},
        {tableNodesOutFr, 8},     {tableElemsL, 0},
    };
    for (const auto& [tbl, count] : nodeCounts) EXPECT_EQ(bay.getNodeCount(tbl), count) << tbl;
}

// Number lists: every number with its sign position and a blank after it, any bar number.
TEST_F(BayTablesTest, NumberLists) {
    GenerateFullFrame();
    const clGeometry& bay = *ModGeometry::BayGeom(1);
    std::string bars = "x";
    bay.AppendTableElems(bars, tableElemsL, 0);
    EXPECT_EQ(bars, "x" + core::SignedIntText(bay.getElem(tableElemsL, 0)) + "  " +
                        std::to_string(bay.getElem(tableElemsL, 1)) + " ");
    std::string nodes;
    bay.AppendTableNodes(nodes, tableNodesRoofL, 0);
    EXPECT_EQ(nodes, " " + std::to_string(NodeAt({0, 0, 6})) + "  " + std::to_string(NodeAt({5, 0, RidgeZ(6, 5)})) + " ");
    std::string none;
    bay.AppendTableNodes(none, tableNodesPurlins, 0);
    EXPECT_EQ(none, "");
}

TEST_F(BayTablesTest, FrameDescriptions) {
    Generate();
    clGeometry& bay = *ModGeometry::BayGeom(1);
    std::string name = "Crane";
    bay.addFrameDsc(name, 4);
    EXPECT_EQ(name, "Crane F4");
    bay.curFrame = 2;
    bay.addFrameDsc(name);
    EXPECT_EQ(name, "Crane F4 F3");
}

// A column line of more levels than the tables were first sized for gets all its nodes and bars.
TEST_F(BayTablesTest, AColumnLineOfManyLevels) {
    ASSERT_TRUE(RKalvo::NewModelProject(false));
    clGeometry bay;
    for (double z = 0; z <= 8; ++z) bay.colL.addNode(z);
    bay.colL.heightRoofR = 6;
    bay.colL.sect = "HEA 200";
    bay.colR.addNode(0);
    bay.colR.addNode(6);
    bay.colR.heightRoofL = 6;
    bay.colL.CalcHeight(true);
    bay.colR.CalcHeight(true);
    RKalvo::BeginStructureCache();
    bay.Geometry(Params, str2DFrame);
    RKalvo::ApplyStructureCache();

    EXPECT_EQ(bay.getNodeCount(tableNodesL), 8);
    EXPECT_EQ(bay.getMaxElem(tableElemsL), 7);
    for (double z = 0; z < 8; ++z) EXPECT_EQ(SectionFromTo({0, 0, z}, {0, 0, z + 1}), "HEA 200") << z;
    EXPECT_NE(BarFromTo({0, 0, 6}, {5, 0, RidgeZ(6, 5)}), 0);
}
