#include "LoadsFixture.h"

#include "platform/host/model/CodeCombinations.h"
#include "platform/host/model/SnowWindGenerator.h"

#include <algorithm>

// What the host's snow and wind generator is given, read back from it.

class ClimInputTest : public LoadsTest {
protected:
    void SetUp() override {
        LoadsTest::SetUp();
        SetBool("Wind", true, false);
        SetBool("Snow", true, false);
        SetText("WindCanton", "II", false);
        SetText("SnowCanton", "2A", false);
        SetDouble("Length", 30, false);
    }
    host::SnowWindGenerator Generator() const { return Cases().SnowWind(); }
    std::vector<int32_t> Contour() const {
        std::vector<int32_t> nodes;
        for (const std::string& n : core::SplitBlanks(Generator().Contour())) nodes.push_back(std::stoi(n));
        return nodes;
    }
};

// Two bays of rafters, left eaves at the first column's top, right eaves at the last column's
// top: up the first column, out along the eaves and back, over both roofs (the shared column's
// top once), out along the right eaves and down; no node twice in a row.
TEST_F(ClimInputTest, ContourOfTwoBaysWithEaves) {
    SetInt("BayCount", 2, false);
    SetBool("1LeftEaves", true);
    SetBool("2RightEaves", true);
    Generate();
    const double ridge = RidgeZ(6, 5);
    const std::vector<int32_t> expected{NodeAt({0, 0, 0}),   NodeAt({0, 0, 6}),      NodeAt({-1.5, 0, 6}),
                                        NodeAt({0, 0, 6}),   NodeAt({5, 0, ridge}),  NodeAt({10, 0, 6}),
                                        NodeAt({15, 0, ridge}), NodeAt({20, 0, 6}), NodeAt({22, 0, 6}),
                                        NodeAt({20, 0, 6}),  NodeAt({20, 0, 0})};
    EXPECT_EQ(Contour(), expected);
    EXPECT_EQ(Generator().Length(), 30);
    EXPECT_EQ(Generator().Spacing(), 5);
    EXPECT_TRUE(Generator().Switch(1));
    EXPECT_TRUE(Generator().Switch(2));
    EXPECT_FALSE(Generator().Cases().empty());
}

// Eaves between two levels of a column line: the walk leaves the column there and comes back.
TEST_F(ClimInputTest, LeftEavesBetweenColumnLevels) {
    SetBool("LeftEaves", true);
    SetDouble("LeftEavesHeight", 3);
    SetBool("LeftSlab", true);  // a level at 3 on the left column line
    Generate();
    const std::vector<int32_t> contour = Contour();
    ASSERT_GE(contour.size(), 5u);
    EXPECT_EQ((std::vector<int32_t>(contour.begin(), contour.begin() + 5)),
              (std::vector<int32_t>{NodeAt({0, 0, 0}), NodeAt({0, 0, 3}), NodeAt({-1.5, 0, 3}), NodeAt({0, 0, 3}),
                                    NodeAt({0, 0, 6})}));
}

TEST_F(ClimInputTest, NothingWithoutSnowAndWind) {
    SetBool("Wind", false, false);
    SetBool("Snow", false, false);
    Generate();
    EXPECT_EQ(Generator().Contour(), "");
    EXPECT_TRUE(Generator().Cases().empty());
}

TEST_F(ClimInputTest, OnlyTheKindTicked) {
    SetBool("Snow", false, false);
    Generate();
    EXPECT_TRUE(Generator().Wind());
    EXPECT_FALSE(Generator().Snow());
    for (int32_t c : Generator().Cases()) EXPECT_EQ(Cases().Get(c)->Nature(), 2);
}

