#include "frame/dialog/LoadsPages.h"

#include "frame/dialog/PageRules.h"
#include "frame/loads/ModFrance.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/modCtrlMngr.h"
#include "framework/params/clRParameter.h"

#include "platform/core/Variant.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace modCtrlMngr {

namespace {

// The fifteen member groups of the Groups page, in the order their material combos are enabled.
constexpr std::array<const char*, 15> kMemberGroups{"Attic",    "Beam",     "Bracing",   "Column",     "Eave",
                                                    "OFBeam",   "OFBracing", "OFColumn", "Purlin",     "SlabBeam",
                                                    "SlabColumn", "Strut",  "TrussChord", "TrussDiag", "TrussPost"};

// The controls of a member group's row: its label, its check box and its material combo.
constexpr std::array<std::pair<const char*, const char*>, 3> kGroupRowParts{
    {{"LabelGroup", ""}, {"checkboxGroup", "IsMat"}, {"comboboxGroup", "Mat"}}};

std::string GroupBox(std::string_view group) { return "checkboxGroup" + std::string(group) + "IsMat"; }
std::string GroupCombo(std::string_view group) { return "comboboxGroup" + std::string(group) + "Mat"; }

bool AnySet(const PageControls& c, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        if (c.IsSet(name)) return true;
    }
    return false;
}

// For the pages that have no required box: always valid.
void SetValidPageStatus(clRParamForm& ParamForm, std::string_view pageKey, bool inactive) {
    clRPage& page = ParamForm.Pages().Item(std::string(pageKey));
    page.Valid = true;
    page.Inactive = inactive;
}

// The picture of the slabs the frame has, the slab over the whole frame first.
const char* SlabLoadPicture(bool slab, bool leftSlab, bool rightSlab) {
    if (slab) return "3DeadLiveLoadSlab.gif";
    if (leftSlab && rightSlab) return "3DeadLiveLoad2Slabs.gif";
    if (leftSlab) return "3DeadLiveLoadLeftSlab.gif";
    if (rightSlab) return "3DeadLiveLoadRightSlab.gif";
    return "3DeadLiveLoadSlabBlank.gif";
}

// The canton list and the region boxes for the department and the code shown.
void RefreshCantons(const PageControls& c) {
    const ui::Form& dialog = c.Dialog();
    ModFrance::OnPlaceChange(dialog.Get<ui::ComboBox>("comboboxPlace"), dialog.Get<ui::ComboBox>("comboboxCanton"),
                             c.Item("textboxWindCanton"), c.Item("textboxSnowCanton"),
                             core::CStr(c.Item("comboboxSnowWindCode").Value()));
}

}  // namespace

// ---- Validity ----

void ValidateDeadLiveLoadPage(clRParamForm& ParamForm) {
    const bool loads = AnySet(PageControls(ParamForm),
                              {"checkboxDeadLoadRoof", "checkboxLiveLoadRoof", "checkboxDeadLoadLeftSlab",
                               "checkboxLiveLoadLeftSlab", "checkboxDeadLoadRightSlab", "checkboxLiveLoadRightSlab"});
    SetPageStatus(ParamForm, "PageDeadLiveLoad", !loads);
}

void ValidateSnowWindLoadPage(clRParamForm& ParamForm) {
    const bool climate = AnySet(PageControls(ParamForm), {"checkboxWind", "checkboxSnow"});
    SetPageStatus(ParamForm, "PageSnowWindLoad", !climate);
}

// The doors, permeabilities and coefficients of this page reach the snow and wind input whenever
// wind or snow is generated, manual definition or not: a page that refuses one of them applies.
void ValidateSnowWindAdvancedPage(clRParamForm& ParamForm) {
    const PageControls c(ParamForm);
    const bool manual = c.IsSet("CheckBoxManualWindSnow");
    const bool climate = AnySet(c, {"checkboxWind", "checkboxSnow"});
    clRPage& page = ParamForm.Pages().Item(std::string("PageSnowWindAdvanced"));
    page.Valid = ParamForm.PageMngr().IsValidPage(ParamForm, page);
    page.Inactive = !climate || (!manual && page.Valid);
}

