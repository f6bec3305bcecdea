#include "frame/dialog/PageSetup.h"
#include "frame/dialog/modMain.h"
#include "frame/dialog/modStages.h"
#include "frame/generator/GeneratorServices.h"
#include "frame/generator/ModGeometry.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/modBays.h"
#include "framework/hostlink/StageId.h"
#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/workflow/ProgramWorkflow.h"
#include "framework/workflow/clRStageProgress.h"

#include "platform/host/model/Codes.h"
#include "platform/host/model/ProjectPreferences.h"
#include "platform/host/notes/NoteOutput.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/RecordingServices.h"
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The controls the drivers read, in a dialog made as a wizard makes its main dialog.
class RunsDialog : public WizardDialog {
public:
    RunsDialog() : form_(ui::LoadDesign(std::string(ZORVAN_TEST_DATA_DIR) + "/runs.xml")) {
        modMain::state().MainForm = this;
        modBays::InitBays("Bay", &form_->Get<ui::ListBox>("ListBoxBays"), &form_->Get<ui::ComboBox>("ComboBoxBayID"));
        paramForm_.SetForm(form_.get());
        paramForm_.BuildParams();
        modMain::InstallDialogServices();
    }
    ui::Form& Form() override { return *form_; }
    clRParamForm& ParamForm() override { return paramForm_; }

private:
    std::unique_ptr<ui::Form> form_;
    clRParamForm paramForm_;
};

using Log = std::vector<std::string>;

class RecordingProgress : public StageProgress {
public:
    explicit RecordingProgress(Log& log) : log_(log) {}
    void Show() override { log_.push_back("Show"); }
    void Hide() override { log_.push_back("Hide"); }

private:
    Log& log_;
};

// The workflow's steps as the drivers call them, with the host project's codes and the kind the
// generator built when the calculation starts.
class RecordingWorkflow : public RunWorkflow {
public:
    std::unique_ptr<StageProgress> NewStageProgress() override { return std::make_unique<RecordingProgress>(log); }
    void FillPreProcessStages(ParametersCollection&) override { log.push_back("FillPreProcessStages"); }
    int16_t FillCalculationStages(ParametersCollection& params) override {
        log.push_back("FillCalculationStages");
        return modStages::FillCalculationStages(params);
    }
    void SelectStage(int32_t id) override { log.push_back("SelectStage " + std::to_string(id)); }
    void AdvanceStage(int32_t id) override { log.push_back("AdvanceStage " + std::to_string(id)); }
    void RunCalculationAndDesign(ParametersCollection&, int32_t) override {
        const host::ProjectPreferences& codes = host::RunningHost::Connect()->Project().Preferences();
        log.push_back("RunCalculationAndDesign kind " + std::to_string(ModGeometry::state().gStructType) + " " +
                      codes.CurrentCode(host::CodeKind::Design) + "/" + codes.CurrentCode(host::CodeKind::Combinations) + "/" +
                      codes.CurrentCode(host::CodeKind::SnowAndWind));
    }
    void ComposeNote(ParametersCollection&) override { log.push_back("ComposeNote"); }
    void SaveKindModelFile(ParametersCollection&, int32_t kind) override {
        log.push_back("SaveKindModelFile " + std::to_string(kind));
    }
    void KeepDesignReport(int16_t n) override { log.push_back("KeepDesignReport " + std::to_string(n)); }
    void LaunchDetailing(ParametersCollection&, int32_t kind) override {
        log.push_back("LaunchDetailing " + std::to_string(kind));
    }
    void OutputNote(ParametersCollection&) override { log.push_back("OutputNote"); }
    void InstallPostProcessing(StageProgress&) override { log.push_back("InstallPostProcessing"); }
    void ReportRunOutcome() override { log.push_back("ReportRunOutcome"); }

    Log log;
};

class RunsTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        modMain::ResetState();
        ModGeometry::ResetState();
        SetWorkflow(&workflow);
        previousOutput = host::InstallNoteOutput(output);
        OpenDialog();
    }
    // The program's main dialog made anew, the generator's Preview flag as it reads it in the log.
    void OpenDialog() {
        modMain::ResetState();
        ASSERT_TRUE(modMain::Main([] { return std::make_unique<RunsDialog>(); }));
        dialog = &modMain::state().MainForm->Form();
        generator::Services().previewOnly = [this] {
            workflow.log.push_back(modMain::state().gPreviewOnly ? "generate geometry" : "generate");
            return modMain::state().gPreviewOnly;
        };
        generator::Services().createSelfWeightCase = [this](bool) { workflow.log.push_back("new project"); };
        workflow.log.clear();
    }
    void TearDown() override {
        modMain::ResetState();
        SetWorkflow(nullptr);
        generator::ResetGeneratorServices();
        host::InstallNoteOutput(previousOutput);
        modBays::ResetState();
        HostLinkTest::TearDown();
    }

    void Select(bool is3D, bool frame, bool purlin, bool bracing) {
        dialog->Item("checkboxCalculations3D").SetValue(is3D);
        dialog->Item("checkboxFrameCalc").SetValue(frame);
        dialog->Item("checkboxPurlinCalc").SetValue(purlin);
        dialog->Item("checkboxBracingsCalc").SetValue(bracing);
        dialog->Item("textboxStandard").SetText("EC3 - French NAD");
        dialog->Item("textboxComb").SetText("CM66 Avril 2000");
        dialog->Item("textboxSnowWindCode").SetText("NV65 Mod. 99 / N84 Mod. 96");
    }
    // A log line of the stage progress.
    static std::string Stage(const char* step, int32_t id) { return std::string(step) + " " + std::to_string(id); }
    // The steps of one kind of a Start run.
    static Log KindSteps(int32_t stage, int32_t kind) {
        return {Stage("SelectStage", stage),
                "new project",
                Stage("AdvanceStage", StageId::Calculations),
                "RunCalculationAndDesign kind " + std::to_string(kind) + " EC3 - French NAD/CM66 Avril 2000/NV65 Mod. 99 / N84 Mod. 96",
                Stage("AdvanceStage", StageId::Documentation),
                "ComposeNote",
                Stage("AdvanceStage", StageId::PostProcess),
                "SaveKindModelFile " + std::to_string(kind)};
    }
    // The log without the generator's reads of the Preview flag and its advances bay by bay.
    Log Steps() const {
        static const std::set<std::string> kDriverAdvances{Stage("AdvanceStage", StageId::PostProcess),
                                                           Stage("AdvanceStage", StageId::Calculations),
                                                           Stage("AdvanceStage", StageId::Documentation)};
        Log steps;
        for (const std::string& line : workflow.log) {
            if (line.starts_with("generate")) continue;
            if (line.starts_with("AdvanceStage") && !kDriverAdvances.contains(line)) continue;
            steps.push_back(line);
        }
        return steps;
    }

    ui::RecordingServices desktop;
    RecordingWorkflow workflow;
    std::shared_ptr<host::RecordingNoteOutput> output = std::make_shared<host::RecordingNoteOutput>();
    std::shared_ptr<host::NoteOutput> previousOutput;
    ui::Form* dialog = nullptr;
};

