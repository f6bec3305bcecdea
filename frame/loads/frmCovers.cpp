#include "frame/loads/frmCovers.h"

#include "frame/loads/modCovers.h"
#include "framework/forms/clRLang.h"

#include "platform/sys/Folders.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

std::string frmCovers::DesignPath() { return sys::InstalledDataDir() + "ui/frmCovers.xml"; }

frmCovers::frmCovers(std::function<void()> refillLoadTypeCombos)
    : form_(ui::LoadDesign(DesignPath())), refillLoadTypeCombos_(std::move(refillLoadTypeCombos)) {
    ui::Form& form = *form_;
    TranslateDialog(form);
    form.On("UserForm_Initialize", [this](ui::EventArgs&) { modCovers::FillCoversList(*this); });
    form.On("CmdOK_Click", [this](ui::EventArgs&) {
        modCovers::SaveCoversSelection(*this);
        form_->Unload();
    });
    form.On("CmdCancel_Click", [this](ui::EventArgs&) { form_->Unload(); });
}

frmCovers::~frmCovers() = default;

ui::ListBox& frmCovers::ListBoxCovers() const { return form_->Get<ui::ListBox>("ListBoxCovers"); }

void frmCovers::ShowModal() { form_->Show(ui::ShowMode::Modal); }

void frmCovers::RefillLoadTypeCombos() const {
    if (refillLoadTypeCombos_) refillLoadTypeCombos_();
}
