#include "beam/dialog/BeamPageMngr.h"

#include "beam/dialog/BeamPages.h"
#include "framework/forms/CodeChoice.h"
#include "framework/forms/CalcNotesPages.h"
#include "framework/forms/FlagGuard.h"
#include "framework/forms/PageControls.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/frmTexts.h"
#include "framework/forms/modBays.h"
#include "framework/forms/modCtrlMngr.h"
#include "framework/forms/modDefaultFileNames.h"

#include "platform/core/Variant.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

#include <array>

namespace beam {

namespace {

using namespace ::modCtrlMngr;
using PageNavigation::PageRefresh;
using PageNavigation::SubPageRefresh;

// The sub pages' refreshes: Geometry (2), Loads (3) and Calculations (4).
constexpr std::array kRefreshes = {
    SubPageRefresh{2, 0, UpdateBeamGeometryPage},  SubPageRefresh{3, 0, UpdateForcesPage},
    SubPageRefresh{3, 1, UpdateUniformLoadsPage},  SubPageRefresh{3, 2, UpdateTrapezoidalLoadPage},
    SubPageRefresh{3, 3, UpdateMomentsPage},       SubPageRefresh{3, 4, UpdateThermalLoadPage},
    SubPageRefresh{4, 0, UpdateBeamCalcPage},      SubPageRefresh{4, 1, UpdateNotesPage},
};

constexpr std::array<PageNavigation::SubPages, 3> kSubPages = {
    {{2, "MultiPage2"}, {3, "MultiPage3"}, {4, "MultiPage4"}}};

// Each page's validity procedure, in the order they run.
struct PageValidation {
    const char* pageKey;
    PageRefresh validate;
};
constexpr std::array kValidations = {
    PageValidation{"pageProject", ValidateProjectPage},
    PageValidation{"pageGeneral", ValidateGeneralPage},
    PageValidation{"pageForces", ValidateForcesPage},
    PageValidation{"pageUniformLoads", ValidateUniformLoadsPage},
    PageValidation{"pageTrapezoidalLoad", ValidateTrapezoidalLoadPage},
    PageValidation{"PageMoments", ValidateMomentsPage},
    PageValidation{"pageThermalLoad", ValidateThermalLoadPage},
    PageValidation{"PageCalc", ValidateCalcPage},
    PageValidation{"PageNotes", ValidateNotesPage},
};

}  // namespace

namespace modPageMngr {

std::span<const SubPageRefresh> SubPageRefreshes() { return kRefreshes; }

void InitPageControls(clRParamForm& ParamForm) {
    PageNavigation::SetUpPages(ParamForm, {"MultiPage1", "MultiPage2", "MultiPage3", "MultiPage4"}, InitBeamControls);
}

void OnMainPageChanged(clRParamForm& ParamForm) {
    if (!ParamForm.Form()) return;
    SelectSubPage(PageNavigation::RebuildBarForMainPage(ParamForm, kSubPages), ParamForm);
}

void SelectSubPage(int16_t BtnIndex, clRParamForm& ParamForm) {
    if (!ParamForm.Form()) return;
    PageNavigation::ShowSubPage(BtnIndex, ParamForm, kRefreshes);
}

}  // namespace modPageMngr

namespace modCtrlMngr {

namespace {

// The span selectors are bound to "Spans" and "SpanID", so that choosing another span marks the
// template as modified. The lists are refilled after the transfer, in the interface's language:
// their parameters take the texts now shown, so that a dialog nobody touched is not taken for a
// modified one (a template stores whatever the lists showed when it was written).
void KeepShownSpanSelection(clRParamForm& ParamForm) {
    for (const char* name : {"ListBoxSpans", "ComboBoxSpanID"}) {
        const ui::Control* list = ParamForm.Form()->FindControl(name);
        clRParameter* par = list ? ParamForm.Params().Item(ParamForm.GetParNameFromControlName(name)) : nullptr;
        if (!par || list->Value().IsNull()) continue;
        par->SetStringValue(list->Text());
        par->SetTextValue(core::CStr(list->Value()));
    }
}

}  // namespace

void UpdateAllPages(clRParamForm& ParamForm) {
    const FlagGuard updating(gUpdatingAllPages());
    for (const SubPageRefresh& row : kRefreshes) row.refresh(ParamForm);
}

void ValidatePages(clRParamForm& ParamForm, const clRPage* page) {
    for (const PageValidation& row : kValidations) {
        if (!page || page == ParamForm.Pages().Find(row.pageKey)) row.validate(ParamForm);
    }
}

void OnAfterParamsToControls(clRParamForm& ParamForm) {
    FillBeamNoteTemplatesList(ParamForm);
    // The parameters know their units once the definitions came with a template.
    UpdateBoxUnitLabels(ParamForm);
    ::modBays::RefreshBayLists(ParamForm);
    KeepShownSpanSelection(ParamForm);
    ui::ComboBox& standard = ParamForm.Form()->Get<ui::ComboBox>("comboboxStandard");
    if (standard.Text().empty() && standard.ListCount() > 0) standard.SetListIndex(0);
    CodeChoice::FollowDesignCode(*ParamForm.Form(), "comboboxStandard", "ComboBoxCombinations");
}

void FillBeamNoteTemplatesList(clRParamForm& ParamForm) { FillNoteTemplatesList(ParamForm); }

}  // namespace modCtrlMngr

namespace modCtrlRelations {

void OnBuildParams(clRParamForm&) {}

void SetDefaultModelFileNames(clRParamForm& ParamForm) {
    ::modCtrlRelations::SetDefaultModelFileName(ParamForm.Form()->FindControl("textboxFileName"),
                                                frmTexts::Caption("lblStructure"), "");
}

}  // namespace modCtrlRelations

}  // namespace beam
