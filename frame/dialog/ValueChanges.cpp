#include "frame/dialog/ValueChanges.h"

#include "frame/dialog/CtrlRelations.h"
#include "frame/dialog/GeometryPages.h"
#include "frame/dialog/LoadsPages.h"
#include "frame/dialog/ThreeDPages.h"
#include "frame/loads/ModFrance.h"
#include "frame/loads/modCovers.h"
#include "framework/forms/CodeChoice.h"
#include "framework/forms/CalcNotesPages.h"
#include "framework/forms/KeyCheck.h"
#include "framework/forms/clRParamForm.h"

#include "platform/core/Strings.h"
#include "platform/core/Variant.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

using PageProcedure = void (*)(clRParamForm&);

// The controls whose change refreshes a page, by event.
struct RefreshRow {
    PageProcedure refresh;
    std::initializer_list<const char*> onChange;
    std::initializer_list<const char*> onClick;
};

const std::initializer_list<RefreshRow> kRefreshes = {
    {modCtrlMngr::UpdateTrussPage, {"checkboxTruss"}, {}},
    {modCtrlMngr::UpdateBracketsPage,
     {"checkboxBracket1", "checkboxBracket2", "checkboxBracket3", "OptionButtonAbsoluteDimBrack",
      "OptionButtonRealiveDimBrack"},
     {"CheckBoxRelHBracket1", "CheckBoxRelHBracket2", "CheckBoxRelHBracket3", "CheckBoxRelLBracket1",
      "CheckBoxRelLBracket2", "CheckBoxRelLBracket3"}},
    {modCtrlMngr::UpdateCantileverPage, {"checkboxCantilever"}, {}},
    // Any change of the geometry sub page shown refreshes the slab page too.
    {modCtrlMngr::UpdateSlabPage,
     {"checkboxSlab", "checkboxLeftSlab", "checkboxLeftColSlab", "checkboxRightSlab", "checkboxRightColSlab",
      "MultiPage2"},
     {"imageSlab"}},
    {modCtrlMngr::UpdateEavesPage,
     {"checkboxLeftEaves", "checkboxLeftEavesBracket", "checkboxRightEaves", "checkboxRightEavesBracket"}, {}},
    {modCtrlMngr::UpdateAcroteriumPage, {"checkboxLeftAcroterium", "checkboxRightAcroterium"}, {}},
    {modCtrlMngr::UpdateOuterFramePage, {"comboboxFrameType", "comboboxFrameTypeBack"}, {}},
    {modCtrlMngr::UpdateGeneral3DPage, {}, {"checkboxLongitudinalBeam", "CheckBoxTopLongitudinalBeam"}},
    {modCtrlMngr::UpdatePurlinsPage,
     {"checkboxPurlinsAvailable", "optionbuttonDefineByPurlinEspc", "optionbuttonDefineByPurlinNo",
      "optionbuttonSinglePurlins"},
     {"checkboxPurlinsCantileverBack", "checkboxPurlinsCantileverFront", "checkboxPurlinsIsColOffset",
      "checkboxPurlinsIsTopOffset", "optionbuttonContinousPurlins"}},
    {modCtrlMngr::UpdateDeadLiveLoadPage, {"checkboxDeadLoadRoof"},
     {"checkboxLiveLoadRoof", "checkboxDeadLoadEaves", "checkboxLiveLoadEaves", "checkboxDeadLoadLeftSlab",
      "checkboxLiveLoadLeftSlab", "checkboxDeadLoadRightSlab", "checkboxLiveLoadRightSlab"}},
    {modCtrlMngr::UpdateSnowWindAdvancedPage,
     {"checkboxDeltaCoef", "checkboxSnowRedistribution", "checkboxDoorLeft", "checkboxDoorRight", "checkboxDoorFront",
      "checkboxDoorRear"},
     {}},
    {modCtrlMngr::UpdateCalcPage,
     {"optionbuttonCalculations3D", "optionbuttonCalculations2D", "checkboxFrameCalc", "checkboxPurlinCalc",
      "checkboxBracingsCalc"},
     {"checkboxInsertPoint"}},
    {modCtrlMngr::UpdateNotesPage, {}, {"checkboxNote", "optionbuttonSimplifiedNote", "optionbuttonNoteCustom"}},
    {modCtrlMngr::UpdateDimParamsPage, {},
     {"checkboxGroupColumnIsMat", "checkboxGroupBeamIsMat", "checkboxGroupTrussChordIsMat", "checkboxGroupTrussDiagIsMat",
      "checkboxGroupTrussPostIsMat", "checkboxGroupSlabColumnIsMat", "checkboxGroupSlabBeamIsMat",
      "checkboxGroupEaveIsMat", "checkboxGroupAtticIsMat", "checkboxGroupStrutIsMat", "checkboxGroupPurlinIsMat",
      "checkboxGroupBracingIsMat", "checkboxGroupOFColumnIsMat", "checkboxGroupOFBeamIsMat",
      "checkboxGroupOFBracingIsMat"}},
};

