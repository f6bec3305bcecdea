#include "beam/dialog/modMain.h"

#include "beam/dialog/BeamPages.h"
#include "beam/generator/BeamServices.h"
#include "beam/generator/GeometryBeam.h"
#include "framework/forms/InputChecks.h"
#include "framework/forms/RunDrivers.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/modMain.h"
#include "framework/hostlink/rMain.h"
#include "framework/hostlink/StageId.h"

#include "platform/ui/Form.h"

#include <cstdint>

namespace beam::modMain {

namespace {

using ::modMain::MainParamForm;
using ::modMain::Progress;

// Host project code kinds that Start writes: the design code and the combination code.
constexpr int32_t kCodeDesign = 0;
constexpr int32_t kCodeCombinations = 9;
// The beam is one model, of no structure kind of the frame wizard.
constexpr int32_t kBeamModel = 0;

void ReadDialogIntoLast(clRParamForm& form) {
    form.ControlsToParams();
    form.WriteLast();
}

}  // namespace

void PreviewStructure() {
    ::modMain::RunDriver([] {
        ::modMain::ClosePrintPreview();
        clRParamForm& form = MainParamForm();
        if (!InputChecks::PagesAllowRun(form)) return;
        ::modMain::state().gPreviewOnly = true;
        Workflow().FillPreProcessStages(form.Params());
        Progress().Show();
        ReadDialogIntoLast(form);
        Workflow().SelectStage(StageId::PreProcess);
        GeometryBeam::GenerateBeam(form.Params());
        Progress().Hide();
        ::modMain::state().gPreviewOnly = false;
        ::modMain::HandHostBack();
    });
}

void RunCalculation() {
    ::modMain::RunDriver([] {
        ::modMain::ClosePrintPreview();
        clRParamForm& form = MainParamForm();
        if (!InputChecks::PagesAllowRun(form)) return;
        RunWorkflow& workflow = Workflow();
        workflow.FillCalculationStages(form.Params());
        Progress().Show();
        ReadDialogIntoLast(form);
        workflow.SelectStage(StageId::PreProcess);
        ::modMain::SetProjectCode(kCodeDesign, form, "Standard");
        ::modMain::SetProjectCode(kCodeCombinations, form, "Combinations");
        GeometryBeam::GenerateBeam(form.Params());
        workflow.SelectStage(StageId::Calculations);
        workflow.RunCalculationAndDesign(form.Params(), kBeamModel);
        form.ParamsToControls();
        workflow.SelectStage(StageId::PostProcess);
        GeometryBeam::SaveModelFile(form.Params());
        workflow.ComposeNote(form.Params());
        workflow.SelectStage(StageId::Documentation);
        workflow.LaunchDetailing(form.Params(), kBeamModel);
        workflow.OutputNote(form.Params());
        Progress().Hide();
        ::modMain::HandHostBack();
        // How the run went: a failure is never passed off as a finished run.
        workflow.ReportRunOutcome();
    });
}

void EditProfilesDatabase() {
    ::modMain::EditProfilesDatabase(::modMain::BrowserStepBack::NotTopMost, ::modCtrlMngr::FillBeamProfileCombo);
}

void InstallDialogServices() {
    GeneratorServices& services = Services();
    services.previewOnly = [] { return ::modMain::state().gPreviewOnly; };
    services.dialogCaption = [](std::string_view control) {
        WizardDialog* dialog = ::modMain::state().MainForm;
        const ui::Control* found = dialog ? dialog->Form().FindControl(control) : nullptr;
        return found ? found->Caption() : std::string();
    };
    services.refreshDialog = [] {
        if (WizardDialog* dialog = ::modMain::state().MainForm) dialog->ParamForm().ParamsToControls();
    };
}

}  // namespace beam::modMain
