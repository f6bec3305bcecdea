#include "framework/forms/CalcNotesPages.h"

#include "framework/forms/clRParamForm.h"
#include "framework/forms/PageControls.h"
#include "framework/forms/modCtrlMngr.h"

#include "platform/core/Error.h"
#include "platform/core/Variant.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

#include <string>
#include <string_view>

namespace modCtrlMngr {

namespace {

ui::Form& DialogOf(const clRParamForm& ParamForm) {
    if (!ParamForm.Form()) throw core::UiError("The parameter form has no dialog");
    return *ParamForm.Form();
}

// A ticked box or a chosen option; Null reads as not set.
bool IsSet(const ui::Form& dialog, std::string_view name) {
    const core::Variant value = dialog.Item(name).Value();
    return !value.IsNull() && core::CBool(value);
}

// The page has no required box: it is always valid.
void SetAlwaysValid(clRParamForm& ParamForm, const char* pageKey, bool inactive) {
    clRPage& page = ParamForm.Pages().Item(pageKey);
    page.Valid = true;
    page.Inactive = inactive;
}

}  // namespace

void ValidateProjectPage(clRParamForm& ParamForm) { SetPageStatus(ParamForm, "pageProject", false); }

void ValidateCalcPage(clRParamForm& ParamForm) { SetAlwaysValid(ParamForm, "PageCalc", false); }

void ValidateNotesPage(clRParamForm& ParamForm) {
    const ui::Form& dialog = DialogOf(ParamForm);
    const bool output = IsSet(dialog, "checkboxNote") || IsSet(dialog, "checkboxDvex");
    SetAlwaysValid(ParamForm, "PageNotes", !output);
}

void UpdateNotesPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const ui::Form& dialog = DialogOf(ParamForm);
    const bool note = IsSet(dialog, "checkboxNote");
    // The templates are chosen only for a custom note.
    const bool custom = IsSet(dialog, "optionbuttonNoteCustom") && note;

    for (const char* name : {"optionbuttonSimplifiedNote", "optionbuttonNoteCustom"}) {
        EnableControl(dialog.Item(name), note);
    }
    EnableListControl(dialog.Get<ui::ListBox>("ListBoxNoteTemplates"), custom);
    EnableControl(dialog.Item("checkboxDetailedSelection"), custom);
    for (const char* name : {"optionbuttonPreviewNote", "optionbuttonPrintNote", "OptionButtonSaveNote", "TextBoxNoteTitle",
                             "optionbuttonDOCNote", "optionbuttonHTMLNote", "optionbuttonOONote"}) {
        EnableControl(dialog.Item(name), note);
    }
    SelectNoteTemplatesInList(ParamForm);
}

}  // namespace modCtrlMngr
