#include "frame/dialog/ControlSetup.h"

#include "frame/dialog/GeometryPages.h"
#include "frame/dialog/LoadsPages.h"
#include "frame/dialog/PageRules.h"
#include "frame/dialog/ThreeDPages.h"
#include "frame/loads/ModFrance.h"
#include "frame/loads/modCovers.h"
#include "framework/forms/CodeChoice.h"
#include "framework/forms/CalcNotesPages.h"
#include "framework/forms/FlagGuard.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/frmTexts.h"
#include "framework/forms/modBays.h"
#include "framework/forms/modCtrlMngr.h"
#include "framework/hostlink/clRLabel.h"

#include "platform/core/Error.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

#include <string>
#include <string_view>
#include <vector>

namespace modCtrlMngr {

namespace {

using PageProcedure = void (*)(clRParamForm&);

// A page of the dialog and one of its procedures.
struct PageRow {
    const char* pageKey;
    PageProcedure procedure;
};

// The refresh procedures that UpdateAllPages runs, in order.
constexpr PageRow kPageRefreshes[] = {
    {"PageGeneralGeometry", UpdateGeneralGeometryPage},
    {"PageProfiles", UpdateProfilesPage},
    {"PageOuterFrame", UpdateOuterFramePage},
    {"PageTruss", UpdateTrussPage},
    {"PageBrackets", UpdateBracketsPage},
    {"PageCantilever", UpdateCantileverPage},
    {"PageSlab", UpdateSlabPage},
    {"PageEaves", UpdateEavesPage},
    {"PageAcroterium", UpdateAcroteriumPage},
    {"PageGeneral3D", UpdateGeneral3DPage},
    {"PagePurlins", UpdatePurlinsPage},
    {"PageBracings", UpdateBracingsPage},
    {"PageCraneGirder", UpdateCraneGirderPage},
    {"PageSnowWindLoad", UpdateSnowWindLoadPage},
    {"PageSnowWindAdvanced", UpdateSnowWindAdvancedPage},
    {"PageCrane", UpdateCranePage},
    {"PageDeadLiveLoad", UpdateDeadLiveLoadPage},
    {"PageCalc", UpdateCalcPage},
    {"PageNotes", UpdateNotesPage},
    {"PageDimParams", UpdateDimParamsPage},
};

// The validity procedures that ValidatePages runs, in order.
constexpr PageRow kPageValidations[] = {
    {"pageProject", ValidateProjectPage},
    {"PageGeneralGeometry", ValidateGeneralGeometryPage},
    {"PageProfiles", ValidateProfilesPage},
    {"PageBrackets", ValidateBracketsPage},
    {"PageTruss", ValidateTrussPage},
    {"PageCantilever", ValidateCantileverPage},
    {"PageSlab", ValidateSlabPage},
    {"PageEaves", ValidateEavesPage},
    {"PageAcroterium", ValidateAcroteriumPage},
    {"PageGeneral3D", ValidateGeneral3DPage},
    {"PagePurlins", ValidatePurlinsPage},
    {"PageBracings", ValidateBracingsPage},
    {"PageOuterFrame", ValidateOuterFramePage},
    {"PageCraneGirder", ValidateCraneGirderPage},
    {"PageSnowWindLoad", ValidateSnowWindLoadPage},
    {"PageSnowWindAdvanced", ValidateSnowWindAdvancedPage},
    {"PageCrane", ValidateCranePage},
    {"PageDeadLiveLoad", ValidateDeadLiveLoadPage},
    {"PageSeismic", ValidateSeismicPage},
    {"PageCalc", ValidateCalcPage},
    {"PageNotes", ValidateNotesPage},
    {"PageDimParams", ValidateDimParamsPage},
};

// The front outer-frame controls; the rear one of each is named with "Back" added.
constexpr const char* kFrontOuterFrameControls[] = {
    "comboboxFrameType", "comboboxOuterFrameProfile1", "comboboxOuterFrameProfile2",
    "comboboxOuterFrameProfile3", "textboxOFDim1", "textboxOFDim2",
    "textboxOFDim3", "textboxOFDim4", "textboxOFNumberOfColumns1",
    "textboxOFNumberOfColumns2",
};

constexpr const char* kFrameTypeLabels[] = {"LabelTypeNone", "LabelType1", "LabelType2", "labelType3"};

constexpr const char* kCoverCombos[] = {
    "comboboxDeadLoadRoofType", "comboboxDeadLoadEavesType", "comboboxLeftSlabLoadType",
    "comboboxRightSlabLoadType",
};

// The snow and wind codes whose climate data the frame wizard reads, as the host names them.
constexpr std::string_view kSnowWindCodes[] = {"NV65 / N84 Mod. 96", "NV65 + Carte 96", "NV65 Mod. 99 / N84 Mod. 96",
                                               "NV65 Mod. 99 + Carte 96", "NV65 Mod99+Carte 96 04/00"};

constexpr const char* kSupportCombos[] = {
    "comboboxSupportLeft", "comboboxSupportRight", "comboboxSlabSupportLeft",
    "comboboxSlabSupportRight", "ComboBoxOFSupport", "ComboBoxOFSupportBack",
};

constexpr const char* kProfileCombos[] = {
    "comboboxProfile1", "comboboxProfile2", "comboboxProfile3",
    "comboboxProfile4", "comboboxLeftSlabProfile", "comboboxLeftSlabColProfile",
    "comboboxRightSlabProfile", "comboboxRightSlabColProfile", "comboboxLeftEavesProfile",
    "comboboxRightEavesProfile", "comboboxCantileverProfile", "comboboxLeftAcroteriumProfile",
    "comboboxRightAcroteriumProfile", "comboboxPurlinsProfile", "comboboxLongBeamProfile",
    "ComboBoxTopLongBeamProfile", "comboboxOuterFrameProfile1", "comboboxOuterFrameProfile2",
    "comboboxOuterFrameProfile3", "comboboxOuterFrameProfile1Back", "comboboxOuterFrameProfile2Back",
    "comboboxOuterFrameProfile3Back", "comboboxBracingProfile1", "comboboxBracingProfile2",
    "comboboxTrussProfile1", "comboboxTrussProfile2", "comboboxTrussProfile3",
    "comboboxTrussProfile4",
};

constexpr const char* kMaterialCombos[] = {
    "comboboxGroupAtticMat", "comboboxGroupBeamMat", "comboboxGroupBracingMat",
    "comboboxGroupColumnMat", "comboboxGroupEaveMat", "comboboxGroupOFBeamMat",
    "comboboxGroupOFBracingMat", "comboboxGroupOFColumnMat", "comboboxGroupPurlinMat",
    "comboboxGroupSlabBeamMat", "comboboxGroupSlabColumnMat", "comboboxGroupStrutMat",
    "comboboxGroupTrussChordMat", "comboboxGroupTrussDiagMat", "comboboxGroupTrussPostMat",
};

// The parameters whose change leaves the template unmodified: the title, the bay shown and the
// cantons, which follow other input.
constexpr const char* kParamsNotChangingModification[] = {
    "TemplateTitle", "BayId", "Bays",
    "Canton", "WindCanton", "SnowCanton",
};

// The code lists that show their first code when a template left them empty.
constexpr const char* kCodeCombos[] = {"comboboxStandard", "comboboxComb", "comboboxSnowWindCode"};

ui::Form& Dialog(const clRParamForm& ParamForm) {
    if (!ParamForm.Form()) throw core::UiError("The parameter form has no dialog");
    return *ParamForm.Form();
}

ui::ComboBox& Combo(const clRParamForm& ParamForm, std::string_view name) {
    return Dialog(ParamForm).Get<ui::ComboBox>(name);
}

template <class Names>
void FillCombos(const clRParamForm& ParamForm, const std::vector<std::string>& names, const Names& combos) {
    for (const char* combo : combos) {
        FillListFromCollection(names, Combo(ParamForm, combo));
        Combo(ParamForm, combo).SetMatchRequired(true);
    }
}

void FillSupportCombos(clRParamForm& ParamForm) {
    std::vector<std::string> names;
    clRLabel().fillSupportNames(names);
    FillCombos(ParamForm, names, kSupportCombos);
}

}  // namespace

void LayoutSymmetricControls(clRParamForm& ParamForm) {
    const ui::Form& dialog = Dialog(ParamForm);
    for (const auto& [overlay, covered] : kSymmetricOverlays) PlaceOver(dialog, covered, overlay);
    for (const auto& [overlay, covered] : kSymmetricOverlays) EnableControl(dialog.Item(overlay), false);
}

void LayoutBracketControls(clRParamForm& ParamForm) {
    const ui::Form& dialog = Dialog(ParamForm);
    for (const char* n : {"1", "2", "3"}) {
        for (const std::string dimension : {"Height", "Length"}) {
            PlaceOver(dialog, "textboxBracket" + dimension + n, "textboxBracketRel" + dimension + n);
        }
    }
}

void FillFrameTypeCombos(clRParamForm& ParamForm) {
    const ui::Form& dialog = Dialog(ParamForm);
    for (const char* combo : {"comboboxFrameType", "comboboxFrameTypeBack"}) {
        ui::ComboBox& list = dialog.Get<ui::ComboBox>(combo);
        list.Clear();
        list.SetMatchRequired(true);
        for (const char* label : kFrameTypeLabels) list.AddItem(dialog.Item(label).Caption());
    }
    for (const char* front : kFrontOuterFrameControls) PlaceOver(dialog, front, std::string(front) + "Back");
}

void FillLoadTypeCombos(clRParamForm& ParamForm) {
    for (const char* combo : kCoverCombos) modCovers::FillCoverCombo(Combo(ParamForm, combo));
}

void FillClimateCombos(clRParamForm& ParamForm) {
    SkipOnFailure([&] { ModFrance::FillDeptList(&Combo(ParamForm, "comboboxPlace")); });
    SkipOnFailure([&] {
        Combo(ParamForm, "comboboxWindPressureType").Clear();
        Combo(ParamForm, "comboboxWindPressureType").SetMatchRequired(true);
    });
    for (const char* label : kWindPressureTypeLabels) {
        SkipOnFailure([&] { Combo(ParamForm, "comboboxWindPressureType").AddItem(frmTexts::Caption(label)); });
    }
}

void FillCodeCombos(clRParamForm& ParamForm) {
    ui::Form& dialog = Dialog(ParamForm);
    CodeChoice::FillCodeCombo(dialog, "comboboxStandard", CodeChoice::kDesignCodes);
    CodeChoice::FillCodeCombo(dialog, "comboboxComb", CodeChoice::kCombinationCodes);
    CodeChoice::FillCodeCombo(dialog, "comboboxSnowWindCode", kSnowWindCodes);
}

void FillProfileCombos(clRParamForm& ParamForm) {
    std::vector<std::string> names;
    clRLabel().fillSectNames(names);
    FillCombos(ParamForm, names, kProfileCombos);
}

void FillMaterialCombos(clRParamForm& ParamForm) {
    std::vector<std::string> names;
    clRLabel().fillMaterNames(names);
    FillCombos(ParamForm, names, kMaterialCombos);
}

void InitControls(clRParamForm& ParamForm) {
    for (const PageProcedure step :
         {LayoutSymmetricControls, UpdateUnitsLabel, FillFrameTypeCombos, FillLoadTypeCombos, LayoutBracketControls,
          FillClimateCombos, FillCodeCombos, FillSupportCombos, FillProfileCombos, FillMaterialCombos}) {
        SkipOnFailure([&] { step(ParamForm); });
    }
    for (const char* name : kParamsNotChangingModification) ParamForm.ParamsNotChangingModificationStatus.insert(name);
}

void OnAfterParamsToControls(clRParamForm& ParamForm) {
    FillNoteTemplatesList(ParamForm);
    UpdateBoxUnitLabels(ParamForm);
    modBays::RefreshBayLists(ParamForm);
    for (const char* name : kCodeCombos) {
        ui::ComboBox& combo = Combo(ParamForm, name);
        if (combo.Text().empty() && combo.ListCount() > 0) combo.SetListIndex(0);
    }
    // A template of an EC3 design that combines by CM66 (as templates did before the EN 1990
    // combinations) opens with them.
    CodeChoice::FollowDesignCode(Dialog(ParamForm), "comboboxStandard", "comboboxComb");
}

void UpdateAllPages(clRParamForm& ParamForm) {
    const FlagGuard updating(gUpdatingAllPages());
    // The climate data of the code the template shows, before the pages that use them.
    OnSnowWindCodeChanged(ParamForm);
    for (const PageRow& row : kPageRefreshes) row.procedure(ParamForm);
}

void ValidatePages(clRParamForm& ParamForm, const clRPage* page) {
    for (const PageRow& row : kPageValidations) {
        if (!page || page == ParamForm.Pages().Find(row.pageKey)) row.procedure(ParamForm);
    }
}

}  // namespace modCtrlMngr
