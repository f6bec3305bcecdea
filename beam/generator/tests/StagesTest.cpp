#include "BeamFixture.h"

#include "beam/generator/BeamStages.h"
#include "beam/generator/BeamWorkflow.h"
#include "framework/forms/frmTexts.h"
#include "framework/forms/modMain.h"
#include "framework/hostlink/StageId.h"
#include "framework/workflow/ProgramWorkflow.h"
#include "framework/workflow/clRNoteVariables.h"

#include <memory>
#include <string>
#include <vector>

using beam::modStages::StageItem;
using namespace StageId;
using Stages = std::vector<StageItem>;

using StagesTest = BeamTest;

TEST_F(StagesTest, PreviewAndStartLists) {
    const std::string geometry = "Geometry and attributes definition";
    const std::string post = "Saving files, creating drawings, documentation etc.";
    Set("SpanCount", "1");
    EXPECT_EQ(beam::modStages::PreProcessStages(Params()),
              (Stages{{PreProcess, "Geometry", geometry}, {PreGeometry + 1, "- Definition", geometry},
                      {PreAttributes + 1, "- Attributes", geometry}}));

    Set("SpanCount", "2");
    const Stages twoSpans{{PreProcess, "Geometry", geometry},
                          {PreGeometry + 1, "- Definition - Bay #1", geometry},
                          {PreGeometry + 2, "- Definition - Bay #2", geometry},
                          {PreAttributes + 1, "- Attributes - Bay #1", geometry},
                          {PreAttributes + 2, "- Attributes - Bay #2", geometry}};
    EXPECT_EQ(beam::modStages::PreProcessStages(Params()), twoSpans);

    Stages start = twoSpans;
    start.push_back({Calculations, "Calculations", "Calculations"});
    start.push_back({PostProcess, "Postprocessing", post});
    start.push_back({Documentation, "Documentation", post});
    EXPECT_EQ(beam::modStages::CalculationStages(Params()), start);

    Set("Dvex", "1");
    start.insert(start.end() - 1, {Detailing, "PostProcess", post});
    EXPECT_EQ(beam::modStages::CalculationStages(Params()), start);
}

// The program's stage progress as the beam's run moves it.
class RecordingProgress : public StageProgress {
public:
    void Clear() override { items.clear(); }
    void AddItem(int32_t id, const std::string&, const std::string&) override { items.push_back(id); }
    void SetCurSel(int32_t id) override { selected.push_back(id); }
    void ProgressAdvance() override { ++advanced; }
    std::vector<int32_t> items;
    std::vector<int32_t> selected;
    int advanced = 0;
};

class BeamWorkflowTest : public BeamTest {
protected:
    void SetUp() override {
        BeamTest::SetUp();
        frmTexts::Reset();
        auto owned = std::make_unique<RecordingProgress>();
        progress = owned.get();
        modMain::state().gStageProgress = std::move(owned);
        beam::InstallBeamWorkflow(workflow);
    }
    void TearDown() override {
        SetNoteItemEvaluator({});
        modMain::ResetState();
        frmTexts::Reset();
        BeamTest::TearDown();
    }
    ProgramWorkflow workflow;
    RecordingProgress* progress = nullptr;
};

// Preview and Start fill the beam's lists, the generator selects each span's steps in them, and the
// hand-over selects its own step and says that no detailing program is installed.
TEST_F(BeamWorkflowTest, TheRunFillsAndSelectsTheBeamStagesAndHandsOver) {
    workflow.FillPreProcessStages(Params());
    const std::vector<int32_t> preview{PreProcess, PreGeometry + 1, PreGeometry + 2, PreAttributes + 1, PreAttributes + 2};
    EXPECT_EQ(progress->items, preview);

    Set("Dvex", "1");
    EXPECT_EQ(workflow.FillCalculationStages(Params()), 1);
    std::vector<int32_t> start = preview;
    start.insert(start.end(), {Calculations, PostProcess, Detailing, Documentation});
    EXPECT_EQ(progress->items, start);

    Start();
    EXPECT_EQ(progress->selected, (std::vector<int32_t>{PreGeometry + 1, PreGeometry + 2, PreAttributes + 1, PreAttributes + 2}));
    progress->selected.clear();
    desktop.messageBox.answers = {ui::MessageResult::OK};
    workflow.LaunchDetailing(Params(), 0);
    EXPECT_EQ(progress->selected, std::vector<int32_t>{Detailing});
    EXPECT_EQ(progress->advanced, 0);
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_EQ(desktop.messageBox.calls[0].text, frmTexts::Caption("lblNoDetailingProgram"));
    EXPECT_TRUE(desktop.programs.calls.empty());
}
