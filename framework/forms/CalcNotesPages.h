#pragma once

class clRParamForm;

// The validity procedures of the Project page and of the Calculation and Documentation sub pages and
// the refresh of the Documentation page, which both wizards run unchanged on the pages and controls of the same names
// in their own dialogs.
namespace modCtrlMngr {

// The Project page, which has no page button, is valid when its boxes hold what they may (a code
// combo holds one of its codes: the host knows no other), so that Preview and Start name it.
void ValidateProjectPage(clRParamForm& ParamForm);
// Always valid and active: the page has no required box.
void ValidateCalcPage(clRParamForm& ParamForm);
// Always valid; inactive when neither a note nor the detailing export is asked for.
void ValidateNotesPage(clRParamForm& ParamForm);
// The note options follow "Note"; the template list and the detailed selection only a custom note.
// The templates the parameters select are then marked in the list. Nothing while page changes are
// locked.
void UpdateNotesPage(clRParamForm& ParamForm);

}  // namespace modCtrlMngr
