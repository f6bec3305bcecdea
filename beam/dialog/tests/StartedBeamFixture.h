#pragma once

#include "beam/dialog/frmBeam.h"
#include "beam/generator/BeamServices.h"
#include "beam/generator/BeamWorkflow.h"
#include "beam/generator/GeometryBeam.h"
#include "framework/forms/RunWorkflow.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/frmTexts.h"
#include "framework/forms/modBays.h"
#include "framework/forms/modMain.h"
#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/params/WizardProgram.h"
#include "framework/workflow/ProgramWorkflow.h"
#include "framework/workflow/modCalculate.h"
#include "framework/workflow/tests/RunEndMessage.h"

#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/notes/NoteOutput.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/UserInput.h"
#include "platform/ui/RecordingServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The beam wizard as its program starts it: a fresh user folder, the embedded host, the beam's
// workflow and Main with frmBeam, on the shipped "__default" (two spans of 6 m).
class StartedBeamTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        // The host reads its language when it starts, as the program's does.
        if (language != 0) RestartHostIn(language);
        ResetBeam();
        SetRunningProgram(kBeamWizard);
        SetProgramArguments({});
        beam::InstallBeamWorkflow(*flow);
        SetWorkflow(flow);
        previousOutput = host::InstallNoteOutput(output);
        ASSERT_TRUE(modMain::Main([] { return std::make_unique<frmBeam>(); }));
        dialog = &modMain::state().MainForm->Form();
    }
    void TearDown() override {
        ResetBeam();
        SetWorkflow(nullptr);
        host::InstallNoteOutput(previousOutput);
        SetRunningProgram(kFrameWizard);
        HostLinkTest::TearDown();
    }
    static void ResetBeam() {
        modMain::ResetState();
        GeometryBeam::ResetState();
        beam::ResetGeneratorServices();
        modCalculate::ResetState();
        modBays::ResetState();
        frmTexts::Reset();
    }

    clRParamForm& ParamForm() const { return modMain::state().MainForm->ParamForm(); }
    std::string Param(const std::string& name) const {
        clRParameter* par = ParamForm().Params().Item(name);
        return par ? par->AsString() : "missing";
    }
    ui::Control& Item(const std::string& name) const { return dialog->Item(name); }
    // The user's way to a page: the tab of the main page, then the page button.
    void ShowPage(int mainPage, int button = -1) const {
        ui::UserInput::ChoosePage(dialog->Get<ui::MultiPage>("MultiPage1"), mainPage);
        if (button >= 0) ui::UserInput::Click(Item("cmdBtnPage" + std::to_string(button)));
    }
    // The user's click on a control of the page shown.
    void Press(const std::string& name) const { EXPECT_TRUE(ui::UserInput::Click(Item(name))) << name; }
    // The user's click on Start on the page shown, its end's message answered.
    void Start(const std::string& button = "commandbuttonCalculate") {
        AnsweringTheRunEnd(desktop.messageBox, [&] { Press(button); });
    }
    std::vector<std::string> OtherMessages() const { return MessagesBesidesTheRunEnd(desktop.messageBox); }
    // The starting beam's span 2 copied into a third span.
    void CopyTheSecondSpan() {
        ShowPage(1);
        dialog->Get<ui::ListBox>("ListBoxSpans").SetListIndex(1);
        Item("TextBoxNumberOfNewSpans").SetText("1");
        Press("CommandCopySpan");
        ASSERT_EQ(Param("SpanCount"), " 3");
    }

    ui::RecordingServices desktop;
    ProgramWorkflow workflow;
    // The host's interface language when not the default.
    int32_t language = 0;
    // The workflow the program installs; a test may give one of its own before SetUp.
    ProgramWorkflow* flow = &workflow;
    std::shared_ptr<host::RecordingNoteOutput> output = std::make_shared<host::RecordingNoteOutput>();
    std::shared_ptr<host::NoteOutput> previousOutput;
    ui::Form* dialog = nullptr;
};
