#pragma once

#include "frame/dialog/FrameWorkflow.h"
#include "frame/dialog/frmMain.h"
#include "frame/dialog/modMain.h"
#include "frame/dialog/modStages.h"
#include "frame/generator/GeneratorServices.h"
#include "frame/generator/ModGeometry.h"
#include "frame/loads/ModFrance.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/frmTexts.h"
#include "framework/forms/modBays.h"
#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/params/WizardProgram.h"
#include "framework/workflow/ProgramWorkflow.h"
#include "framework/workflow/modCalculate.h"
#include "framework/workflow/modDocumentation.h"
#include "framework/workflow/tests/RunEndMessage.h"

#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/notes/NoteOutput.h"
#include "platform/ui/Form.h"
#include "platform/ui/RecordingServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The frame wizard's program state as a new run of zorvan without arguments finds it.
inline void ResetFrameProgram() {
    modMain::ResetState();
    ModGeometry::ResetState();
    ModFrance::ResetState();
    modDocumentation::ResetState();  // the note language is read once a run
    frmTexts::Reset();                // and the string table translated once
    SetRunningProgram(kFrameWizard);
    SetProgramArguments({});
}

// The frame wizard as its user starts it: a fresh user folder, the embedded host, Main with the
// frame wizard's main dialog.
class StartedWizardTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        // The host reads its language when it starts, as the program's does.
        if (language != 0) RestartHostIn(language);
        ResetFrameProgram();
        previousOutput = host::InstallNoteOutput(output);
        ASSERT_TRUE(modMain::Main([] { return std::make_unique<frmMain>(); }));
        dialog = &modMain::state().MainForm->Form();
    }
    void TearDown() override {
        // Also the map's image, which went with the dialog.
        ResetFrameProgram();
        generator::ResetGeneratorServices();
        host::InstallNoteOutput(previousOutput);
        modBays::ResetState();
        HostLinkTest::TearDown();
    }

    clRParamForm& ParamForm() const { return modMain::state().MainForm->ParamForm(); }

    // A plane Start: the plane kinds chosen, no detailing.
    void ChoosePlaneKinds(bool frame, bool purlin, bool bracings, bool optimise, bool note) {
        dialog->Item("optionbuttonCalculations2D").SetValue(true);
        dialog->Item("checkboxFrameCalc").SetValue(frame);
        dialog->Item("checkboxPurlinCalc").SetValue(purlin);
        dialog->Item("checkboxBracingsCalc").SetValue(bracings);
        dialog->Item("checkboxOptimization").SetValue(optimise);
        dialog->Item("checkboxNote").SetValue(note);
        dialog->Item("checkboxDvex").SetValue(false);
    }
    // The Start button's handler, as the dialog runs it, its end's message answered.
    void Start() {
        AnsweringTheRunEnd(desktop.messageBox, [this] {
            ui::Control& start = dialog->Item("commandbuttonCalculate");
            ui::EventArgs args;
            (*dialog->FindHandler(start, ui::Event::Click))(args);
        });
    }
    std::vector<std::string> OtherMessages() const { return MessagesBesidesTheRunEnd(desktop.messageBox); }

    ui::RecordingServices desktop;
    // The host's interface language when not the default; a test sets it before SetUp.
    int32_t language = 0;
    std::shared_ptr<host::RecordingNoteOutput> output = std::make_shared<host::RecordingNoteOutput>();
    std::shared_ptr<host::NoteOutput> previousOutput;
    ui::Form* dialog = nullptr;
};

// The started frame wizard with the workflow and stages its program installs, so that a Start runs
// the whole road: generation, calculation, design, model file and note.
template <class Workflow = ProgramWorkflow>
class StartedWorkflowTest : public StartedWizardTest {
protected:
    void SetUp() override {
        modCalculate::ResetState();
        frmTexts::Reset();
        modStages::InstallFrameStages(workflow);
        InstallFrameWorkflow(workflow);
        SetWorkflow(&workflow);
        StartedWizardTest::SetUp();
    }
    void TearDown() override {
        StartedWizardTest::TearDown();
        SetWorkflow(nullptr);
        modCalculate::ResetState();
        frmTexts::Reset();
    }

    Workflow workflow;
};
