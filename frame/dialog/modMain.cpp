#include "frame/dialog/modMain.h"

#include "frame/dialog/NoteItems.h"
#include "frame/dialog/PageSetup.h"

#include "frame/generator/GeneratorServices.h"
#include "frame/generator/ModGeometry.h"
#include "frame/generator/TypeOfStructure.h"
#include "frame/loads/ModLoads.h"
#include "framework/forms/FlagGuard.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/RunDrivers.h"
#include "framework/hostlink/rMain.h"
#include "framework/hostlink/StageId.h"
#include "framework/workflow/modCalculate.h"

#include "platform/host/model/Codes.h"
#include "platform/ui/Form.h"
#include "platform/ui/Services.h"
#include "platform/core/Error.h"

#include <exception>
#include <functional>
#include <string>

namespace modMain {

namespace {

clRParamForm& ParamForm() { return MainParamForm(); }

ParametersCollection& Params() { return ParamForm().Params(); }

bool ParamIsSet(ParametersCollection& params, const char* name) {
    clRParameter* par = params.Item(name);
    return par && par->AsBoolean();
}

// One of the kinds of the table, which sets kind when it is selected.
bool IsKindSelected(ParametersCollection& params, const StructureKind& structure, int32_t& kind) {
    if (!IsSelected(params, structure)) return false;
    kind = structure.kind;
    return true;
}

// The kinds the post-processing dialog and the model paths of a Start run number alike.
static_assert(str3D == modCalculate::kKind3D && str2DFrame == modCalculate::kKindFrame &&
              str2DPurling == modCalculate::kKindPurlin && str2DBracing == modCalculate::kKindBracing);

}  // namespace

bool IsSelected(ParametersCollection& params, const StructureKind& structure) {
    const bool is3D = ParamIsSet(params, kStructureKinds[0].parameter);
    if (structure.kind == str3D) return is3D;
    return !is3D && ParamIsSet(params, structure.parameter);
}

int32_t FirstSelectedKind(ParametersCollection& params) {
    for (const StructureKind& structure : kStructureKinds) {
        if (IsSelected(params, structure)) return structure.kind;
    }
    return 0;
}

bool IsCalculations3D() { return ParamIsSet(Params(), kStructureKinds[0].parameter); }

bool IsWholeStructureCalc(ParametersCollection& params, int32_t& kind) { return IsKindSelected(params, kStructureKinds[0], kind); }
bool IsFrameCalc(ParametersCollection& params, int32_t& kind) { return IsKindSelected(params, kStructureKinds[1], kind); }
bool IsPurlinCalc(ParametersCollection& params, int32_t& kind) { return IsKindSelected(params, kStructureKinds[2], kind); }
bool IsBracingsCalc(ParametersCollection& params, int32_t& kind) { return IsKindSelected(params, kStructureKinds[3], kind); }

bool IsWholeStructureCalc(int32_t& kind) { return IsWholeStructureCalc(Params(), kind); }
bool IsFrameCalc(int32_t& kind) { return IsFrameCalc(Params(), kind); }
bool IsPurlinCalc(int32_t& kind) { return IsPurlinCalc(Params(), kind); }
bool IsBracingsCalc(int32_t& kind) { return IsBracingsCalc(Params(), kind); }

void PreviewStructure() {
    RunDriver([] {
        clRParamForm* checked = CheckedRunForm();
        if (!checked) return;
        clRParamForm& form = *checked;
        ReadDialogIntoLast(form);
        {
            const FlagGuard previewOnly(state().gPreviewOnly);
            Workflow().FillPreProcessStages(form.Params());
            Progress().Show();
            const int32_t kind = FirstSelectedKind(form.Params());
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
        clRParamForm* checked = CheckedRunForm();
        if (!checked) return;
        clRParamForm& form = *checked;
        ReadDialogIntoLast(form);
        RunWorkflow& workflow = Workflow();
        const int16_t kindCount = workflow.FillCalculationStages(form.Params());
        if (kindCount >= 2) workflow.InstallPostProcessing(Progress());
        Progress().Show();
        SetProjectCode(host::CodeKind::Design, form, "Standard");
        SetProjectCode(host::CodeKind::Combinations, form, "Comb");
        SetProjectCode(host::CodeKind::SnowAndWind, form, "SnowWindCode");

        int32_t kindLast = 0;
        for (const StructureKind& structure : kStructureKinds) {
            if (!IsSelected(form.Params(), structure)) continue;
            RunStructureStages(structure.stage, structure.kind);
            if (structure.planeIndex >= 0) workflow.KeepDesignReport(structure.planeIndex);
            kindLast = structure.kind;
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
    InstallDialogLink(generator::Services());
}

}  // namespace modMain
