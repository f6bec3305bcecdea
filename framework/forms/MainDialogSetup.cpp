#include "framework/forms/MainDialogSetup.h"

#include "framework/forms/ItemTexts.h"
#include "framework/forms/WizardDialog.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/modBays.h"
#include "framework/forms/modCtrlMngr.h"
#include "framework/forms/modMain.h"
#include "framework/hostlink/clRLayout.h"

#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

#include <cstdint>
#include <utility>

namespace MainDialogSetup {

void Initialize(WizardDialog& dialog, std::unique_ptr<clRParamForm>& ParamForm, WizardHooks& hooks, const BayLists& bays,
                std::span<const char* const> stringTableItems, const std::function<void(clRParamForm&)>& setUpPages) {
    modMain::State& s = modMain::state();
    s.MainForm = &dialog;
    ui::Form& form = dialog.Form();
    ItemTexts itemTexts = ItemTexts::OfTranslatedDialog(form);
    itemTexts.AddStringTableItems(stringTableItems);
    itemTexts.AddHostSupportNames();
    clRLayout().AlignDialogWithViewer(form);
    modBays::InitBays(bays.prefix, &form.Get<ui::ListBox>(bays.listBox), &form.Get<ui::ComboBox>(bays.comboBox));
    // Kept in the dialog before anything runs that may reach it through MainForm.
    ParamForm = std::make_unique<clRParamForm>();
    ParamForm->SetHooks(&hooks);
    ParamForm->SetForm(&form);
    ParamForm->SetItemTexts(std::move(itemTexts));
    ParamForm->BuildParams();
    ParamForm->BuildPages();
    setUpPages(*ParamForm);
    modCtrlMngr::ProgrammaticNoteTemplatesChange() = false;
    ParamForm->ReadStartupTemplate();
    ParamForm->ParamsToControlsWithDelayedPageChanges();
    form.Item("MultiPage1").SetValue(int16_t{0});
    ParamForm->Hooks().OnMainPageChanged(*ParamForm);
    s.helpFile = modMain::HostHelpFile();
    s.gSplash.reset();
}

}  // namespace MainDialogSetup
