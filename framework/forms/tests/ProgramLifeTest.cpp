#include "framework/forms/clRParamForm.h"
#include "framework/forms/modBays.h"
#include "framework/forms/modMain.h"
#include "framework/hostlink/tests/HostLinkFixture.h"

#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/UnitManager.h"
#include "platform/host/notes/NoteOutput.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/RecordingServices.h"
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A wizard's main dialog as the wizards make theirs: its creation registers it as MainForm and
// builds its parameter form; its Close button asks before losing changes; its end from the title
// bar ends the program without a question.
class TestDialog : public WizardDialog {
public:
    TestDialog() {
        form_ = ui::LoadDesign(std::string(ZORVAN_TEST_DATA_DIR) + "/wizard.xml");
        form_->On("UserForm_Terminate", [this](ui::EventArgs&) {
            if (closedByButton_) return;
            modMain::state().gClosing = true;
            modMain::EndApplication();
        });
        form_->On("UserForm_Initialize", [this](ui::EventArgs&) {
            modMain::state().MainForm = this;
            modBays::InitBays("Bay", &form_->Get<ui::ListBox>("ListBoxBays"), &form_->Get<ui::ComboBox>("ComboBoxBayID"));
            paramForm_.SetForm(form_.get());
            paramForm_.BuildParams();
        });
        form_->Initialize();
    }
    ui::Form& Form() override { return *form_; }
    clRParamForm& ParamForm() override { return paramForm_; }
    void BlinkDept() override { ++blinks; }

    int blinks = 0;

private:
    std::unique_ptr<ui::Form> form_;
    clRParamForm paramForm_;
    bool closedByButton_ = false;
};

class ProgramLifeTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        modMain::ResetState();
        preview = std::make_shared<host::RecordingNoteOutput>();
        previous = host::InstallNoteOutput(preview);
    }
    void TearDown() override {
        modMain::ResetState();
        modBays::ResetState();
        host::InstallNoteOutput(previous);
        HostLinkTest::TearDown();
    }

    TestDialog& Start() {
        EXPECT_TRUE(modMain::Main([] { return std::make_unique<TestDialog>(); }));
        return static_cast<TestDialog&>(*modMain::state().MainForm);
    }

    ui::RecordingServices desktop;
    std::shared_ptr<host::RecordingNoteOutput> preview;
    std::shared_ptr<host::NoteOutput> previous;
};

TEST_F(ProgramLifeTest, StartsShowsTheDialogAndEndsOnceWithTheHostHandedBack) {
    TestDialog& dialog = Start();
    EXPECT_TRUE(dialog.Form().Visible());
    EXPECT_TRUE(desktop.timer.IsRunning());
    EXPECT_TRUE(desktop.splash.shown);
    EXPECT_FALSE(modMain::HasEnded());
    desktop.timer.Tick();
    EXPECT_EQ(dialog.blinks, 1);

    app->SetUserControl(false);
    dialog.Form().Unload();  // closed from its title bar: no question
    EXPECT_TRUE(app->UserControl());
    EXPECT_TRUE(modMain::HasEnded());
    EXPECT_EQ(modMain::state().MainForm, nullptr);
    EXPECT_FALSE(desktop.timer.IsRunning());
    desktop.timer.Tick();
    EXPECT_EQ(dialog.blinks, 1);

    // A second end only hands the host back again.
    app->SetUserControl(false);
    modMain::EndApplication();
    EXPECT_TRUE(app->UserControl());
    EXPECT_EQ(modMain::state().endedTimer.get() != nullptr, true);
}

TEST_F(ProgramLifeTest, AFailedDialogCreationIsNamedOnceAndEndsTheProgram) {
    desktop.messageBox.answers = {ui::MessageResult::OK};
    app->SetUserControl(false);
    EXPECT_FALSE(modMain::Main([]() -> std::unique_ptr<WizardDialog> { throw core::IoError("store missing"); }));
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_EQ(desktop.messageBox.calls[0].text, "store missing");
    EXPECT_EQ(desktop.splash.closeCount, 1);
    EXPECT_TRUE(app->UserControl());
    EXPECT_TRUE(modMain::HasEnded());
    EXPECT_FALSE(desktop.timer.IsRunning());
}

