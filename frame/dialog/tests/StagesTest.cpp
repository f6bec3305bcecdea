#include "frame/dialog/modStages.h"

#include "framework/forms/frmTexts.h"
#include "framework/params/ParametersCollection.h"
#include "framework/params/modBays.h"
#include "framework/hostlink/StageId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ids = std::vector<int32_t>;

class FrameStagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        modBays::InitBays("Bay", nullptr, nullptr);
        frmTexts::Reset();
        Params.Add("BayCount").SetValue2(1);
        for (const char* name : {"Calculations3D", "FrameCalc", "PurlinCalc", "BracingsCalc", "Optimization", "Dvex"}) {
            Params.Add(name).SetValue1(false);
        }
    }
    void TearDown() override { modBays::ResetState(); }

    void Set(const char* name, bool value) { Params.Item(name)->SetValue1(value); }

    static Ids IdsOf(const std::vector<modStages::StageItem>& items) {
        Ids ids;
        for (const auto& item : items) ids.push_back(item.id);
        return ids;
    }

    ParametersCollection Params;
};

const std::string kGeometryDsc = "Geometry and attributes definition";
const std::string kPostDsc = "Saving files, creating drawings, documentation etc.";

TEST_F(FrameStagesTest, PreviewListsGeometryThenEachBaysDefinitionAndAttributes) {
    EXPECT_EQ(modStages::PreProcessStages(Params),
              (std::vector<modStages::StageItem>{{1000, "Geometry", kGeometryDsc},
                                                 {1101, "  - Definition", kGeometryDsc},
                                                 {1201, "  - Attributes", kGeometryDsc}}));
    Params.Item("BayCount")->SetValue2(3);
    const auto items = modStages::PreProcessStages(Params);
    EXPECT_EQ(IdsOf(items), (Ids{1000, 1101, 1102, 1103, 1201, 1202, 1203}));
    EXPECT_EQ(items[3].name, "  - Definition - Bay #3");
    EXPECT_EQ(items[4].name, "  - Attributes - Bay #1");
}

TEST_F(FrameStagesTest, StartListsABlockPerSelectedKindAndTheClosingStepsOfARunOfOneKind) {
    // One bay: the block of a kind is its heading, 1101, 1201, then the calculation steps.
    const Ids generation{1101, 1201};
    const Ids calculation{3000, 3001, 3000, 3002};
    const Ids optimisation{3003, 3000, 3002};
    const Ids closing{4001, 2000};
    const auto block = [&](int32_t heading, bool optimise) {
        Ids ids{heading};
        ids.insert(ids.end(), generation.begin(), generation.end());
        ids.insert(ids.end(), calculation.begin(), calculation.end());
        if (optimise) ids.insert(ids.end(), optimisation.begin(), optimisation.end());
        ids.insert(ids.end(), closing.begin(), closing.end());
        return ids;
    };
    const auto join = [](std::initializer_list<Ids> parts) {
        Ids ids;
        for (const Ids& part : parts) ids.insert(ids.end(), part.begin(), part.end());
        return ids;
    };
    struct Case {
        const char* what;
        bool is3D, frame, purlin, bracing, optimise, dvex;
        Ids ids;
        int16_t kinds;
    };
    const Case cases[] = {
        {"3D with the frame option", true, true, false, false, false, false, join({block(10100, false), {4000}}), 1},
        {"frame and purlin with Dvex", false, true, true, false, false, true, join({block(10200, false), block(10300, false)}), 2},
        {"optimisation", false, false, false, true, true, false, join({block(10400, true), {4000}}), 1},
        {"one kind with Dvex", false, false, true, false, false, true, join({block(10300, false), {2100, 4000}}), 1},
        {"three plane kinds", false, true, true, true, false, false,
         join({block(10200, false), block(10300, false), block(10400, false)}), 3},
        {"nothing selected", false, false, false, false, true, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set("Calculations3D", c.is3D);
        Set("FrameCalc", c.frame);
        Set("PurlinCalc", c.purlin);
        Set("BracingsCalc", c.bracing);
        Set("Optimization", c.optimise);
        Set("Dvex", c.dvex);
        int16_t kinds = -1;
        EXPECT_EQ(IdsOf(modStages::CalculationStages(Params, kinds)), c.ids);
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST_F(FrameStagesTest, StartItemsCarryTheirIndentedNamesAndDescriptions) {
    Params.Item("BayCount")->SetValue2(2);
    Set("FrameCalc", true);
    Set("Optimization", true);
    Set("Dvex", true);
    int16_t kinds = 0;
    const std::string calculations = "Calculations";
    EXPECT_EQ(modStages::CalculationStages(Params, kinds),
              (std::vector<modStages::StageItem>{{10200, "Frame 2D", "Frame 2D"},
                                                 {1101, "  - Definition - Bay #1", kGeometryDsc},
                                                 {1102, "  - Definition - Bay #2", kGeometryDsc},
                                                 {1201, "  - Attributes - Bay #1", kGeometryDsc},
                                                 {1202, "  - Attributes - Bay #2", kGeometryDsc},
                                                 {3000, "  - Calculations", calculations},
                                                 {3001, "    - Calculation model generation", calculations},
                                                 {3000, "    - Calculations", calculations},
                                                 {3002, "    - Sections verification", calculations},
                                                 {3003, "    - Sections replacement", calculations},
                                                 {3000, "    - Calculations", calculations},
                                                 {3002, "    - Sections verification", calculations},
                                                 {4001, "  - Documentation", kPostDsc},
                                                 {2000, "  - Postprocessing", kPostDsc},
                                                 {2100, "PostProcess", kPostDsc},
                                                 {4000, "Documentation", kPostDsc}}));
}

}  // namespace