// The boxes that change a roof dimension without being one: a change recomputes the roof.
constexpr std::initializer_list<const char*> kRoofInputs = {"textboxFrameHalfWidth", "textboxLeftColumnHeight",
                                                             "textboxFrameWidth"};

// The left-side source of each mirror laid over the right side of a symmetric frame.
constexpr std::initializer_list<std::pair<const char*, const char*>> kMirrors = {
    {"textboxLeftColumnHeight", "textboxLeftColumnHeightSym"},
    {"textboxLeftFootingDepth", "textboxLeftFootingDepthSym"},
    {"comboboxSupportLeft", "comboboxSupportLeftSym"},
    {"comboboxProfile1", "comboboxProfile1Sym"},
    {"comboboxProfile3", "comboboxProfile3Sym"},
};

// Each cover combo and the dead load its cover sets.
constexpr std::initializer_list<std::pair<const char*, const char*>> kCoverCombos = {
    {"comboboxDeadLoadRoofType", "RoofDeadLoad"},
    {"comboboxDeadLoadEavesType", "EavesDeadLoad"},
    {"comboboxLeftSlabLoadType", "DeadLoadLeft"},
    {"comboboxRightSlabLoadType", "DeadLoadRight"},
};

// The numeric boxes: they take only the characters of numbers, ratios and points.
constexpr std::initializer_list<const char*> kNumericBoxes = {
    "textboxAltitude", "textboxBracketHeight1", "textboxBracketHeight2", "textboxBracketHeight3",
    "textboxBracketLength1", "textboxBracketLength2", "textboxBracketLength3", "textboxBracketRelHeight1",
    "textboxBracketRelHeight2", "textboxBracketRelHeight3", "textboxBracketRelLength1", "textboxBracketRelLength2",
    "textboxBracketRelLength3", "textboxCantileverBack", "textboxCantileverFront", "textboxCantileverHeight",
    "textboxCantileverLength", "textboxDeadLoadLeft", "textboxDeadLoadRight", "textboxDeltaCoefficient",
    "textboxDisplacementBeam", "textboxDisplacementColumn", "textboxDisplacementPurlin", "textboxDoorFrontPerme",
    "textboxDoorLeftPerme", "textboxDoorRearPerme", "textboxDoorRightPerme", "textboxEavesDeadLoad",
    "textboxEavesDisplacement", "textboxEavesLiveLoad", "textboxEspacement", "textboxFrameHalfWidth",
    "textboxFrameWidth", "textboxInsertPointCoordinates", "textboxLeftAcroteriumHeight", "textboxLeftColumnHeight",
    "textboxLeftEavesAngle", "textboxLeftEavesBracketHeight", "textboxLeftEavesBracketLength",
    "textboxLeftEavesHeight", "textboxLeftEavesLength", "textboxLeftFootingDepth", "textboxLeftPostHeight",
    "textboxLeftSlabHeight", "textboxLeftSlabLength", "textboxLength", "textboxLiveLoadLeft",
    "textboxLiveLoadRight", "textboxLowerChordLift", "textboxManualExtrSnowPressure", "textboxManualSnowPressrue",
    "textboxManualWindPressure", "textboxMaxHorizCraneForce", "textboxMaxHorizLongCraneForce",
    "textboxMaxVertCraneForce", "textboxMiddlePostHeight", "textboxMinHorizCraneForce",
    "textboxMinHorizLongCraneForce", "textboxMinVertCraneForce", "textboxNumberOfFields", "textboxNumberOfFrames",
    "textboxNumberOfPurlinsLeft", "textboxNumberOfPurlinsRight", "textboxNumberOfRightFields", "textboxOFBasement",
    "textboxOFBasementBack", "textboxOFBeamDeflection", "textboxOFColDeflection", "textboxOFDim1",
    "textboxOFDim1Back", "textboxOFDim2", "textboxOFDim2Back", "textboxOFDim3", "textboxOFDim3Back",
    "textboxOFDim4", "textboxOFDim4Back", "textboxOFNumberOfColumns1", "textboxOFNumberOfColumns1Back",
    "textboxOFNumberOfColumns2", "textboxOFNumberOfColumns2Back", "textboxPermeabilityFrontWall",
    "textboxPermeabilityLeftWall", "textboxPermeabilityRearWall", "textboxPermeabilityRightWall",
    "textboxPurlinsColOffsetLeft", "textboxPurlinsColOffsetRight", "textboxPurlinsEspacementLeft",
    "textboxPurlinsEspacementRight", "textboxPurlinsTopOffsetLeft", "textboxPurlinsTopOffsetRight",
    "textboxPurlinsWithBracesLeft", "textboxPurlinsWithBracesRight", "textboxRightAcroteriumHeight",
    "textboxRightColumnHeight", "textboxRightEavesAngle", "textboxRightEavesBracketHeight",
    "textboxRightEavesBracketLength", "textboxRightEavesHeight", "textboxRightEavesLength",
    "textboxRightFootingDepth", "textboxRightPostHeight", "textboxRightSlabHeight", "textboxRightSlabLength",
    "textboxRoofAngle", "textboxRoofBracingNumber", "textboxRoofBracingPurlins", "textboxRoofDeadLoad",
    "textboxRoofHeight", "textboxRoofLiveLoad", "textboxSlabBeamsEspacement", "textboxSlabDisplacement",
    "textboxSnowRedistributionCoef", "textboxWallBracingHeight1", "textboxWallBracingHeight2",
};

