/*
 * Checks the stage lists that modStages builds from the parameters: the geometry stages of a
 * preview and the stages of a full run. Each test sets the bay count and the option flags in the
 * fixture's collection, asks for a list and compares it in order, since the order of the items is
 * part of the result. Some checks compare ids alone, others also the indented names and the
 * descriptions.
 */
#include "frame/dialog/modStages.h"

#include "framework/forms/frmTexts.h"
#include "framework/params/ParametersCollection.h"
#include "framework/params/modBays.h"
#include "framework/hostlink/StageId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace StageId;
using Ids = std::vector<int32_t>;

// Each test begins with one bay and every option off, in a collection of its own; the bay state
// and the form texts live outside the fixture, so they are reset around it.
class FrameStagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        modBays::InitBays("Bay", nullptr, nullptr);
        // The expected names and descriptions are the English ones, so a translation left by an
        // earlier test must not remain.
        frmTexts::Reset();
        Params.Add("BayCount").SetValue2(1);
        for (const char* name : {"Calculations3D", "FrameCalc", "PurlinCalc", "BracingsCalc", "Optimization", "Dvex"}) {
            Params.Add(name).SetValue1(false);
        }
    }
    void TearDown() override { modBays::ResetState(); }

    // The name must be one that SetUp added, because the item found is used without a null check.
    void Set(const char* name, bool value) { Params.Item(name)->SetValue1(value); }

    // Keeps order and repeats, so a stage that occurs twice in a run is compared twice.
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
              (std::vector<modStages::StageItem>{{PreProcess, "Geometry", kGeometryDsc},
                                                 {PreGeometry + 1, "  - Definition", kGeometryDsc},
                                                 {PreAttributes + 1, "  - Attributes", kGeometryDsc}}));
    // Three bays give 1 + 3 + 3 = 7 items, with all definitions ahead of the first attributes:
    // index 3 is the definition of bay 3 and index 4 the attributes of bay 1. The bay suffix
    // appears only now; with a single bay the names go without it.
    Params.Item("BayCount")->SetValue2(3);
    const auto items = modStages::PreProcessStages(Params);
    EXPECT_EQ(IdsOf(items), (Ids{PreProcess, PreGeometry + 1, PreGeometry + 2, PreGeometry + 3, PreAttributes + 1, PreAttributes + 2,
                             PreAttributes + 3}));
    EXPECT_EQ(items[3].name, "  - Definition - Bay #3");
    EXPECT_EQ(items[4].name, "  - Attributes - Bay #1");
}

TEST_F(FrameStagesTest, StartListsABlockPerSelectedKindAndTheClosingStepsOfARunOfOneKind) {
    // One bay: the block of a kind is its heading, the bay's definition and attributes, then the
    // calculation steps.
    const Ids generation{PreGeometry + 1, PreAttributes + 1};
    // Calculations stands twice: first as the heading of the group, then as the step between model
    // generation and verification.
    const Ids calculation{Calculations, ModelGeneration, Calculations, SectionsVerification};
    const Ids optimisation{SectionsReplacement, Calculations, SectionsVerification};
    const Ids closing{KindDocumentation, PostProcess};
    // With one bay a block has 1 + 2 + 4 + 2 = 9 ids, or 12 with optimisation, whose three steps
    // go between the first verification and the closing steps.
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
    // The 3D flag turns the frame kind into Frame3D instead of adding a second kind, so kinds
    // stays 1. Documentation ends the list only for a single kind, preceded by Detailing under
    // Dvex; two kinds with Dvex get neither. Optimisation and Dvex alone select nothing.
    const Case cases[] = {
        {"3D with the frame option", true, true, false, false, false, false, join({block(Frame3D, false), {Documentation}}), 1},
        {"frame and purlin with Dvex", false, true, true, false, false, true, join({block(Frame2D, false), block(Purlin, false)}), 2},
        {"optimisation", false, false, false, true, true, false, join({block(Bracings, true), {Documentation}}), 1},
        {"one kind with Dvex", false, false, true, false, false, true, join({block(Purlin, false), {Detailing, Documentation}}), 1},
        {"three plane kinds", false, true, true, true, false, false,
         join({block(Frame2D, false), block(Purlin, false), block(Bracings, false)}), 3},
        {"nothing selected", false, false, false, false, true, true, {}, 0},
    };
    // The rows share one collection, so each row writes all six flags; otherwise a flag set by an
    // earlier row would carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set("Calculations3D", c.is3D);
        Set("FrameCalc", c.frame);
        Set("PurlinCalc", c.purlin);
        Set("BracingsCalc", c.bracing);
        Set("Optimization", c.optimise);
        Set("Dvex", c.dvex);
        // Starts at a value no row expects, so the 0 of the last row proves that the call wrote
        // it.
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
    // Leading spaces show the depth: none for the kind and the run's closing steps, two for a
    // stage, four for a calculation step. The name "PostProcess" belongs to the id Detailing,
    // while the id PostProcess reads "  - Postprocessing".
    EXPECT_EQ(modStages::CalculationStages(Params, kinds),
              (std::vector<modStages::StageItem>{{Frame2D, "Frame 2D", "Frame 2D"},
                                                 {PreGeometry + 1, "  - Definition - Bay #1", kGeometryDsc},
                                                 {PreGeometry + 2, "  - Definition - Bay #2", kGeometryDsc},
                                                 {PreAttributes + 1, "  - Attributes - Bay #1", kGeometryDsc},
                                                 {PreAttributes + 2, "  - Attributes - Bay #2", kGeometryDsc},
                                                 {Calculations, "  - Calculations", calculations},
                                                 {ModelGeneration, "    - Calculation model generation", calculations},
                                                 {Calculations, "    - Calculations", calculations},
                                                 {SectionsVerification, "    - Sections verification", calculations},
                                                 {SectionsReplacement, "    - Sections replacement", calculations},
                                                 {Calculations, "    - Calculations", calculations},
                                                 {SectionsVerification, "    - Sections verification", calculations},
                                                 {KindDocumentation, "  - Documentation", kPostDsc},
                                                 {PostProcess, "  - Postprocessing", kPostDsc},
                                                 {Detailing, "PostProcess", kPostDsc},
                                                 {Documentation, "Documentation", kPostDsc}}));
}

}  // namespace
