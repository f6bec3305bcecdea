#pragma once

#include <cstdint>
#include <string>
#include <vector>

class clRParamForm;

namespace ui {
class Control;
class ListControl;
}  // namespace ui

// The control-manager procedures that both wizards run unchanged on their own main dialog: the
// signature of the host's display units, by which the dialog notices that they changed, the units
// label, the note-template list of the Documentation page, the hooks around the transfers that
// both wizards answer alike, and the enabling and filling of controls by the page rules.
namespace modCtrlMngr {

// The signature of one host unit type: its name, a blank and its number of decimals, and " E"
// when it shows an exponent ("m 2", "kN 3 E"). "" without a host.
std::string GetUnitSignature(int32_t unitType);
// Recomputes the signature of every host unit type into gUnitsSignature: "|" signature "|" per
// type, in the host's order 11, 12, 5, 16, 10, 7, 15, 8, 6, 17, 2, 3, 4, 9, 1, 13, 14.
void SaveUnitsSignature();
// The signature last computed; empty until the first SaveUnitsSignature.
std::string& gUnitsSignature();
// The caption of the dialog's LabelUnits: " [" length "][" force "][" angle "]" (host unit types 1,
// 7 and 11); a name that cannot be read leaves its place empty.
void UpdateUnitsLabel(clRParamForm& ParamForm);
// A box whose unit differs from its neighbours' has a label of its own beside it, named this prefix
// followed by the box's parameter ("labelUnitOfBracketHeight1"); it shows the parameter's display
// unit, and is brought up to date with the units label.
inline constexpr const char* kBoxUnitLabelPrefix = "labelUnitOf";
void UpdateBoxUnitLabels(clRParamForm& ParamForm);

// Enables or disables a control; an enabled control is drawn on its own background (BackStyle
// opaque), a disabled one on the page's (transparent).
void EnableControl(ui::Control& Ctrl, bool enabled);
// Enables or disables a list: window text on the window background when enabled, grey text on the
// inactive border's colour when not (the system's colours).
void EnableListControl(ui::ListControl& List, bool enabled);
// Clears the list and adds the names in order.
void FillListFromCollection(const std::vector<std::string>& Names, ui::ListControl& List);

// True while the program fills or marks the rows of ListBoxNoteTemplates, so that the list's
// Change handler does not read the selection back into the parameters.
bool& ProgrammaticNoteTemplatesChange();
// Refills ListBoxNoteTemplates with the host's note templates that the parameters do not hide,
// the host's last template first, and marks the selected ones. Without a host the list stays empty.
void FillNoteTemplatesList(clRParamForm& ParamForm);
// Selects the rows of ListBoxNoteTemplates whose templates the parameters list as selected; the
// other rows are left as they are.
void SelectNoteTemplatesInList(clRParamForm& ParamForm);
// The rows selected in ListBoxNoteTemplates, in list order, become the parameters' selected
// templates.
void ReadNoteTemplatesSelection(clRParamForm& ParamForm);

// The transfer hooks that both wizards answer alike: nothing before a transfer; after the controls
// were read, the selected note templates.
inline void OnBeforeParamsTransfer(clRParamForm&) {}
void OnAfterControlsToParams(clRParamForm& ParamForm);
// Validates the page shown last (every page when none was shown yet) through the wizard's
// ValidatePages hook.
void ValidateLastPage(clRParamForm& ParamForm);

}  // namespace modCtrlMngr
