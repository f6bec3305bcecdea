/*
 * Drives the main dialog through simulated clicks, edits and window changes, then checks what
 * reaches the model, the store on disk, the message box and the help service. The started fixture
 * has the dialog running before a test body begins. Dialog state, the relations' form pointer and
 * the workflow pointer live outside the fixture object, so the test that installs its own workflow
 * resets the dialog before and after it.
 */
#include "frame/dialog/tests/StartedWizardFixture.h"
#include "frame/dialog/CtrlRelations.h"
#include "frame/dialog/frmMain.h"
#include "frame/dialog/modMain.h"
#include "frame/generator/GeneratorServices.h"
#include "frame/generator/ModGeometry.h"
#include "frame/loads/ModFrance.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/modBays.h"
#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/params/WizardProgram.h"

#include "platform/core/NumberText.h"
#include "platform/db/Database.h"
#include "platform/host/notes/NoteOutput.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/RecordingServices.h"
#include "platform/ui/UserInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

class MainDialogLifeTest : public StartedWizardTest {
protected:
    void Click(const char* name) const { ui::UserInput::Click(dialog->Item(name)); }
    // Reads the file afresh at each call, so the answer reflects what has been written to disk and
    // not what the dialog holds in memory.
    bool StoreHoldsLast() const {
        db::Database store;
        store.Load((home.User() / "files" / "Zorvan.xml").string());
        return store.FindTable("__last") != nullptr;
    }
};

TEST_F(MainDialogLifeTest, PreviewPutsTheDefaultBuildingInTheHost) {
    EXPECT_TRUE(dialog->Visible());
    EXPECT_EQ(Model().Bars().Count(), 0);
    // Left empty until the hook runs: a hook that is never called fails the later comparison with
    // true, just as a wrong order does.
    std::optional<bool> lastWrittenFirst;
    generator::Services().previewOnly = [&] {
        // Only the first call counts, because later ones may come when bars already exist. At that
        // moment the __last table must be on disk and the model still empty, which proves that
        // saving comes before building.
        if (!lastWrittenFirst) lastWrittenFirst = StoreHoldsLast() && Model().Bars().Count() == 0;
        return modMain::state().gPreviewOnly;
    };
    Click("CommandButtonApply");
    EXPECT_EQ(lastWrittenFirst, true);
    EXPECT_TRUE(desktop.messageBox.calls.empty());

    // Six frames 6 m apart, each with its columns at x = 0 and 20 m, 6 m high, and the ridge at mid-span.
    std::set<double> frames;
    int columns = 0;
    int ridges = 0;
    for (const int32_t number : Numbers(host::SelectionKind::Bars)) {
        const host::Bar bar = Model().Bars().Get(number);
        const host::Node a = bar.StartNode();
        const host::Node b = bar.EndNode();
        if (a.Y() != b.Y()) continue;  // purlins, longitudinal beams and bracing run along the building
        frames.insert(a.Y());
        const bool vertical = a.X() == b.X();
        // Exact comparison suits the whole-metre column coordinates; six frames with two columns
        // each give 12.
        if (vertical && (a.X() == 0 || a.X() == 20) && std::min(a.Z(), b.Z()) == 0 && std::max(a.Z(), b.Z()) == 6) ++columns;
        for (const host::Node& end : {a, b}) {
            // The rise is half the span times tan 10°: 10 × 0.176327 = 1.76327 m above the 6 m
            // eaves. It is a computed height, hence the tolerance. Both ends of a bar are tested,
            // so two rafters meeting at the ridge count twice per frame, 12 in all; further bars
            // ending there may raise the count.
            if (std::abs(end.X() - 10) < 1e-9 && std::abs(end.Z() - (6 + 1.7632698070846498)) < 1e-6) ++ridges;
        }
    }
    EXPECT_EQ(frames, (std::set<double>{0, 6, 12, 18, 24, 30}));
    EXPECT_EQ(columns, 12);
    EXPECT_GE(ridges, 12);
    EXPECT_TRUE(app->Interactive());
}

// The Snow & Wind page's pressure box follows the department chosen, not the text of the starting
// template (cfr099.xml, Winds, Normal times Ks_normal on the starting normal site): Charente zone 1,
// 50 daN/m²; Bouches-du-Rhône zone 3, 75 daN/m²; Paris zone 2, 60 daN/m². Start reads the box.
TEST_F(MainDialogLifeTest, TheWindPressureFollowsThePlaceChosen) {
    ui::Control& pressureBox = dialog->Item("textboxManualWindPressure");
    auto& places = dialog->Get<ui::ComboBox>("comboboxPlace");
    for (const auto& [place, pressure] : {std::pair{"16 Charente", 500.0}, {"13 Bouches-du-Rhône", 750.0}, {"75 Paris", 600.0}}) {
        SCOPED_TRACE(place);
        int32_t row = 0;
        while (row < places.ListCount() && places.List(row) != place) ++row;
        // An unknown place leaves row equal to ListCount; stopping here keeps that index from
        // being selected.
        ASSERT_LT(row, places.ListCount());
        places.SetListIndex(row);
        ASSERT_EQ(dialog->Item("comboboxCanton").Text(), "All cantons");
        // The box shows thousandths of the parameter's unit: 500 for Charente reads 0.5 here, and
        // is 500 again once ControlsToParams has copied the box into the parameters.
        EXPECT_EQ(core::ParseNumber(pressureBox.Text()), pressure / 1000);
        ParamForm().ControlsToParams();
        EXPECT_DOUBLE_EQ(ParamForm().Params().Item("ManualWindPressure")->AsDouble(), pressure);
    }
}

