#include "framework/forms/frmInsertBay.h"

#include "framework/forms/InputChecks.h"
#include "framework/forms/KeyCheck.h"
#include "framework/forms/clRLang.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/frmTexts.h"
#include "framework/forms/modBays.h"

#include "platform/core/NumberText.h"
#include "platform/sys/Folders.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/Services.h"
#include "platform/ui/ToggleControls.h"

#include <cstdint>

namespace {

bool IsSelected(const ui::Form& form, const char* option) { return form.Get<ui::OptionButton>(option).IsTrue(); }

}  // namespace

std::string frmInsertBay::DesignPath() { return sys::InstalledDataDir() + "ui/frmInsertBay.xml"; }

frmInsertBay::frmInsertBay(clRParamForm& ParamForm) : paramForm_(ParamForm), form_(ui::LoadDesign(DesignPath())) {
    ui::Form& form = *form_;
    TranslateDialog(form);
    form.On("UserForm_Initialize", [this](ui::EventArgs&) { Initialize(); });
    for (const char* option : {"OptionButtonNewBay", "OptionButtonTemplateBay", "OptionButtonCopyBay"}) {
        form.On(std::string(option) + "_Click", [this](ui::EventArgs&) { EnableOptions(); });
    }
    ApplyKeyCheck(form, "TextBoxNumberOfNewBays1");
    form.On("CommandButtonOKNewBay_Click", [this](ui::EventArgs&) { OK(); });
    form.On("CommandButtonCancelNewBay_Click", [this](ui::EventArgs&) { form_->Unload(); });
    form.On("CommandButtonHelpNewBay_Click", [](ui::EventArgs&) {});
}

frmInsertBay::~frmInsertBay() = default;

void frmInsertBay::ShowModal() { form_->Show(ui::ShowMode::Modal); }

void frmInsertBay::Initialize() {
    ui::Form& form = *form_;
    auto& templates = form.Get<ui::ComboBox>("ComboBoxTemplateName");
    paramForm_.ParamDB().FillTableCombo(&templates, false);
    if (templates.ListCount() > 0) {
        templates.SetListIndex(0);
    } else {
        // With no template saved there is nothing to insert from: the option says so instead of
        // leading to an empty list.
        ui::Control& fromTemplate = form.Item("OptionButtonTemplateBay");
        fromTemplate.SetEnabled(false);
        fromTemplate.SetControlTipText(frmTexts::Caption("lblNoTemplateToInsert"));
    }
    form.Get<ui::OptionButton>("OptionButtonNewBay").SetValue(core::Variant(true));
    EnableOptions();
    form.Item("TextBoxNumberOfNewBays1").SetText("1");
    form.Item("TextBoxBayName1").SetText(modBays::GetNewBayName());
    form.Item("TextBoxBayDescription1").SetText(modBays::GetNewBayDesc());
    modBays::FillBayList(paramForm_, &form.Get<ui::ComboBox>("ComboBoxBayName"), false);
}

void frmInsertBay::EnableOptions() {
    ui::Form& form = *form_;
    const bool fromTemplate = IsSelected(form, "OptionButtonTemplateBay");
    const bool copy = IsSelected(form, "OptionButtonCopyBay");
    form.Item("TextBoxNumberOfNewBays1").SetEnabled(!fromTemplate);
    form.Item("ComboBoxBayName").SetEnabled(copy);
    form.Item("ComboBoxTemplateName").SetEnabled(fromTemplate);
}

int16_t frmInsertBay::NumberOfCopies() {
    const ui::Control& box = form_->Item("TextBoxNumberOfNewBays1");
    const double n = modBays::TypedCount(box.Text());
    const int32_t most = modBays::kMostBays - modBays::BayCount(paramForm_);
    if (n >= 1 && n <= most) return static_cast<int16_t>(n);
    const std::string text = most >= 1 ? InputChecks::OutOfRangeSentence(box, "1", std::to_string(most))
                                       : frmTexts::Caption("lblNoMoreBays");
    ui::Services::MessageBox().Show(text, ui::MessageButtons::OK, ui::MessageIcon::Warning, form_->Caption());
    return 0;
}

void frmInsertBay::OK() {
    ui::Form& form = *form_;
    const bool fromTemplate = IsSelected(form, "OptionButtonTemplateBay");
    const int16_t n = fromTemplate ? 0 : NumberOfCopies();
    if (!fromTemplate && n < 1) return;  // the dialog stays open for another number
    modBays::SetNewBayText(form.Item("TextBoxBayName1").Text(), form.Item("TextBoxBayDescription1").Text());
    if (fromTemplate) {
        modBays::InsertTemplateBays(paramForm_, form.Item("ComboBoxTemplateName").Text());
    } else if (IsSelected(form, "OptionButtonCopyBay")) {
        const int16_t source = static_cast<int16_t>(form.Get<ui::ComboBox>("ComboBoxBayName").ListIndex() + 1);
        modBays::InsertCopiedBays(paramForm_, source, n);
    } else {
        modBays::InsertNewBays(paramForm_, n);
    }
    form.Unload();
}
