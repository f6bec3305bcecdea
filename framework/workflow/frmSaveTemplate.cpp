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
    // The store's own tables ("__last", "___version") are no user's template: no question.
    if (!trimmed.empty() && !trimmed.starts_with("__") && paramForm_.ParamDB().RecordSetExists(trimmed)) {
        const std::string question = core::Replace(frmTexts::Caption("lblReplaceTemplate"), "%1", trimmed);
        if (ui::Services::MessageBox().Show(question, ui::MessageButtons::YesNo, ui::MessageIcon::Question,
                                            form_->Caption()) != ui::MessageResult::Yes) {
            return false;
        }
    }
    if (paramForm_.OnWriteTemplate(name)) SetTemplateTitle(name);
    return true;
}
