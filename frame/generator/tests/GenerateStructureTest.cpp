#include "GeneratorFixture.h"

#include "framework/hostlink/StageId.h"

#include <algorithm>

// The generation driver: the kind built, the frames, Preview against a full run, the hooks of the
// loads and design data, and a host project that cannot be prepared.

class GenerateStructureTest : public GeneratorTest {
protected:
    // Records the hooks of the loads and design data, and the stages, in the order they run.
    void RecordServices() {
        generator::GeneratorServices& services = generator::Services();
        // The bay a hook is given; the collection's current bay is that bay's too.
        auto bay = [](const clGeometry& geom, const ParametersCollection& params) {
            std::string text = " " + std::to_string(geom.bayNo);
            if (params.mBay != geom.bayNo) text += " (current bay " + std::to_string(params.mBay) + ")";
            return text;
        };
        services.createSelfWeightCase = [this](bool) { calls.push_back("self weight"); };
        services.genBayLoads = [this, bay](clGeometry& geom, ParametersCollection& params, TypeOfStructure, bool) {
            std::string name = "Live";
            ModGeometry::AppendBayNo(name, geom.bayNo);
            calls.push_back("loads" + bay(geom, params) + " " + name);
            return true;
        };
        services.setDesignCodes = [this, bay](clGeometry& geom, ParametersCollection& params, bool) {
            calls.push_back("codes" + bay(geom, params));
            return true;
        };
        services.assignDesignGroups = [this, bay](clGeometry& geom, ParametersCollection& params, bool,
                                                  TypeOfStructure) {
            calls.push_back("groups" + bay(geom, params));
            return true;
        };
        services.createClimLoads = [this](ParametersCollection&, bool, int16_t bays) {
            calls.push_back("snow and wind " + std::to_string(bays));
            return true;
        };
        services.createDimGroups = [this](ParametersCollection&) { calls.push_back("design groups"); };
        services.createCodeCombinations = [this](ParametersCollection&) { calls.push_back("combinations"); };
        hostlink::Services().advanceStage = [this](int32_t id) { calls.push_back(Stage(id)); };
    }
    static std::string Stage(int32_t id) { return "stage " + std::to_string(id); }

    std::vector<std::string> calls;
};

