#include "beam/dialog/modMain.h"

#include "beam/dialog/BeamPages.h"
#include "beam/generator/BeamServices.h"
#include "beam/generator/GeometryBeam.h"
#include "framework/forms/FlagGuard.h"
#include "framework/forms/RunDrivers.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/modMain.h"
#include "framework/hostlink/rMain.h"
#include "framework/hostlink/StageId.h"

#include "platform/host/model/Codes.h"
#include "platform/ui/Form.h"

#include <cstdint>

namespace beam::modMain {

namespace {

using ::modMain::Progress;

// The beam is one model, of no structure kind of the frame wizard.
constexpr int32_t kBeamModel = 0;

}  // namespace

void PreviewStructure() {
    ::modMain::RunDriver([] {
        clRParamForm* checked = ::modMain::CheckedRunForm();
        if (!checked) return;
        clRParamForm& form = *checked;
        {
            const FlagGuard previewOnly(::modMain::state().gPreviewOnly);
            Workflow().FillPreProcessStages(form.Params());
            Progress().Show();
            ::modMain::ReadDialogIntoLast(form);
            Workflow().SelectStage(StageId::PreProcess);
            GeometryBeam::GenerateBeam(form.Params());
            Progress().Hide();
        }
        ::modMain::HandHostBack();
    });
}

void RunCalculation() {
    ::modMain::RunDriver([] {
        clRParamForm* checked = ::modMain::CheckedRunForm();
        if (!checked) return;
        clRParamForm& form = *checked;
        RunWorkflow& workflow = Workflow();
        workflow.FillCalculationStages(form.Params());
        Progress().Show();
        ::modMain::ReadDialogIntoLast(form);
        workflow.SelectStage(StageId::PreProcess);
        // The design and combination codes; the snow and wind code stays as the project has it.
        ::modMain::SetProjectCode(host::CodeKind::Design, form, "Standard");
        ::modMain::SetProjectCode(host::CodeKind::Combinations, form, "Combinations");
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
    ::modMain::InstallDialogLink(Services());
}

}  // namespace beam::modMain