TEST_F(RunsTest, PreviewGeneratesTheFirstSelectedKindAsGeometryOnly) {
    struct Case {
        bool is3D, frame, purlin, bracing;
        int32_t kind;
    };
    const Case cases[] = {{true, true, true, false, 1}, {false, true, false, true, 2}, {false, false, true, true, 3},
                          {false, false, false, true, 4}, {false, false, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        workflow.log.clear();
        Select(c.is3D, c.frame, c.purlin, c.bracing);
        output->previewOpen = true;
        app->SetInteractive(false);
        modMain::PreviewStructure();
        EXPECT_FALSE(output->previewOpen);
        EXPECT_EQ(Steps(), (Log{"FillPreProcessStages", "Show", Stage("SelectStage", StageId::PreProcess), "Hide"}));
        EXPECT_NE(std::find(workflow.log.begin(), workflow.log.end(), "generate geometry"), workflow.log.end());
        if (c.kind != 0) {
            EXPECT_EQ(ModGeometry::state().gStructType, c.kind);
        }
        EXPECT_FALSE(modMain::state().gPreviewOnly);
        EXPECT_TRUE(app->Interactive());
    }
}

TEST_F(RunsTest, StartRunsTheSelectedKindsInOrderEachInANewProjectWithTheCodes) {
    struct Case {
        bool is3D, frame, purlin, bracing;
    };
    for (const Case& c : {Case{true, true, true, true}, Case{false, true, false, true}, Case{false, true, true, true},
                          Case{false, false, true, false}, Case{false, false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.is3D) + std::to_string(c.frame) + std::to_string(c.purlin) + std::to_string(c.bracing));
        workflow.log.clear();
        Select(c.is3D, c.frame, c.purlin, c.bracing);
        output->previewOpen = true;
        modMain::RunCalculation();
        EXPECT_FALSE(output->previewOpen);

        Log expected{"FillCalculationStages"};
        int kinds = 0;
        Log runs;
        int32_t last = 0;
        const auto run = [&](int32_t stage, int32_t kind, int report) {
            for (const std::string& step : KindSteps(stage, kind)) runs.push_back(step);
            if (report >= 0) runs.push_back("KeepDesignReport " + std::to_string(report));
            ++kinds;
            last = kind;
        };
        if (c.is3D) {
            run(StageId::Frame3D, 1, -1);
        } else {
            if (c.frame) run(StageId::Frame2D, 2, 0);
            if (c.purlin) run(StageId::Purlin, 3, 1);
            if (c.bracing) run(StageId::Bracings, 4, 2);
        }
        if (kinds >= 2) expected.push_back("InstallPostProcessing");
        expected.push_back("Show");
        expected.insert(expected.end(), runs.begin(), runs.end());
        if (kinds == 1) expected.push_back("LaunchDetailing " + std::to_string(last));
        expected.push_back(Stage("SelectStage", StageId::Documentation));
        if (kinds == 1) expected.push_back("OutputNote");
        expected.push_back("Hide");
        expected.push_back("ReportRunOutcome");
        EXPECT_EQ(Steps(), expected);

        // With no kind, only the codes are written.
        const host::ProjectPreferences& codes = app->Project().Preferences();
        EXPECT_EQ(codes.CurrentCode(host::CodeKind::Design) + "/" + codes.CurrentCode(host::CodeKind::Combinations) + "/" +
                      codes.CurrentCode(host::CodeKind::SnowAndWind),
                  "EC3 - French NAD/CM66 Avril 2000/NV65 Mod. 99 / N84 Mod. 96");
    }
}

TEST_F(RunsTest, ARunThatFailsIsNamedOnceAndTheNextPreviewStartsClean) {
    generator::Services().previewOnly = [] () -> bool { throw core::HostError("the host refused the model"); };
    Select(false, true, false, false);
    desktop.messageBox.answers = {ui::MessageResult::OK};
    app->SetInteractive(false);
    modMain::PreviewStructure();
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_EQ(desktop.messageBox.calls[0].text, "the host refused the model");
    EXPECT_FALSE(modMain::state().gPreviewOnly);
    EXPECT_TRUE(app->Interactive());
    EXPECT_EQ(Steps().back(), "Hide");
}

TEST_F(RunsTest, TheGeneratorReadsTheDialogsLabelsAndRefreshesItsControls) {
    modMain::InstallDialogServices();
    dialog->Item("textboxFrameWidth").SetText("12");
    EXPECT_EQ(generator::DialogCaption("checkboxFrameCalc"), dialog->Item("checkboxFrameCalc").Caption());
    EXPECT_EQ(generator::DialogCaption("NoSuchLabel"), "");
    modMain::state().MainForm->ParamForm().Params().Item("FrameWidth")->SetValue4("20");
    generator::Services().refreshDialog();
    EXPECT_EQ(core::Val(dialog->Item("textboxFrameWidth").Text()), 20.0);
}

TEST_F(RunsTest, TheProfilesButtonsRefillTheProfileListsAfterTheSectionBrowser) {
    using Change = ui::RecordingWindows::OrderChange;
    using Order = std::vector<ui::RecordingWindows::OrderStep>;
    // The dialog comes in front, staying top-most, before the browser, and is made top-most again
    // once the lists are filled.
    const Order inFront{{dialog->hWnd(), Change::Top}};
    Order atBrowser, atFill;
    int fills = 0;
    PageSetup().FillProfileCombos = [&](clRParamForm&) {
        ++fills;
        atFill = desktop.windows.order;
    };
    desktop.modal.Queue("frmSectionBrowser", [&](ui::Form& browser) {
        atBrowser = desktop.windows.order;
        browser.Hide();
    });
    dialog->Item("textboxFrameWidth").SetText("18");
    desktop.windows.order.clear();
    modMain::EditProfilesDatabase();
    PageSetup().FillProfileCombos = nullptr;
    EXPECT_EQ(desktop.modal.shownForms, std::vector<std::string>{"frmSectionBrowser"});
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(atBrowser, inFront);
    EXPECT_EQ(atFill, inFront);
    EXPECT_EQ(desktop.windows.order, (Order{{dialog->hWnd(), Change::Top}, {dialog->hWnd(), Change::TopMost}}));
    // A refill that fails leaves the dialog top-most all the same.
    PageSetup().FillProfileCombos = [](clRParamForm&) { throw core::HostError("no sections"); };
    desktop.windows.order.clear();
    EXPECT_THROW(modMain::EditProfilesDatabase(), core::HostError);
    PageSetup().FillProfileCombos = nullptr;
    EXPECT_EQ(desktop.windows.order.back(), (ui::RecordingWindows::OrderStep{dialog->hWnd(), Change::TopMost}));
    EXPECT_EQ(modMain::state().MainForm->ParamForm().Params().Item("FrameWidth")->AsDouble(), 18.0);
    EXPECT_EQ(core::Val(dialog->Item("textboxFrameWidth").Text()), 18.0);
}

}  // namespace