std::string Handler(std::string_view control, std::string_view event) {
    return std::string(control) + "_" + std::string(event);
}

}  // namespace

MainDialogValueChanges::MainDialogValueChanges(ui::Form& dialog, clRParamForm& ParamForm)
    : dialog_(dialog), form_(ParamForm) {
    BindRefreshes();
    BindRelatedBoxes();
    BindRoofShape();
    BindMirrors();
    BindClimate();
    BindCovers();
    BindKeyFilter();
}

int16_t MainDialogValueChanges::EditState(const std::string& box) const {
    for (const RelatedBox& related : related_) {
        if (core::IEqual()(related.name, box)) return related.state;
    }
    return 0;
}

void MainDialogValueChanges::BindRefreshes() {
    for (const RefreshRow& row : kRefreshes) {
        const auto refresh = [this, procedure = row.refresh](ui::EventArgs&) { procedure(form_); };
        for (const char* control : row.onChange) dialog_.On(Handler(control, "Change"), refresh);
        for (const char* control : row.onClick) dialog_.On(Handler(control, "Click"), refresh);
    }
    // Models saved need their file names: the empty boxes get the default ones first.
    dialog_.On("checkboxSaveKTD_Change", [this](ui::EventArgs&) {
        const core::Variant save = dialog_.Item("checkboxSaveKTD").Value();
        if (!save.IsNull() && core::CBool(save)) modCtrlRelations::SetDefaultModelFileNames();
        modCtrlMngr::UpdateCalcPage(form_);
    });
}

// A relation applies once per user edit: the box's AfterUpdate, which follows only the user's
// change, applies it when the box changed since it was entered. A text the program writes marks
// the box changed but brings no AfterUpdate, and the next Enter forgets it.
void MainDialogValueChanges::BindRelatedBoxes() {
    for (RelatedBox& box : related_) {
        dialog_.On(Handler(box.name, "Enter"), [&box](ui::EventArgs&) { box.state = kEntered; });
        dialog_.On(Handler(box.name, "Change"), [&box](ui::EventArgs&) { box.state |= kChanged; });
        dialog_.On(Handler(box.name, "AfterUpdate"), [this, &box](ui::EventArgs&) { AfterUpdate(box); });
        dialog_.On(Handler(box.name, "Exit"),
                   [&box](ui::EventArgs&) { box.state = static_cast<int16_t>((box.state & kChanged) | kLeft); });
    }
    for (const char* input : kRoofInputs) {
        dialog_.On(Handler(input, "AfterUpdate"), [](ui::EventArgs&) { modCtrlRelations::ApplyRoofRelation(nullptr); });
    }
}

void MainDialogValueChanges::AfterUpdate(RelatedBox& box) {
    if (!(box.state & kChanged)) return;
    ui::Control& control = dialog_.Item(box.name);
    if (box.roof) {
        modCtrlRelations::ApplyRoofRelation(&control);
        box.state = 0;
    } else {
        modCtrlRelations::ApplyFramesRelation(&control);
    }
}

