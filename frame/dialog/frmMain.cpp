#include "frame/dialog/frmMain.h"

#include "frame/dialog/Commands.h"
#include "frame/dialog/ControlSetup.h"
#include "frame/dialog/CtrlRelations.h"
#include "frame/dialog/MainDialogDesign.h"
#include "frame/dialog/PageDispatch.h"
#include "frame/dialog/PageSetup.h"
#include "frame/dialog/ValueChanges.h"
#include "frame/dialog/modMain.h"
#include "frame/loads/ModFrance.h"
#include "frame/loads/modCovers.h"
#include "framework/forms/MainDialogSetup.h"
#include "framework/forms/WizardCommands.h"
#include "framework/forms/modCtrlMngr.h"

#include "platform/ui/Form.h"

frmMain::frmMain() : form_(MainDialogDesign::Load()) {
    ui::Form& form = *form_;
    form.On("UserForm_Initialize", [this](ui::EventArgs&) { UserForm_Initialize(); });
    form.On("UserForm_Resize", [this](ui::EventArgs&) { UserForm_Resize(); });
    form.On("UserForm_Terminate", [this](ui::EventArgs&) { UserForm_Terminate(); });
    form.On("CommandButtonClose_Click", [this](ui::EventArgs&) { CommandButtonClose_Click(); });
    form.On("CommandButtonApply_Click", [](ui::EventArgs&) { modMain::PreviewStructure(); });
    form.On("commandbuttonCalculate_Click", [this](ui::EventArgs&) { commandbuttonCalculate_Click(); });
    form.On("CommandButtonCalc2_Click", [this](ui::EventArgs&) { commandbuttonCalculate_Click(); });
    form.On("commandbuttonHelp_Click", [](ui::EventArgs&) { modMain::ShowHelp(); });
    if (modMain::state().makeView) modMain::state().makeView(form);
    form.Initialize();
}

frmMain::~frmMain() {
    if (modMain::state().MainForm == this) modMain::state().MainForm = nullptr;
    // The relations must not reach the parameters of a dialog that is gone.
    if (ParamForm_ && modCtrlRelations::gRelationsParamForm() == ParamForm_.get()) {
        modCtrlRelations::gRelationsParamForm() = nullptr;
    }
}

void frmMain::BlinkDept() { ModFrance::BlinkDept(); }

void frmMain::UserForm_Initialize() {
    closedByCloseButton_ = false;
    MainDialogSetup::Initialize(*this, ParamForm_, hooks_, {"Bay", "ListBoxBays", "ComboBoxBayID"},
                                modCtrlMngr::kWindPressureTypeLabels, [this](clRParamForm& ParamForm) {
        valueChanges_ = std::make_unique<MainDialogValueChanges>(*form_, ParamForm);
        commands_ = std::make_unique<MainDialogCommands>(*form_, ParamForm);
        modMain::InstallDialogServices();
        ModFrance::LoadClimDb("");
        modCovers::AddCoverItemTexts(ParamForm.EditItemTexts());
        PageSetup().FillProfileCombos = modCtrlMngr::FillProfileCombos;
        PageSetup().InitPageControls = modPageMngr::InitPageControls;
        InitPageControls(ParamForm);
    });
}

void frmMain::UserForm_Resize() { WizardCommands::Resize(*form_); }

void frmMain::UserForm_Terminate() { WizardCommands::Terminate(*form_, closedByCloseButton_); }

void frmMain::CommandButtonClose_Click() { WizardCommands::Close(*form_, *ParamForm_, closedByCloseButton_); }

void frmMain::commandbuttonCalculate_Click() { WizardCommands::RunHidden(*form_, modMain::RunCalculation); }
