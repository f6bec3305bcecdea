#include "framework/workflow/frmSaveTemplate.h"

#include "framework/forms/clRParamForm.h"
#include "framework/forms/frmTexts.h"
#include "framework/params/WizardProgram.h"
#include "framework/params/clRParamDB.h"

#include "platform/core/Strings.h"
#include "platform/ui/Services.h"

#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

frmSaveTemplate::frmSaveTemplate(clRParamForm& ParamForm) : TemplateNameDialog(ParamForm, "frmSaveTemplate", "cmdSave") {
    form_->On("UserForm_Initialize", [this](ui::EventArgs&) { Initialize(); });
}

// The title is proposed without one leading "__", the prefix of the store's system tables; once
// only, so "____x" proposes "__x".
void frmSaveTemplate::Initialize() {
    const bool ownOnly = RunningProgram().PrgName == kBeamWizard.PrgName;
    paramForm_.ParamDB().FillTableCombo(&form_->Get<ui::ListBox>("ListBox1"), ownOnly);
    std::string title = TemplateTitle();
    if (title.starts_with("__")) title.erase(0, 2);
    SetTemplateName(title);
}

bool frmSaveTemplate::SaveAsTemplate() {
    const std::string name = TemplateName();
    const std::string trimmed = core::Trim(name);
    // A name of the store's own tables ("__last", "__default", "___version") would replace one of
    // them, or leave every list: refused, as a rename to such a name is, and the dialog stays.
    if (trimmed.starts_with("__")) {
        ui::Services::MessageBox().Show(core::Replace(frmTexts::Caption("lblReservedTemplateName"), "%1", trimmed),
                                        ui::MessageButtons::OK, ui::MessageIcon::Warning, form_->Caption());
        return false;
    }
    if (!trimmed.empty() && paramForm_.ParamDB().RecordSetExists(trimmed)) {
        const std::string question = core::Replace(frmTexts::Caption("lblReplaceTemplate"), "%1", trimmed);
        if (ui::Services::MessageBox().Show(question, ui::MessageButtons::YesNo, ui::MessageIcon::Question,
                                            form_->Caption()) != ui::MessageResult::Yes) {
            return false;
        }
    }
    if (paramForm_.OnWriteTemplate(name)) SetTemplateTitle(name);
    return true;
}
