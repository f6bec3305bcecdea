#include "frame/dialog/modMain.h"

#include "frame/dialog/NoteItems.h"
#include "frame/dialog/PageSetup.h"

#include "frame/generator/GeneratorServices.h"
#include "frame/generator/ModGeometry.h"
#include "frame/generator/TypeOfStructure.h"
#include "frame/loads/ModLoads.h"
#include "framework/forms/FlagGuard.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/InputChecks.h"
#include "framework/forms/RunDrivers.h"
#include "framework/hostlink/rMain.h"
#include "framework/hostlink/StageId.h"

#include "platform/ui/Form.h"
#include "platform/ui/Services.h"
#include "platform/core/Error.h"

#include <exception>
#include <functional>
#include <string>

namespace modMain {

namespace {

// Host project code kinds written at the start of a Start run.
constexpr int32_t kCodeDesign = 0;
constexpr int32_t kCodeSnowWind = 6;
constexpr int32_t kCodeCombinations = 9;

clRParamForm& ParamForm() { return MainParamForm(); }

ParametersCollection& Params() { return ParamForm().Params(); }

bool ParamIsSet(ParametersCollection& params, const char* name) {
    clRParameter* par = params.Item(name);
    return par && par->AsBoolean();
}

bool IsPlaneKind(ParametersCollection& params, const char* parameter, int32_t kindOf, int32_t& kind) {
    if (ParamIsSet(params, "Calculations3D") || !ParamIsSet(params, parameter)) return false;
    kind = kindOf;
    return true;
}

}  // namespace

bool IsCalculations3D() { return ParamIsSet(Params(), "Calculations3D"); }

bool IsWholeStructureCalc(ParametersCollection& params, int32_t& kind) {
    if (!ParamIsSet(params, "Calculations3D")) return false;
    kind = str3D;
    return true;
}

bool IsFrameCalc(ParametersCollection& params, int32_t& kind) { return IsPlaneKind(params, "FrameCalc", str2DFrame, kind); }
bool IsPurlinCalc(ParametersCollection& params, int32_t& kind) { return IsPlaneKind(params, "PurlinCalc", str2DPurling, kind); }
bool IsBracingsCalc(ParametersCollection& params, int32_t& kind) {
    return IsPlaneKind(params, "BracingsCalc", str2DBracing, kind);
}

bool IsWholeStructureCalc(int32_t& kind) { return IsWholeStructureCalc(Params(), kind); }
bool IsFrameCalc(int32_t& kind) { return IsFrameCalc(Params(), kind); }
bool IsPurlinCalc(int32_t& kind) { return IsPurlinCalc(Params(), kind); }
bool IsBracingsCalc(int32_t& kind) { return IsBracingsCalc(Params(), kind); }

void PreviewStructure() {
    RunDriver([] {
        ClosePrintPreview();
        clRParamForm& form = ParamForm();
        if (!InputChecks::PagesAllowRun(form)) return;
        form.ControlsToParams();
        form.WriteLast();
        {
            const FlagGuard previewOnly(state().gPreviewOnly);
            Workflow().FillPreProcessStages(form.Params());
            Progress().Show();
            int32_t kind = 0;
            (void)(IsWholeStructureCalc(kind) || IsFrameCalc(kind) || IsPurlinCalc(kind) || IsBracingsCalc(kind));
            Workflow().SelectStage(StageId::PreProcess);
            ModGeometry::GenerateStructure(form.Params(), static_cast<TypeOfStructure>(kind));
            Progress().Hide();
        }
        HandHostBack();
    });
}

void RunStructureStages(int32_t stage, int32_t kind) {
    ParametersCollection& params = Params();
    RunWorkflow& workflow = Workflow();
    workflow.SelectStage(stage);
    ModGeometry::GenerateStructure(params, static_cast<TypeOfStructure>(kind));
    workflow.AdvanceStage(StageId::Calculations);
    workflow.RunCalculationAndDesign(params, kind);
    workflow.AdvanceStage(StageId::Documentation);
    workflow.ComposeNote(params);
    workflow.AdvanceStage(StageId::PostProcess);
    workflow.SaveKindModelFile(params, kind);
}

void RunCalculation() {
    RunDriver([] {
        ClosePrintPreview();
        clRParamForm& form = ParamForm();
        if (!InputChecks::PagesAllowRun(form)) return;
        form.ControlsToParams();
        form.WriteLast();
        RunWorkflow& workflow = Workflow();
        const int16_t kindCount = workflow.FillCalculationStages(form.Params());
        if (kindCount >= 2) workflow.InstallPostProcessing(Progress());
        Progress().Show();
        SetProjectCode(kCodeDesign, form, "Standard");
        SetProjectCode(kCodeCombinations, form, "Comb");
        SetProjectCode(kCodeSnowWind, form, "SnowWindCode");

        int32_t kind = 0;
        int32_t kindLast = 0;
        if (IsWholeStructureCalc(kind)) {
            RunStructureStages(StageId::Frame3D, kind);
            kindLast = kind;
        }
        const struct {
            bool (*test)(int32_t&);
            int32_t stage;
            int16_t report;
        } planeKinds[] = {{IsFrameCalc, StageId::Frame2D, 0}, {IsPurlinCalc, StageId::Purlin, 1}, {IsBracingsCalc, StageId::Bracings, 2}};
        for (const auto& plane : planeKinds) {
            if (!plane.test(kind)) continue;
            RunStructureStages(plane.stage, kind);
            workflow.KeepDesignReport(plane.report);
            kindLast = kind;
        }
        if (kindCount == 1) workflow.LaunchDetailing(form.Params(), kindLast);
        workflow.SelectStage(StageId::Documentation);
        if (kindCount == 1) workflow.OutputNote(form.Params());
        Progress().Hide();
        HandHostBack();
        workflow.ReportRunOutcome();
    });
}

void EditProfilesDatabase() { EditProfilesDatabase(BrowserStepBack::InFront, FillProfileCombos); }

void InstallDialogServices() {
    ModLoads::InstallFrameLoads();
    modNoteItems::InstallNoteItems();
    generator::GeneratorServices& services = generator::Services();
    services.previewOnly = [] { return state().gPreviewOnly; };
    services.dialogCaption = [](std::string_view label) {
        WizardDialog* dialog = state().MainForm;
        if (!dialog) return std::string();
        const ui::Control* control = dialog->Form().FindControl(label);
        return control ? control->Caption() : std::string();
    };
    services.refreshDialog = [] {
        if (WizardDialog* dialog = state().MainForm) dialog->ParamForm().ParamsToControls();
    };
}

}  // namespace modMain