void ValidateCranePage(clRParamForm& ParamForm) { SetPageStatus(ParamForm, "PageCrane", false); }

void ValidateSeismicPage(clRParamForm& ParamForm) {
    const bool seismic = PageControls(ParamForm).IsSet("checkboxSeismic");
    SetPageStatus(ParamForm, "PageSeismic", !seismic);
}

void ValidateDimParamsPage(clRParamForm& ParamForm) {
    const PageControls c(ParamForm);
    const bool ownMaterial =
        std::any_of(kMemberGroups.begin(), kMemberGroups.end(), [&](const char* group) { return c.IsSet(GroupBox(group)); });
    SetValidPageStatus(ParamForm, "PageDimParams", !ownMaterial);
}

// ---- Refresh ----

void UpdateDeadLiveLoadPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls c(ParamForm);
    const bool single = c.IsSet("optionbuttonSinglePitchRoof");
    const bool eaves = c.IsSet("checkboxLeftEaves") || c.IsSet("checkboxRightEaves");
    const bool slab = c.IsSet("checkboxSlab");
    const bool leftSlab = c.IsSet("checkboxLeftSlab");
    const bool rightSlab = c.IsSet("checkboxRightSlab");

    c.Enable({"textboxRoofDeadLoad"}, c.IsSet("checkboxDeadLoadRoof"));
    c.Enable({"textboxRoofLiveLoad"}, c.IsSet("checkboxLiveLoadRoof"));
    c.Show({"textboxEavesDeadLoad", "textboxEavesLiveLoad", "comboboxDeadLoadEavesType", "checkboxDeadLoadEaves",
            "checkboxLiveLoadEaves", "LabelLoadEaves"},
           eaves);
    c.Enable({"textboxEavesDeadLoad"}, c.IsSet("checkboxDeadLoadEaves"));
    c.Enable({"textboxEavesLiveLoad"}, c.IsSet("checkboxLiveLoadEaves"));
    // The slab over the whole frame is loaded through the left row.
    c.Show({"checkboxDeadLoadLeftSlab", "textboxDeadLoadLeft", "checkboxLiveLoadLeftSlab", "textboxLiveLoadLeft",
            "comboboxLeftSlabLoadType"},
           slab || leftSlab);
    c.Show({"checkboxDeadLoadRightSlab", "textboxDeadLoadRight", "checkboxLiveLoadRightSlab", "textboxLiveLoadRight",
            "comboboxRightSlabLoadType", "LabelLoadRightSlab"},
           rightSlab && !slab);
    // The label names the slab the left row loads: the whole slab or the left one.
    c.Show({"LabelLoadSlab"}, slab);
    c.Show({"LabelLoadLeftSlab"}, leftSlab && !slab);
    c.Enable({"textboxDeadLoadLeft"}, c.IsSet("checkboxDeadLoadLeftSlab"));
    c.Enable({"textboxLiveLoadLeft"}, c.IsSet("checkboxLiveLoadLeftSlab"));
    c.Enable({"textboxDeadLoadRight"}, c.IsSet("checkboxDeadLoadRightSlab"));
    c.Enable({"textboxLiveLoadRight"}, c.IsSet("checkboxLiveLoadRightSlab"));
    c.Item("LabelLoadUnit").SetCaption("[" + PageParameter(ParamForm, "RoofDeadLoad").UnitName() + "]");

    if (PicturesHeldBack()) return;
    c.LoadPagePicture("imageDeadLiveLoadRoof",
                      single ? "3DeadLiveLoadSinglePitchRoof.gif" : "3DeadLiveLoadGableRoof.gif", Repaint::Dialog);
    // Both eaves pictures together show the eaves the frame has; without eaves they keep their
    // picture, hidden.
    for (const char* image : {"imageLeftEavesLoad", "imageRightEavesLoad"}) c.Show({image}, eaves);
    c.LoadPagePicture("imageLeftEavesLoad", eaves ? "3DeadLiveLoadLeftEaves.gif" : "", Repaint::Dialog);
    c.LoadPagePicture("imageRightEavesLoad", eaves ? "3DeadLiveLoadRightEaves.gif" : "", Repaint::Dialog);
    c.LoadPagePicture("imageDeadLiveLoadSlab", SlabLoadPicture(slab, leftSlab, rightSlab), Repaint::Dialog);
}

void UpdateSnowWindLoadPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls c(ParamForm);
    // The department map is the page's own picture: it only needs showing.
    if (!PicturesHeldBack()) c.Show({"imageSnowWindLoad"}, true);
    RefreshCantons(c);
}

void UpdateSnowWindAdvancedPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls c(ParamForm);
    const bool delta = c.IsSet("checkboxDeltaCoef");
    const bool redistribution = c.IsSet("checkboxSnowRedistribution");
    const bool doorLeft = c.IsSet("checkboxDoorLeft");
    const bool doorRight = c.IsSet("checkboxDoorRight");
    const bool doorFront = c.IsSet("checkboxDoorFront");
    const bool doorRear = c.IsSet("checkboxDoorRear");

    c.Enable({"textboxDeltaCoefficient"}, delta);
    c.Enable({"textboxSnowRedistributionCoef"}, redistribution);
    c.Enable({"textboxDoorLeftPerme"}, doorLeft);
    c.Enable({"textboxDoorRightPerme"}, doorRight);
    c.Enable({"textboxDoorFrontPerme"}, doorFront);
    c.Enable({"textboxDoorRearPerme"}, doorRear);

    if (!PicturesHeldBack()) c.Show({"imageSnowWindAdvanced"}, true);
}

void UpdateCranePage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges || PicturesHeldBack()) return;
    PageControls(ParamForm).ShowPagePicture("imageCraneForces", "4CraneLoad.gif", Repaint::No);
}

void UpdateCalcPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls c(ParamForm);
    const bool saveModels = c.IsSet("checkboxSaveKTD");
    const bool whole3D = c.IsSet("optionbuttonCalculations3D");
    const bool insertPoint = c.IsSet("checkboxInsertPoint");
    // A model-file name is asked for only for a kind that is calculated and saved.
    const bool saved2D = saveModels && !whole3D;

    c.Enable({"textboxFileName3D", "commandButtonFileName3D"}, saveModels && whole3D);
    c.Enable({"textboxFrameName", "commandButtonFrameName"}, saved2D && c.IsSet("checkboxFrameCalc"));
    c.Enable({"textboxPurlinName", "commandButtonPurlinName"}, saved2D && c.IsSet("checkboxPurlinCalc"));
    c.Enable({"textboxBracingsName", "commandButtonBracingsName"}, saved2D && c.IsSet("checkboxBracingsCalc"));
    c.Enable({"checkboxFrameCalc", "checkboxPurlinCalc", "checkboxBracingsCalc"}, !whole3D);
    c.Enable({"textboxInsertPointCoordinates"}, insertPoint);
}

void UpdateDimParamsPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls c(ParamForm);
    const int16_t pitch =
        core::CInt(core::Variant(c.Item(GroupBox("Beam")).Top() - c.Item(GroupBox("Column")).Top()));

    // The outer-frame rows follow each other one row pitch apart, from the outer-frame beams row.
    for (const auto& row : kGroupRowParts) {
        const auto part = [&](const char* group) -> ui::Control& {
            return c.Item(row.first + std::string(group) + row.second);
        };
        part("OFColumn").SetTop(part("OFBeam").Top() + pitch);
        part("OFBracing").SetTop(part("OFColumn").Top() + pitch);
    }

    for (const char* group : kMemberGroups) c.Enable({GroupCombo(group)}, c.IsSet(GroupBox(group)));
}

void OnSnowWindCodeChanged(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls c(ParamForm);
    ModFrance::LoadClimDb(core::CStr(c.Item("comboboxSnowWindCode").Value()));
    // Refilling the list clears the box: the department shown (the template's, after a template
    // was shown) stays chosen.
    ui::ComboBox& place = c.Dialog().Get<ui::ComboBox>("comboboxPlace");
    const std::string department = place.Text();
    ModFrance::FillDeptList(&place);
    place.SetText(department);
    RefreshCantons(c);
}

}  // namespace modCtrlMngr