TEST_F(ClimInputTest, Settings) {
    // A pressure typed while the page shows the extreme wind is the extreme one: the host takes the
    // normal wind, 600 / 1.75, and its combinations make the extreme wind again.
    struct Case {
        bool manual;
        bool doorFront;
        bool normalWind;
        double hostPressure;
    };
    for (const Case& c : {Case{true, true, true, 600}, Case{true, false, false, 600 / 1.75}, Case{false, false, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.manual << c.normalWind);
        SetBool("NormalWind", c.normalWind, false);
        SetBool("SiteNormal", true, false);
        SetBool("SiteExposed", true, false);
        SetDouble("Altitude", 450, false);
        SetBool("DoorFront", c.doorFront, false);
        SetDouble("DoorFrontPerme", 30, false);
        SetDouble("PermeabilityFrontWall", 10, false);
        SetText("WindPressureType", "Constant", false);
        SetBool("ManualWindSnow", c.manual, false);
        SetDouble("ManualWindPressure", 600, false);
        SetDouble("ManualExtrSnowPressure", 900, false);
        SetDouble("ManualSnowPressrue", 500, false);
        SetBool("DeltaCoef", true, false);
        SetDouble("DeltaCoefficient", 0.8, false);
        SetBool("CoastalArea", true, false);
        SetBool("CeCiMinimum", true, false);
        SetBool("SnowRedistribution", true, false);
        Generate();
        const host::SnowWindValues defaults;
        const host::SnowWindParameters p = Generator().Parameters();
        EXPECT_EQ(p.Site(), host::Site::Exposed);
        EXPECT_EQ(p.Altitude(), 450);
        EXPECT_EQ(p.Door(host::Wall::Front), c.doorFront);
        EXPECT_EQ(p.DoorPermeability(host::Wall::Front), c.doorFront ? 30 : p.DoorPermeability(host::Wall::Rear));
        EXPECT_FALSE(p.VariableWindPressure());
        EXPECT_EQ(p.AutomaticWindPressure(), !c.manual);
        EXPECT_EQ(p.AutomaticExtremeSnow(), !c.manual);
        EXPECT_EQ(p.AutomaticNormalSnow(), !c.manual);
        if (c.manual) {
            EXPECT_DOUBLE_EQ(p.WindPressure(), c.hostPressure);
            EXPECT_EQ(p.ExtremeSnowPressure(), 900);
            EXPECT_EQ(p.NormalSnowPressure(), 500);
        }
        EXPECT_FALSE(p.AutomaticDelta());
        EXPECT_EQ(p.Delta(), 0.8);
        EXPECT_TRUE(p.CoastalArea());
        EXPECT_TRUE(p.CeCiMinimum());
        EXPECT_TRUE(p.SnowRedistribution());
        EXPECT_EQ(p.WindRegion(), "II");
        EXPECT_EQ(p.SnowRegion(), "2A");
    }
}

// A 3D building's frames: walls with the gable-wall flag in the end frames, the rafters once more
// with the purlins on them, the gable frames with their flag.
TEST_F(ClimInputTest, FrameDescriptionsOfABuilding) {
    Building(3);
    PurlinsByNumber(2, 2);
    SetText("FrameType", "Type 1");
    SetBool("FrontEqualsBack", true);
    for (const auto& [name, value] : {std::pair{"OFDim1", 1.0}, {"OFDim2", 3.0}, {"OFDim3", 2.0}, {"OFDim4", 2.0},
                                      {"OFBasement", 0.5}}) {
        SetDouble(name, value);
    }
    SetInt("OFNumberOfColumns1", 2);
    SetInt("OFNumberOfColumns2", 2);
    Generate(str3D);
    const host::FrameDescriptions frames = Generator().Frames();
    ASSERT_EQ(frames.Count(), 3);
    const clGeometry& bay = Bay();
    for (int32_t f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        const host::FrameDescription& d = frames.Frame(f + 1);
        auto find = [&](int32_t bar) {
            std::vector<const host::FrameElement*> found;
            for (int32_t i = 1; i <= d.Count(); ++i) {
                if (d.Element(i).Bar() == bar) found.push_back(&d.Element(i));
            }
            return found;
        };
        const auto column = find(bay.getElem(tableElemsL, 0, f));
        ASSERT_EQ(column.size(), 1u);
        EXPECT_EQ(column[0]->WallColumn(), f != 1);
        const auto rafter = find(bay.getElem(tableElemsRoofL, 0, f));
        ASSERT_EQ(rafter.size(), 2u);
        EXPECT_TRUE(rafter[0]->Purlins().empty());
        // The purlins of a frame run from it to the next one: the last frame has none.
        EXPECT_EQ(rafter[1]->Purlins().empty(), f == 2);
        bool gable = false;
        for (int32_t i = 1; i <= d.Count(); ++i) gable |= d.Element(i).Gable();
        EXPECT_EQ(gable, f != 1) << "gable frames stand in the end frames";
    }
}

// The generator's wind and snow cases join the code combinations one at a time.
TEST_F(ClimInputTest, WindAndSnowCasesInTheCombinations) {
    Generate();
    const host::CombinationParameters p = Cases().CodeCombinations().Parameters();
    for (int32_t nature : {2, 3}) {
        const host::CaseGroup group = p.Group(nature);
        ASSERT_EQ(group.EntryCount(), 2) << nature;
        EXPECT_EQ(group.Entry(2).flag, 1);
        EXPECT_EQ(core::SplitBlanks(group.Entry(2).cases).front(), "1");
        EXPECT_EQ(p.Relation(nature).Pairs(), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 2}}));
    }
}