TEST_F(ProgramLifeTest, EndingWithoutAHostSkipsTheHandBack) {
    host::RunningHost::Stop();
    desktop.messageBox.onUnscripted = nullptr;  // the store's warnings without the host's folders
    TestDialog& dialog = Start();
    dialog.Form().Unload();
    EXPECT_TRUE(modMain::HasEnded());
}

TEST_F(ProgramLifeTest, TheSwitchStartsTheOtherWizardOnceWithTheTemplateAsOneArgument) {
    TestDialog& dialog = Start();
    modMain::state().gLaunchProgram = "Kivra";
    modMain::state().gLaunchTemplate = "Hall 12 m";
    desktop.timer.Tick();
    ASSERT_EQ(desktop.programs.calls.size(), 1u);
    EXPECT_EQ(desktop.programs.calls[0].program, gKalvo().PathTo(host::ApplicationPreferences::kProgram) + "kivra");
    EXPECT_EQ(desktop.programs.calls[0].arguments, std::vector<std::string>{"Hall 12 m"});
    EXPECT_EQ(desktop.programs.calls[0].window, ui::ProgramWindow::MinimizedWithFocus);
    EXPECT_FALSE(dialog.Form().IsLoaded());
    EXPECT_TRUE(modMain::HasEnded());
    EXPECT_TRUE(desktop.messageBox.calls.empty());
}

TEST_F(ProgramLifeTest, ASwitchThatCannotStartIsReportedOnceAndTheProgramGoesOn) {
    struct Case {
        const char* program;
        bool startFails;
    };
    for (const Case c : {Case{"Calc", false}, Case{"zorvan", true}}) {
        SCOPED_TRACE(c.program);
        modMain::ResetState();
        desktop.programs.calls.clear();
        desktop.messageBox.calls.clear();
        if (c.startFails) desktop.programs.failure = "no such file";
        TestDialog& dialog = Start();
        modMain::state().gLaunchProgram = c.program;
        desktop.messageBox.answers = {ui::MessageResult::OK};
        desktop.timer.Tick();
        desktop.timer.Tick();
        EXPECT_EQ(desktop.messageBox.calls.size(), 1u);
        EXPECT_EQ(desktop.programs.calls.size(), c.startFails ? 1u : 0u);
        EXPECT_TRUE(modMain::state().gLaunchProgram.empty());
        EXPECT_TRUE(dialog.Form().IsLoaded());
        EXPECT_FALSE(modMain::HasEnded());
        EXPECT_EQ(dialog.blinks, 1);  // the second tick ran as usual
    }
}

TEST_F(ProgramLifeTest, WhileThePrintPreviewIsOpenTheDialogTakesNoInput) {
    TestDialog& dialog = Start();
    preview->previewOpen = true;
    desktop.timer.Tick();
    EXPECT_FALSE(dialog.Form().Enabled());
    desktop.timer.Tick();
    EXPECT_FALSE(dialog.Form().Enabled());
    preview->previewOpen = false;
    desktop.timer.Tick();
    EXPECT_TRUE(dialog.Form().Enabled());
    EXPECT_TRUE(dialog.Form().Visible());

    // Minimised, the dialog is hidden once the preview has closed.
    preview->previewOpen = true;
    desktop.timer.Tick();
    dialog.Form().SetWindowState(ui::WindowState::Minimized);
    preview->previewOpen = false;
    desktop.timer.Tick();
    EXPECT_TRUE(dialog.Form().Enabled());
    EXPECT_FALSE(dialog.Form().Visible());
}

TEST_F(ProgramLifeTest, ANewLengthUnitShowsTheSameLengthInTheNewUnit) {
    TestDialog& dialog = Start();
    clRParameter& height = *dialog.ParamForm().Params().Item("Height");
    height.SetUnit(UnitCode::Length);
    ui::Control& box = dialog.Form().Item("TextBoxHeight");

    // The first event after the start transfers even without a change of units.
    box.SetText("2.5");
    modMain::OnHostPreferencesChanged();
    EXPECT_DOUBLE_EQ(height.AsDouble(), 2.5);
    EXPECT_EQ(dialog.Form().Item("LabelUnits").Caption().substr(0, 4), " [m]");

    // Later events without a change leave the controls alone.
    box.SetText("7");
    modMain::OnHostPreferencesChanged();
    EXPECT_DOUBLE_EQ(height.AsDouble(), 2.5);

    box.SetText("3");
    app->Project().Preferences().Units().SetUnit(1, "cm", "", 1, false, 0.01);
    gKalvo().GetKalvoProjectPreferences();  // the link hears the project preferences' OK
    app->Project().Preferences().RaiseDialogOK();
    EXPECT_DOUBLE_EQ(height.AsDouble(), 3.0);
    EXPECT_DOUBLE_EQ(core::Val(box.Text()), 300.0);
    EXPECT_EQ(dialog.Form().Item("LabelUnits").Caption().substr(0, 5), " [cm]");
}