TEST_F(GenerateStructureTest, TheKindBuiltAndItsFrames) {
    struct Case {
        TypeOfStructure kind;
        bool calculations3D;
        int16_t frames;
        bool is3D;
        TypeOfStructure built;
        int16_t frameCount;
    };
    const Case cases[] = {
        {str3D, false, 3, false, str2DFrame, 1},  // without 3D calculations a plane frame
        {str3D, true, 3, true, str3D, 3},
        {str2DFrame, true, 3, false, str2DFrame, 1},
        {str2DPurling, false, 0, true, str2DPurling, 1},  // the sub-models are cut out of a 3D building
        {str2DBracing, false, -2, true, str2DBracing, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetBool("Calculations3D", c.calculations3D, false);
        SetInt("NumberOfFrames", c.frames, false);
        Generate(c.kind);
        const ModGeometry::State& s = ModGeometry::state();
        EXPECT_EQ(s.gIs3D, c.is3D);
        EXPECT_EQ(s.gStructType, c.built);
        EXPECT_EQ(s.gFrameCount, c.frameCount);
        EXPECT_EQ(app->Project().Type(), c.is3D ? host::ProjectType::Frame3D : host::ProjectType::PlaneFrame);
        EXPECT_EQ(BarCount(), 4 * c.frameCount);
    }
}

// Three frames 5 apart: the end frames have no slab beam and no cantilever, but their columns have
// the node at the slab level; every frame's feet get the supports.
TEST_F(GenerateStructureTest, FramesAlongTheBuilding) {
    SetBool("Calculations3D", true, false);
    SetInt("NumberOfFrames", 3, false);
    SetBool("Slab", true);
    SetBool("Cantilever", true);
    Generate(str3D);

    EXPECT_EQ(BarCount(), 3 * 6 + 1 + 2);
    for (const double y : {0.0, 5.0, 10.0}) {
        SCOPED_TRACE(y);
        const bool middle = y == 5.0;
        EXPECT_EQ(SectionFromTo({0, y, 0}, {0, y, 3.5}), "HEA 200");
        EXPECT_EQ(SectionFromTo({0, y, 3.5}, {0, y, 6}), "HEA 200");
        EXPECT_EQ(SectionFromTo({5, y, RidgeZ(6, 5)}, {10, y, 6}), "IPE 300");
        EXPECT_EQ(BarFromTo({0, y, 3.5}, {10, y, 3.5}) > 0, middle);
        EXPECT_EQ(BarFromTo({0, y, 4}, {0.5, y, 4}) > 0, middle);
        EXPECT_EQ(SupportAt({0, y, 0}), "Fixed");
        EXPECT_EQ(SupportAt({10, y, 0}), "Fixed");
    }
    const clGeometry& bay = *ModGeometry::BayGeom(1);
    EXPECT_EQ(bay.getElem(tableElemsL, 1, 2), BarFromTo({0, 10, 3.5}, {0, 10, 6}));
    EXPECT_EQ(bay.getMaxElem(tableElemsPurlins), -1);  // no purlins asked for
    EXPECT_EQ(bay.getElem(tableElemsBracingWall, 0, 0), 0);  // nor bracing
}

TEST_F(GenerateStructureTest, AFullRunMakesTheLoadsAndDesignDataBayByBay) {
    SetInt("BayCount", 2, false);
    Params.mBay = 2;
    RecordServices();
    Generate();
    using namespace StageId;
    EXPECT_EQ(calls, (std::vector<std::string>{"self weight", Stage(PreGeometry + 1), Stage(PreGeometry + 2),
                                               Stage(PreAttributes + 1), "loads 1 Live N1", "codes 1", "groups 1",
                                               Stage(PreAttributes + 2), "loads 2 Live N2", "codes 2", "groups 2",
                                               "snow and wind 2", "design groups", "combinations"}));
    EXPECT_EQ(Params.mBay, 2);  // the caller's current bay is back
}

// Preview writes the geometry and the supports only, into the open project, numbered afresh.
TEST_F(GenerateStructureTest, PreviewWritesTheGeometryOnly) {
    RecordServices();
    generator::Services().previewOnly = [] { return true; };
    Generate();
    Generate();
    const std::string geometry = Stage(StageId::PreGeometry + 1);
    const std::string attributes = Stage(StageId::PreAttributes + 1);
    EXPECT_EQ(calls, (std::vector<std::string>{geometry, attributes, geometry, attributes}));
    EXPECT_EQ(NodeCount(), 5);
    EXPECT_EQ(BarFromTo({0, 0, 0}, {0, 0, 6}), 1);
    EXPECT_EQ(SupportAt({0, 0, 0}), "Fixed");
}

TEST_F(GenerateStructureTest, OneBayNamesItsCasesWithoutABayNumber) {
    RecordServices();
    Generate();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "loads 1 Live"), calls.end());
}

// Nothing was built (no column height): no attribute pass, but the finishing steps run.
TEST_F(GenerateStructureTest, WithoutBarsTheAttributePassIsSkipped) {
    SetDouble("LeftColumnHeight", 0);
    RecordServices();
    Generate();
    EXPECT_EQ(BarCount(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"self weight", Stage(StageId::PreGeometry + 1), "snow and wind 1",
                                               "design groups", "combinations"}));
}

// Without a host project nothing is made: the bays of the last run and the caller's current bay
// stay; only the run's own state starts afresh.
TEST_F(GenerateStructureTest, AProjectThatCannotBePreparedEndsTheRun) {
    Generate();
    const clGeometry* lastRun = ModGeometry::BayGeom(1);
    ModGeometry::state().gMemberGroupNo = 1234;

    rMain::ResetState();  // a new run, with the host hidden: the link stays closed
    app->SetVisible(false);
    Params.mBay = 3;
    RecordServices();
    Generate();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ModGeometry::BayGeom(1), lastRun);
    EXPECT_EQ(Params.mBay, 3);
    EXPECT_EQ(ModGeometry::state().gMemberGroupNo, 1000);
}

// The bar-to-design-member map holds any bar number, and every run starts it empty.
TEST_F(GenerateStructureTest, TheDesignMemberMapHoldsAnyBarNumber) {
    ModGeometry::ElemMap& map = ModGeometry::state().gElemMap;
    map.Set(50000, 1007);
    map.Set(-1, 1);
    EXPECT_EQ(map[50000], 1007);
    EXPECT_EQ(map[49999], 0);
    EXPECT_EQ(map[-1], 0);
    EXPECT_EQ(map[70000], 0);
    Generate();
    EXPECT_EQ(map[50000], 0);
}

// Fewer than one bay builds nothing and answers no bay object.
TEST_F(GenerateStructureTest, NoBays) {
    SetInt("BayCount", -1, false);
    Generate();
    EXPECT_EQ(NodeCount(), 0);
    EXPECT_EQ(ModGeometry::state().gBayCount, 0);
    EXPECT_EQ(ModGeometry::BayGeom(1), nullptr);
}