TEST_F(MainDialogLifeTest, CloseWithUnsavedChangesAsksAndNoKeepsTheDialog) {
    ui::UserInput::EditText(dialog->Item("textboxTitle"), "Hall B");
    desktop.messageBox.answers = {ui::MessageResult::No};
    Click("CommandButtonClose");
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_EQ(desktop.messageBox.calls[0].text, "Current template not saved. Do you want to lose changes?");
    EXPECT_EQ(desktop.messageBox.calls[0].buttons, ui::MessageButtons::YesNo);
    EXPECT_TRUE(dialog->IsLoaded());

    // Closing the host's window takes the same path.
    desktop.messageBox.answers = {ui::MessageResult::No, ui::MessageResult::Yes};
    // The first queued answer, No, refuses the close and the dialog stays loaded; the second, Yes,
    // is used up by the next attempt.
    EXPECT_FALSE(modMain::CloseFromHostWindow());
    EXPECT_TRUE(dialog->IsLoaded());
    // Switched off beforehand so that finding it on after the close shows that closing handed
    // control back to the user.
    app->SetUserControl(false);
    EXPECT_TRUE(modMain::CloseFromHostWindow());
    EXPECT_FALSE(dialog->IsLoaded());
    EXPECT_TRUE(app->UserControl());
    EXPECT_EQ(desktop.messageBox.calls.size(), 3u);
}

// The same unsaved edit makes the Close button ask; here the program ends without a question.
TEST_F(MainDialogLifeTest, ClosingTheWindowFromItsTitleBarAsksNothing) {
    ui::UserInput::EditText(dialog->Item("textboxTitle"), "Hall B");
    ui::UserInput::CloseWindow(*dialog);
    EXPECT_TRUE(desktop.messageBox.calls.empty());
    EXPECT_TRUE(modMain::HasEnded());
}

TEST_F(MainDialogLifeTest, StartBuildsTheModelAndShowsTheDialogAgain) {
    // The Start button lies on the Calculations page: its handler runs as its click would.
    ui::Control& start = dialog->Item("commandbuttonCalculate");
    ui::EventArgs args;
    (*dialog->FindHandler(start, ui::Event::Click))(args);
    EXPECT_GT(Model().Bars().Count(), 0);
    // Tells a full run from the Apply preview, which also puts bars in the model.
    EXPECT_FALSE(modMain::state().gPreviewOnly);
    EXPECT_TRUE(dialog->Visible());
    EXPECT_TRUE(app->Interactive());
    EXPECT_TRUE(desktop.messageBox.calls.empty());
}

TEST_F(MainDialogLifeTest, TheRelationsForgetTheParametersOfADialogThatIsGone) {
    EXPECT_EQ(modCtrlRelations::gRelationsParamForm(), &ParamForm());
    modMain::ResetState();
    EXPECT_EQ(modCtrlRelations::gRelationsParamForm(), nullptr);
    // There is no expectation to check: the call passes by returning, with neither a parameter
    // form nor an argument to work on.
    modCtrlRelations::ApplyFramesRelation(nullptr);
}

TEST_F(MainDialogLifeTest, HelpOpensThePageOfTheHostsLanguage) {
    Click("commandbuttonHelp");
    ASSERT_EQ(desktop.help.calls.size(), 1u);
    const int32_t language = app->Preferences().Language(1);
    // Language 33 has its own page and every other value falls back to 44.
    EXPECT_EQ(desktop.help.calls[0].helpFile, modMain::HelpFileName(language == 33 ? 33 : 44));
}

TEST_F(MainDialogLifeTest, RestoringTheDialogDuringARunPutsTheRunsWindowsAway) {
    struct Progress : StageProgress {
        bool backToQVOn = true;
        std::vector<std::string> log;
        bool IsBackToQVOn() const override { return backToQVOn; }
        void HideBackToQV() override { log.push_back("HideBackToQV"); }
        void Minimize() override { log.push_back("Minimize"); }
    };
    struct Workflow : RunWorkflow {
        Progress* progress = nullptr;
        std::unique_ptr<StageProgress> NewStageProgress() override {
            auto made = std::make_unique<Progress>();
            // Ownership goes to the caller with the return; this raw pointer only lets the test
            // read the log while the dialog state is alive.
            progress = made.get();
            return made;
        }
    } workflow;
    // The fixture's dialog goes first, so that Main builds a new one with the workflow already in
    // place.
    modMain::ResetState();
    SetWorkflow(&workflow);
    ASSERT_TRUE(modMain::Main([] { return std::make_unique<frmMain>(); }));
    ui::Form& form = modMain::state().MainForm->Form();
    form.SetWindowState(ui::WindowState::Minimized);
    // Minimizing alone must leave the run's windows untouched; only the change back to Normal may
    // log, in the order expected below.
    EXPECT_TRUE(workflow.progress->log.empty());
    ui::UserInput::SetWindowState(form, ui::WindowState::Normal);
    EXPECT_EQ(workflow.progress->log, (std::vector<std::string>{"HideBackToQV", "Minimize"}));
    // The workflow is a local of this test, so the dialog state is dropped first and the pointer
    // cleared before the object goes out of scope.
    modMain::ResetState();
    SetWorkflow(nullptr);
}

}  // namespace
