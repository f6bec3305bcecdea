#pragma once

#include <cstdint>
#include <functional>
#include <string>

class StageProgress;
class clRParamForm;
namespace hostlink {
struct DialogLink;
}

// What both wizards' Preview and Start drivers do alike around their own steps: the main dialog's
// parameter form, the host's print preview closed before a run, the project codes written from
// the parameters, the host handed back at the end, and the one place where a run's failure is met.
namespace modMain {

// The running main dialog's parameter form; core::UiError when no main dialog runs.
clRParamForm& MainParamForm();
// The program's stage progress, or one that shows nothing when the program has none.
StageProgress& Progress();
// Closes the current host project's print preview when it is open.
void ClosePrintPreview();
// Sets the current code of a code kind of the host project to the text of a parameter; nothing
// without a project or without that parameter.
void SetProjectCode(int32_t kind, clRParamForm& ParamForm, const std::string& parameter);
// The host becomes interactive again and its main window comes to the front.
void HandHostBack();

// The opening of a Preview or a Start: the host's print preview is closed, then the main dialog's
// pages are checked. The main dialog's parameter form when every page allows the run; nullptr when
// one refuses it (the page has told the user what to change).
clRParamForm* CheckedRunForm();
// The dialog's controls read into the parameters, which are kept as the store's "__last". Each
// wizard calls it at its own place in a run: the frame's before the stage list, the beam's after
// the progress window is shown.
void ReadDialogIntoLast(clRParamForm& ParamForm);

// Makes a generator's link to its dialog answer from the running main dialog: the Preview flag
// (gPreviewOnly), the captions of the dialog's controls ("" without a main dialog or for a control
// it lacks) and the refresh of its controls (nothing without a main dialog).
void InstallDialogLink(hostlink::DialogLink& link);

// Runs a driver's steps. A failure clears the Preview flag, closes the progress window, hands the
// host back to its user and is named in one message, so that the next run starts clean.
void RunDriver(const std::function<void()>& steps);

// How the main dialog steps back while the section browser is up: brought in front of the other
// windows and kept top-most, or taken out of the top-most windows. Either way it is neither moved
// nor sized.
enum class BrowserStepBack { InFront, NotTopMost };

// The "Profiles..." buttons: the main dialog steps back (stepBack); the section browser, modally;
// then the controls are read, the profile lists are filled again from the host's sections
// (refill), which the user may have added to, and the parameters are shown again; last the main
// dialog is made top-most again, also when a step failed.
void EditProfilesDatabase(BrowserStepBack stepBack, const std::function<void(clRParamForm&)>& refill);

}  // namespace modMain
