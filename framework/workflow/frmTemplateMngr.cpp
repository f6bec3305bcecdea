#include "framework/workflow/frmTemplateMngr.h"

#include "framework/forms/clRLang.h"
#include "framework/workflow/clRTemplateMngr.h"

#include "platform/sys/Folders.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

#include <initializer_list>
#include <utility>

namespace {

using Operation = void (clRTemplateMngr::*)();

// Each button and the manager's operation it calls.
constexpr std::initializer_list<std::pair<const char*, Operation>> kButtons = {
    {"cmdMainDel", &clRTemplateMngr::MainDel},       {"cmdMainRename", &clRTemplateMngr::MainRename},
    {"cmdMove2Ext", &clRTemplateMngr::Move2Ext},     {"cmdCopy2Ext", &clRTemplateMngr::Copy2Ext},
    {"cmdCopyAll2Ext", &clRTemplateMngr::CopyAll2Ext}, {"cmdMove2Main", &clRTemplateMngr::Move2Main},
    {"cmdCopy2Main", &clRTemplateMngr::Copy2Main},   {"cmdCopyAll2Main", &clRTemplateMngr::CopyAll2Main},
    {"cmdExtNew", &clRTemplateMngr::ExtNew},         {"cmdExtOpen", &clRTemplateMngr::ExtOpen},
    {"cmdExtSaveAs", &clRTemplateMngr::ExtSaveAs},   {"cmdExtDel", &clRTemplateMngr::ExtDel},
    {"cmdExtRename", &clRTemplateMngr::ExtRename},
};

}  // namespace

std::string frmTemplateMngr::DesignPath() { return sys::InstalledDataDir() + "ui/frmTemplateMngr.xml"; }

frmTemplateMngr::frmTemplateMngr() : form_(ui::LoadDesign(DesignPath())) {
    TranslateDialog(*form_);
    // Named copies, not structured bindings: clang before 16 cannot capture a binding.
    for (const auto& entry : kButtons) {
        const auto operation = entry.second;
        form_->On(std::string(entry.first) + "_Click", [this, operation](ui::EventArgs&) {
            if (tmCls) (tmCls->*operation)();
        });
    }
    form_->On("cmdClose_Click", [this](ui::EventArgs&) { form_->Unload(); });
    form_->On("cmdHelp_Click", [](ui::EventArgs&) {});
}

frmTemplateMngr::~frmTemplateMngr() { form_->Unload(); }

ui::ListBox& frmTemplateMngr::ListBoxMain() const { return form_->Get<ui::ListBox>("ListBoxMain"); }

ui::ListBox& frmTemplateMngr::ListBoxExt() const { return form_->Get<ui::ListBox>("ListBoxExt"); }

ui::Control& frmTemplateMngr::TextBoxExtFileName() const { return form_->Item("TextBoxExtFileName"); }

void frmTemplateMngr::ShowModal() { form_->Show(ui::ShowMode::Modal); }