// A roof level that its column line does not hold stops the walk down that line at the roof's
// height instead of running down to the foot.
TEST_F(ClimInputTest, RoofLevelMissingFromItsColumnLine) {
    SetBool("Wind", false, false);
    SetBool("Snow", false, false);
    Generate();
    clGeometry& bay = *ModGeometry::BayGeom(1);
    bay.colL.heightRoofR = 5.5;
    std::vector<int32_t> contour;
    for (const std::string& n : core::SplitBlanks(ModLoads::GetFrameContour(1))) contour.push_back(std::stoi(n));
    const std::vector<int32_t> expected{NodeAt({0, 0, 0}), NodeAt({0, 0, 6}), NodeAt({5, 0, RidgeZ(6, 5)}),
                                        NodeAt({10, 0, 6}), NodeAt({10, 0, 0})};
    EXPECT_EQ(contour, expected);
}

// A truss roof: over the upper chord from the left column top to the right one.
TEST_F(ClimInputTest, ContourOverATrussRoof) {
    TrussRoof(1, 4);
    Generate();
    const std::vector<int32_t> contour = Contour();
    ASSERT_GE(contour.size(), 5u);
    EXPECT_EQ(contour.front(), NodeAt({0, 0, 0}));
    EXPECT_EQ(contour[1], NodeAt({0, 0, 6}));
    EXPECT_EQ(contour[contour.size() - 2], NodeAt({10, 0, 6}));
    EXPECT_EQ(contour.back(), NodeAt({10, 0, 0}));
    EXPECT_NE(std::find(contour.begin(), contour.end(), NodeAt({5, 0, 6 + 1})), contour.end()) << "the truss top";
    for (size_t i = 1; i < contour.size(); ++i) EXPECT_NE(contour[i], contour[i - 1]);
    EXPECT_FALSE(Generator().Cases().empty());
}

// A Start run of a 3D building: the snow and the wind of the roof lie on its claddings, and the
// decisive-purlin search finds its purlin from them. The ridge stands 4 m from the left wall, so
// the left slope's purlins stand about 2 m apart and the right slope's about 3 m: the right
// slope's middle purlin (position 4) carries the widest band of snow, wider than the ridge
// purlin's two half bands (2.5 m).
TEST_F(ClimInputTest, TheRoofsSnowAndWindLieOnTheCladdingsAndDecideThePurlin) {
    Building(3);
    SetDouble("Length", 10, false);
    PurlinsByNumber(3, 3);
    SetBool("SymetricFrame", false);
    SetDouble("FrameHalfWidth", 4);
    Generate(str3D);
    const clGeometry& bay = Bay();
    const std::vector<int32_t> roof{bay.claddingPanels[0], bay.claddingPanels[1]};
    ASSERT_EQ(CasesNamed("Snow").size(), 1u);
    const host::LoadCase snow = CasesNamed("Snow")[0];
    std::vector<int32_t> loaded;  // one record per slope, the slopes' angles differ
    for (int32_t r = 1; r <= snow.RecordCount(); ++r) {
        EXPECT_EQ(snow.Record(r).Kind(), host::RecordKind::ContourLoad);
        for (int32_t n : snow.Record(r).Objects().Numbers()) loaded.push_back(n);
    }
    std::ranges::sort(loaded);
    EXPECT_EQ(loaded, roof);
    int32_t decisiveBay = 0;
    int32_t pos = 0;
    ASSERT_TRUE(ModGeometry::FindDecisivePurlin(decisiveBay, pos));
    EXPECT_EQ(decisiveBay, 1);
    EXPECT_EQ(pos, 4);
}
