#pragma once

#include <cstdint>
#include <memory>
#include <string>

class ParametersCollection;
class clRParamForm;

namespace ui {
class Form;
}

// A dialog that takes the place of the back-to-host window at the end of a run (the
// post-processing dialog of a run of several models), reached only through these members.
class BackToQVDialog {
public:
    virtual ~BackToQVDialog() = default;
    virtual bool Visible() const = 0;
    // Its window, docked over the host like the back-to-host window.
    virtual ui::Form& Window() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Unload() = 0;
};

// The stage progress of a run as the start, end, tick and run drivers reach it: the progress
// window over the host, the small window that leads back to the wizard, and the wizard's current
// window. The workflow gives the real controller; this one shows no window and answers that none
// is on.
class StageProgress {
public:
    virtual ~StageProgress() = default;

    // The progress window goes up over the host; the main dialog is minimised and hidden.
    virtual void Show() {}
    // The progress window goes; the back-to-host window (or the dialog given to SetBackToQVEx)
    // is shown.
    virtual void Hide() {}
    // The run's windows step out of the way of the restored main dialog.
    virtual void Minimize() {}
    // Ends the controller and its windows.
    virtual void Terminate() {}

    virtual bool IsProgressOn() const { return false; }
    virtual bool IsBackToQVOn() const { return false; }
    virtual bool IsBackToQVVisible() const { return false; }
    virtual void ShowBackToQV() {}
    virtual void HideBackToQV() {}
    // The wizard's current window (the dialog, or the run's window standing in for it).
    virtual bool IsQVOn() const { return false; }
    virtual void ShowQV() {}
    virtual void HideQV() {}
    // Aligns the run's window with the host's main window when the host moved, or at once.
    virtual void BackToQVEnsureVisible(bool /*forceAlign*/) {}
    // From now on the dialog stands in for the back-to-host window, until HideBackToQV unloads it.
    virtual void SetBackToQVEx(std::shared_ptr<BackToQVDialog> /*Dlg*/) {}

    // The list of the run's stages: items in the order added, each with its id, the line shown
    // and the description shown while it is current. Ids may repeat.
    virtual int32_t nItems() const { return 0; }
    virtual void AddItem(int32_t /*ItemId*/, const std::string& /*ItemName*/, const std::string& /*ItemDsc*/) {}
    // The first item with that id becomes current; nothing when no item has it.
    virtual void SetCurSel(int32_t /*id*/) {}
    // The id of the current item's line.
    virtual int32_t GetCurSel() const { return 0; }
    // The position goes before the first item; nothing on screen changes.
    virtual void ProgressReset() {}
    virtual void ProgressAdvance() {}
    virtual void ProgressPos(int32_t /*Index*/) {}
    // Empties the list; the position stays, so that the next run's advances count on from it.
    virtual void Clear() {}
};

// The run steps that the calculation, note and template workflow carries out for the drivers:
// stage lists, calculation and design, notes, model files, design reports, detailing and the
// post-processing dialog. Until the workflow installs its parts every step does nothing, and the
// stage list of a Start run counts no kind.
class RunWorkflow {
public:
    virtual ~RunWorkflow() = default;

    // The program's one stage-progress controller, made at start-up.
    virtual std::unique_ptr<StageProgress> NewStageProgress() { return std::make_unique<StageProgress>(); }

    virtual void FillPreProcessStages(ParametersCollection&) {}
    // Lists the stages of every selected structure kind; answers how many kinds were listed.
    virtual int16_t FillCalculationStages(ParametersCollection&) { return 0; }
    // Moves the progress to the first item of a stage id.
    virtual void SelectStage(int32_t /*id*/) {}
    // Moves the progress one item on.
    virtual void AdvanceStage(int32_t /*id*/) {}

    // Calculates and designs the kind (a structure kind, 1 to 4) just generated.
    virtual void RunCalculationAndDesign(ParametersCollection&, int32_t /*kind*/) {}
    virtual void ComposeNote(ParametersCollection&) {}
    virtual void SaveKindModelFile(ParametersCollection&, int32_t /*kind*/) {}
    // Copies the design report to its numbered copy (0 frame, 1 purlin, 2 bracing model).
    virtual void KeepDesignReport(int16_t /*n*/) {}
    virtual void LaunchDetailing(ParametersCollection&, int32_t /*kind*/) {}
    virtual void OutputNote(ParametersCollection&) {}
    // At the end of a Start run: one message of how it went, each kind whose calculation failed
    // and each designed model's summary.
    virtual void ReportRunOutcome() {}
    // A new post-processing dialog, given to the stage progress so that it takes the place of the
    // back-to-host window at the end of a run of several models.
    virtual void InstallPostProcessing(StageProgress&) {}

    // The template dialogs, each modal over the host: open a template (of this wizard, or of the
    // other one, which the tick then switches to), save one, organize the template stores.
    virtual void ShowOpenTemplate(clRParamForm&) {}
    virtual void ShowSaveTemplate(clRParamForm&) {}
    virtual void ShowTemplateOrganizer() {}
};

// The workflow in use; SetWorkflow(nullptr) puts back the one that does nothing. Not owned.
RunWorkflow& Workflow();
void SetWorkflow(RunWorkflow* workflow);