namespace {

// The program's own workflow and stage progress: each advance of a Preview reaches the item whose
// id the generator names, and the back-to-host window stands in for the wizard afterwards.
TEST_F(RunsTest, ThePreviewsAdvancesMoveThroughItsStageList) {
    ProgramWorkflow program;
    modStages::InstallFrameStages(program);
    SetWorkflow(&program);
    modMain::state().gStageProgress = program.NewStageProgress();
    auto& progress = dynamic_cast<clRStageProgress&>(*modMain::state().gStageProgress);
    std::vector<int32_t> expected, reached;
    const auto advance = hostlink::Services().advanceStage;
    hostlink::Services().advanceStage = [&](int32_t id) {
        advance(id);
        expected.push_back(id);
        reached.push_back(progress.GetCurSel());
    };
    struct Case {
        const char* bays;
        std::vector<int32_t> advances;
    };
    // The dialog's frame has no bars: the attribute pass, and its advances, are left out.
    using StageId::PreGeometry;
    for (const Case& c : {Case{"1", {PreGeometry + 1}}, Case{"3", {PreGeometry + 1, PreGeometry + 2, PreGeometry + 3}}}) {
        SCOPED_TRACE(c.bays);
        expected.clear();
        reached.clear();
        modMain::state().MainForm->ParamForm().Params().Item("BayCount")->SetStringValue(c.bays);
        Select(false, true, false, false);
        modMain::PreviewStructure();
        EXPECT_EQ(expected, c.advances);
        EXPECT_EQ(reached, expected);
        EXPECT_TRUE(progress.IsBackToQVOn());
        EXPECT_EQ(progress.nItems(), 0);
        progress.HideBackToQV();
    }
    SetWorkflow(&workflow);
}

}  // namespace

// The store keeps the dialog's values between starts; a store that cannot (damaged on disk, a
// folder where the file should be, gone) never stops Preview or Start, which work from the
// dialog's values. The user is told once, in words that name the file, and a damaged file stays
// as it was for its repair.
TEST_F(RunsTest, AStoreThatCannotKeepTheValuesNeverStopsARun) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        size_t warnings;
    };
    const Case cases[] = {
        {"damaged", [](const fs::path& store) { std::ofstream(store, std::ios::trunc) << "<tables><table name="; }, 1},
        {"a folder in its place",
         [](const fs::path& store) {
             fs::remove(store);
             fs::create_directories(store / "inside");
         },
         1},
        // Made anew with what the dialog holds.
        {"gone", [](const fs::path& store) { fs::remove(store); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDialog();
        const fs::path store = modMain::state().MainForm->ParamForm().ParamDB().DbPath();
        ASSERT_FALSE(store.empty());
        c.spoil(store);
        const bool isFile = fs::is_regular_file(store);
        std::string before;
        if (isFile) std::getline(std::ifstream(store), before, '\0');

        desktop.messageBox.calls.clear();
        desktop.messageBox.answers = {ui::MessageResult::OK, ui::MessageResult::OK};
        Select(false, true, false, false);
        workflow.log.clear();
        app->SetInteractive(false);
        modMain::PreviewStructure();
        EXPECT_NE(std::find(workflow.log.begin(), workflow.log.end(), "generate geometry"), workflow.log.end());
        EXPECT_TRUE(app->Interactive());
        workflow.log.clear();
        modMain::RunCalculation();
        EXPECT_NE(std::find(workflow.log.begin(), workflow.log.end(), "SaveKindModelFile 2"), workflow.log.end());

        // One warning at most, naming the file; never the run's failure.
        ASSERT_EQ(desktop.messageBox.calls.size(), c.warnings);
        for (const auto& call : desktop.messageBox.calls) {
            EXPECT_NE(call.text.find(store.string()), std::string::npos) << call.text;
            EXPECT_EQ(call.icon, ui::MessageIcon::Warning);
        }
        if (isFile) {
            std::string after;
            std::getline(std::ifstream(store), after, '\0');
            EXPECT_EQ(after, before);
        }
        fs::remove_all(store);
    }
}