// The symmetry and the roof type recompute the roof and refresh the pages that follow them; of the two roof
// options only the one just chosen does it, so that a change of roof type does it once.
void MainDialogValueChanges::BindRoofShape() {
    const auto reshape = [this] {
        modCtrlRelations::ApplyRoofRelation(nullptr);
        modCtrlMngr::UpdateGeneralGeometryPage(form_);
        modCtrlMngr::ValidateGeneralGeometryPage(form_);
        // The pages whose boxes follow the roof's shape: the right rafter's section, the ridge
        // strut, the right slope's purlins.
        modCtrlMngr::UpdateProfilesPage(form_);
        modCtrlMngr::UpdateGeneral3DPage(form_);
        modCtrlMngr::UpdatePurlinsPage(form_);
    };
    dialog_.On("checkboxSymetricFrame_Change", [reshape](ui::EventArgs&) { reshape(); });
    for (const char* option : {"optionbuttonGableRoof", "optionbuttonSinglePitchRoof"}) {
        dialog_.On(Handler(option, "Change"), [this, option, reshape](ui::EventArgs&) {
            if (core::CBool(dialog_.Item(option).Value())) reshape();
        });
    }
}

void MainDialogValueChanges::BindMirrors() {
    for (const auto& [source, mirror] : kMirrors) {
        dialog_.On(Handler(source, "Change"), [this, source = source, mirror = mirror](ui::EventArgs&) {
            dialog_.Item(mirror).SetText(dialog_.Item(source).Text());
        });
    }
}

void MainDialogValueChanges::BindClimate() {
    dialog_.On("comboboxSnowWindCode_Change", [this](ui::EventArgs&) { modCtrlMngr::OnSnowWindCodeChanged(form_); });
    // The combinations follow the design code: EN 1990 for EC3, CM66 for CM66.
    dialog_.On("comboboxStandard_Change", [this](ui::EventArgs&) {
        CodeChoice::FollowDesignCode(dialog_, "comboboxStandard", "comboboxComb");
    });
    dialog_.On("comboboxPlace_Change", [this](ui::EventArgs&) {
        modCtrlMngr::UpdateSnowWindLoadPage(form_);
        dialog_.Item("LabelKanton").SetCaption(dialog_.Item("comboboxPlace").Text());
    });
    dialog_.On("comboboxCanton_Change", [this](ui::EventArgs&) {
        ModFrance::UpdateWindPressure(form_);
        ModFrance::OnSnowOptionChange(form_);
        modCtrlMngr::UpdateSnowWindLoadPage(form_);
    });
    for (const char* option : {"optionbuttonNormalWind", "optionbuttonExtremeWind", "optionbuttonSiteCovered",
                               "optionbuttonSiteNormal", "optionbuttonSiteExposed"}) {
        dialog_.On(Handler(option, "Click"), [this](ui::EventArgs&) { ModFrance::UpdateWindPressure(form_); });
    }
    for (const char* option : {"optionbuttonNormalSnow", "optionbuttonAccidentalSnow", "optionbuttonNormAccidentSnow"}) {
        dialog_.On(Handler(option, "Click"), [this](ui::EventArgs&) { ModFrance::OnSnowOptionChange(form_); });
    }
    dialog_.On("imageSnowWindLoad_MouseMove", [this](ui::EventArgs& e) {
        ModFrance::MapMouseMove(dialog_.Get<ui::Image>("imageSnowWindLoad"), e.X, e.Y);
        ui::Control& label = dialog_.Item("LabelKanton");
        label.SetCaption(ModFrance::GetDeptName(false));
        label.SetBorderStyle(core::Trim(label.Caption()).empty() ? ui::BorderStyle::None : ui::BorderStyle::Single);
    });
    // The department the mouse was last over, whichever button and wherever the mouse is now.
    dialog_.On("imageSnowWindLoad_MouseDown",
               [this](ui::EventArgs&) { dialog_.Item("comboboxPlace").SetText(ModFrance::GetDeptName(true)); });
}

void MainDialogValueChanges::BindCovers() {
    for (const auto& [combo, deadLoad] : kCoverCombos) {
        dialog_.On(Handler(combo, "Change"), [this, combo = combo, deadLoad = deadLoad](ui::EventArgs&) {
            modCovers::ApplyCoverLoad(form_, core::CStr(dialog_.Item(combo).Value()), deadLoad);
        });
    }
}

void MainDialogValueChanges::BindKeyFilter() {
    for (const char* box : kNumericBoxes) ApplyKeyCheck(dialog_, box);
}
