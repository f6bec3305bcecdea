#include "framework/workflow/TemplateNameDialog.h"

#include "framework/forms/clRLang.h"
#include "framework/forms/clRParamForm.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/params/clRParameter.h"

#include "platform/sys/Folders.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

namespace {

constexpr const char* kTitleBox = "textboxTemplateTitle";
constexpr const char* kTitleParameter = "TemplateTitle";

}  // namespace

std::string TemplateNameDialog::DesignPath(const std::string& formName) {
    return sys::InstalledDataDir() + "ui/" + formName + ".xml";
}

TemplateNameDialog::TemplateNameDialog(clRParamForm& ParamForm, const std::string& formName, const std::string& actionButton)
    : paramForm_(ParamForm), form_(ui::LoadDesign(DesignPath(formName))) {
    ui::Form& form = *form_;
    TranslateDialog(form);
    form.On("ListBox1_Change", [this](ui::EventArgs&) { TakeChosenRow(); });
    // A double click that hit no row chose nothing: the dialog stays as it is.
    form.On("ListBox1_DblClick", [this](ui::EventArgs&) {
        if (form_->Get<ui::ListBox>("ListBox1").ListIndex() < 0) return;
        TakeChosenRow();
        ActAndUnload();
    });
    form.On(actionButton + "_Click", [this](ui::EventArgs&) { ActAndUnload(); });
    form.On("cmdCancel_Click", [this](ui::EventArgs&) { form_->Unload(); });
}

TemplateNameDialog::~TemplateNameDialog() = default;

void TemplateNameDialog::ShowModal() {
    RKalvo::OwnByHostWindow(*form_);
    form_->Show(ui::ShowMode::Modal);
}

// A list emptied for a refill selects no row: the name typed stays.
void TemplateNameDialog::TakeChosenRow() {
    const auto& list = form_->Get<ui::ListBox>("ListBox1");
    if (list.ListIndex() >= 0) SetTemplateName(list.List(list.ListIndex()));
}

void TemplateNameDialog::ActAndUnload() {
    try {
        if (!Act()) return;
    } catch (...) {
        form_->Unload();
        throw;
    }
    form_->Unload();
}

std::string TemplateNameDialog::TemplateName() const { return form_->Item("TextBox1").Text(); }

void TemplateNameDialog::SetTemplateName(const std::string& name) { form_->Item("TextBox1").SetText(name); }

std::string TemplateNameDialog::TemplateTitle() const {
    const ui::Form* dialog = paramForm_.Form();
    const ui::Control* box = dialog ? dialog->FindControl(kTitleBox) : nullptr;
    return box ? box->Text() : std::string();
}

void TemplateNameDialog::SetTemplateTitle(const std::string& name) {
    if (clRParameter* title = paramForm_.Params().Item(std::string(kTitleParameter))) {
        title->SetValue4(name);
        // The text as typed is what the box shows after the next transfer: it must not bring back
        // the title before.
        title->SetTextValue(name);
    }
    const ui::Form* dialog = paramForm_.Form();
    if (ui::Control* box = dialog ? dialog->FindControl(kTitleBox) : nullptr) box->SetText(name);
}
