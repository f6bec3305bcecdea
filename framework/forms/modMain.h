#pragma once

#include "framework/forms/RunWorkflow.h"
#include "framework/forms/WizardDialog.h"
#include "framework/forms/clRSplash.h"
#include "framework/forms/clRTimer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ui {
class FormObserver;
}

// The life of a wizard program, the same in both wizards, each on its own main dialog: the start
// procedure, the end of the program, the application tick that keeps the wizard in step with the
// host, and the reaction to a change of the host's display units.
namespace modMain {

struct State {
    // The running main dialog; set by the dialog's creation, cleared by EndApplication.
    WizardDialog* MainForm = nullptr;
    std::unique_ptr<StageProgress> gStageProgress;
    // The string table exists (made by Main, ended by EndApplication).
    bool gTexts = false;
    bool gClosing = false;
    // True only while a Preview generates its model: the run writes geometry only.
    bool gPreviewOnly = false;
    std::unique_ptr<clRSplash> gSplash;
    // A pending switch to the other wizard: its name ("Zorvan", "Kivra") and the template to open.
    std::string gLaunchProgram;
    std::string gLaunchTemplate;
    std::unique_ptr<clRTimer> gTimer;
    // The program's help file, set by the main dialog's creation, and the base of its name
    // ("tarnix" in the frame wizard, "tarnixbeam" in the beam wizard).
    std::string helpFile;
    std::string helpBase = "tarnix";
    // Makes the desktop's view of a main dialog once its handlers are bound, before its creation
    // runs (so that it has a window to dock); none in headless runs.
    std::function<void(ui::Form&)> makeView;
    // Makes the desktop's view of a window that ends before the program does (the post-processing
    // dialog of a run): the window's owner keeps the view and ends it before the window; none in
    // headless runs.
    std::function<std::unique_ptr<ui::FormObserver>(ui::Form&)> makeOwnedView;

    // The main dialog made by Main, kept until the program ends.
    std::unique_ptr<WizardDialog> dialog;
    // Objects ended while one of their own events may still run; destroyed with the state.
    std::unique_ptr<clRTimer> endedTimer;
    std::unique_ptr<StageProgress> endedProgress;
};
State& state();
// A new program run: every object released, every flag cleared.
void ResetState();

// Starts the program: the splash, the file services, the stage progress, the string table, the
// tick, then the main dialog that makeDialog creates (its creation runs its set-up and sets
// MainForm), shown modeless. A failure while the dialog is created is shown in one message, closes
// the splash and ends the program's objects; Main then answers false.
bool Main(const std::function<std::unique_ptr<WizardDialog>()>& makeDialog);

// Hands the host back to its user (when there is a host) and, the first time, ends the program's
// objects: the string table, MainForm, the tick, the file dialogs' owner, the note variables and
// the stage progress.
void EndApplication();
// The program has started and its main dialog has been unloaded since.
bool HasEnded();
// The user closes the host's main window: the main dialog's Close button is clicked for them, with
// its question. Answers whether the program has ended (the host window may close).
bool CloseFromHostWindow();

// The application tick (every 500 ms); any error ends this tick quietly.
void CheckHostState();

// The host's application or project preferences were closed with OK: when the host's display
// units changed, the dialog's values move through the parameters into the new units.
void OnHostPreferencesChanged();

// The option value handed to the section browser and the icon picker.
int32_t DefaultDialogFlags();

// The help file of an interface language: host folder 6, the help base of the state, the language
// in three digits at least, ".chm" (33 gives tarnix033.chm, 1033 tarnix1033.chm).
std::string HelpFileName(int32_t language);
// The help file of the host's interface language.
std::string HostHelpFile();
// Opens the program's help at its first page: the page of its language, or the English one when
// that language has none.
void ShowHelp();

// The other wizard's executable for a name the template store names as a template's owner
// ("Zorvan", "Kivra", any case); "" for any other name.
std::string WizardExecutable(const std::string& programName);

}  // namespace modMain