TEST_F(ProgramLifeTest, HelpFilesAreNamedByTheLanguageAndFallBackToEnglish) {
    const std::string help = gKalvo().PathTo(host::ApplicationPreferences::kHelp);
    EXPECT_EQ(modMain::HelpFileName(33), help + "tarnix033.chm");
    EXPECT_EQ(modMain::HelpFileName(1033), help + "tarnix1033.chm");
    EXPECT_EQ(modMain::HelpFileName(7), help + "tarnix007.chm");

    for (const auto& [language, shown] : {std::pair{33, "tarnix033.chm"}, {44, "tarnix044.chm"}, {49, "tarnix044.chm"}}) {
        app->Preferences().SetLanguage(1, language);
        modMain::ShowHelp();
        EXPECT_EQ(desktop.help.calls.back().helpFile, help + shown);
    }
}

// The run's windows as a stage progress reports them, with what the tick asks of them.
class WatchedProgress : public StageProgress {
public:
    bool progressOn = false, backToQVOn = false, backToQVVisible = false, qvOn = true;
    std::vector<std::string> log;
    bool IsProgressOn() const override { return progressOn; }
    bool IsBackToQVOn() const override { return backToQVOn; }
    bool IsBackToQVVisible() const override { return backToQVVisible; }
    bool IsQVOn() const override { return qvOn; }
    void ShowBackToQV() override { log.push_back("ShowBackToQV"); }
    void HideQV() override { log.push_back("HideQV"); }
    void ShowQV() override { log.push_back("ShowQV"); }
    void BackToQVEnsureVisible(bool forceAlign) override { log.push_back(forceAlign ? "Align now" : "Align"); }
    void Terminate() override { log.push_back("Terminate"); }
};

class WatchedWorkflow : public RunWorkflow {
public:
    std::unique_ptr<StageProgress> NewStageProgress() override {
        auto made = std::make_unique<WatchedProgress>();
        progress = made.get();
        return made;
    }
    WatchedProgress* progress = nullptr;
};

TEST_F(ProgramLifeTest, TheTickKeepsTheRunsWindowsInStepWithTheHost) {
    WatchedWorkflow workflow;
    SetWorkflow(&workflow);
    TestDialog& dialog = Start();
    WatchedProgress& progress = *workflow.progress;
    ui::Form& form = dialog.Form();

    // A minimised dialog is hidden and the back-to-host window stands in for it.
    form.SetWindowState(ui::WindowState::Minimized);
    desktop.timer.Tick();
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(progress.log, std::vector<std::string>{"ShowBackToQV"});
    EXPECT_EQ(dialog.blinks, 1);

    // While that window is on but off screen, it is aligned at once; the map does not blink.
    progress.log.clear();
    progress.backToQVOn = true;
    desktop.timer.Tick();
    progress.backToQVVisible = true;
    progress.qvOn = false;
    desktop.timer.Tick();
    EXPECT_EQ(progress.log, (std::vector<std::string>{"Align now", "ShowQV", "Align"}));
    EXPECT_EQ(dialog.blinks, 1);

    // The print preview hides the wizard's current window.
    progress.log.clear();
    progress.qvOn = true;
    preview->previewOpen = true;
    desktop.timer.Tick();
    EXPECT_EQ(progress.log, (std::vector<std::string>{"HideQV", "Align"}));

    // The end terminates the controller once.
    form.Unload();
    modMain::EndApplication();
    EXPECT_EQ(std::count(progress.log.begin(), progress.log.end(), "Terminate"), 1);
    SetWorkflow(nullptr);
}

}  // namespace
