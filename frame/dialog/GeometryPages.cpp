#include "frame/dialog/GeometryPages.h"

#include "frame/dialog/PageRules.h"
#include "framework/forms/clRParamForm.h"

#include "platform/core/Strings.h"
#include "platform/core/Variant.h"
#include "platform/ui/Form.h"

#include <array>
#include <utility>

namespace modCtrlMngr {

namespace {

bool AnySlab(const PageControls& c) {
    return c.IsSet("checkboxSlab") || c.IsSet("checkboxLeftSlab") || c.IsSet("checkboxRightSlab");
}

std::string UnitCaption(clRParamForm& ParamForm, const std::string& parameter) {
    return "[" + PageParameter(ParamForm, parameter).UnitName() + "]";
}

}  // namespace

// ---- General, Profiles, Truss ----

void ValidateGeneralGeometryPage(clRParamForm& ParamForm) { SetPageStatus(ParamForm, "PageGeneralGeometry", false); }

void ValidateProfilesPage(clRParamForm& ParamForm) { SetPageStatus(ParamForm, "PageProfiles", false); }

void ValidateTrussPage(clRParamForm& ParamForm) {
    const bool truss = PageControls(ParamForm).IsSet("checkboxTruss");
    SetPageStatus(ParamForm, "PageTruss", !truss);
}

void UpdateGeneralGeometryPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls c(ParamForm);
    const bool single = c.IsSet("optionbuttonSinglePitchRoof");
    // A single-pitch roof has no symmetry, whatever the box says.
    const bool sym = c.IsSet("checkboxSymetricFrame") && !single;
    const bool truss = c.IsSet("checkboxTruss");

    for (const auto& [overlay, covered] : kSymmetricOverlays) {
        c.Show({overlay}, sym);
        c.Show({covered}, !sym);
    }
    c.Enable({"textboxFrameHalfWidth"}, !sym);
    // A box hidden takes its symbol and unit with it.
    c.Show({"textboxFrameHalfWidth", "labelSymbolFrameHalfWidth", "checkboxSymetricFrame"}, !single);
    // A truss gives the roof its own height and slope.
    c.Show({"textboxRoofHeight", "labelSymbolRoofHeight", "textboxRoofAngle", "labelSymbolRoofAngle", "labelUnitOfRoofAngle"},
           !truss);

    const char* picture = single ? (truss ? "1trusssingle.gif" : "1singlepitchroof.gif")
                                 : (truss ? "1truss.gif" : "1gableroof.gif");
    c.ShowPagePicture("imageGeneral", picture, Repaint::No);
}

void UpdateProfilesPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls c(ParamForm);
    const bool single = c.IsSet("optionbuttonSinglePitchRoof");
    const bool groups = c.IsSet("checkboxOtherGroups");
    const bool truss = c.IsSet("checkboxTruss");

    c.Enable({"labelColumnProfiles", "comboboxProfile2"}, !groups);
    c.Enable({"labelBeamProfile1", "comboboxProfile3"}, !truss);
    c.Enable({"labelBeamProfile2", "comboboxProfile4"}, !single && !groups && !truss);

    c.ShowPagePicture("imageProfiles", single ? "2singlepitchroof.gif" : "2gableroof.gif", Repaint::Dialog);
}

std::string TrussButtonPicture(int16_t trussType) {
    if (trussType < 0 || trussType > 5) return "";
    return "Truss" + std::to_string(trussType + 1) + ".gif";
}

void UpdateTrussPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls c(ParamForm);
    const bool truss = c.IsSet("checkboxTruss");
    const int16_t type = PageParameter(ParamForm, "TrussType").AsInteger();
    // Types 4 and 5 have no end posts.
    const bool posts = truss && type != 4 && type != 5;

    c.Enable({"textboxNumberOfFields", "textboxNumberOfRightFields", "optionbuttonTopLeftDiagonals",
              "optionbuttonBotLeftDiagonals"},
             truss);
    c.Enable({"textboxLeftPostHeight", "textboxRightPostHeight"}, posts);
    c.Enable({"textboxLowerChordLift", "checkboxContinousChords", "checkboxMomentsReleased", "commandbuttonTrussType",
              "comboboxTrussProfile1", "comboboxTrussProfile2", "comboboxTrussProfile3", "comboboxTrussProfile4",
              "textboxMiddlePostHeight"},
             truss);

    if (PicturesHeldBack()) return;
    c.ShowPagePicture("imageTruss", "TrussBackground.gif", Repaint::Dialog);
    // The type button follows the stored type at every refresh; it is shown once it has one.
    c.SetResourcePicture("commandbuttonTrussType", TrussButtonPicture(type));
    c.Show({"commandbuttonTrussType"}, true);
}

// ---- Outer frame ----

namespace {

// The controls of the front gable end, each lying over its rear twin of the same name and "Back".
constexpr std::array<const char*, 11> kOuterFrameSideControls{
    "comboboxOuterFrameProfile1", "comboboxOuterFrameProfile2", "comboboxOuterFrameProfile3", "textboxOFDim1",
    "textboxOFDim2", "textboxOFDim3", "textboxOFDim4", "textboxOFNumberOfColumns1",
    "textboxOFNumberOfColumns2", "textboxOFBasement", "ComboBoxOFSupport"};

// The boxes whose dimension the page's picture names; the symbol label "labelSymbol" + the box's name
// without "textbox" stands beside each and is shown while the box of either side is.
constexpr std::array<const char*, 7> kOuterFrameNamedBoxes{
    "OFDim1", "OFDim2", "OFDim3", "OFDim4", "OFBasement", "OFNumberOfColumns1", "OFNumberOfColumns2"};

void ShowSymbolsWithTheirBoxes(const PageControls& c) {
    for (const char* dimension : kOuterFrameNamedBoxes) {
        const std::string box = std::string("textbox") + dimension;
        const bool shown = c.Item(box).Visible() || c.Item(box + "Back").Visible();
        c.Show({std::string("labelSymbol") + dimension}, shown);
    }
}

std::string TypeCaption(const PageControls& c, const char* label) { return c.Item(label).Caption(); }

bool IsTypeNone(const PageControls& c, const std::string& type) {
    return core::Trim(type) == core::Trim(TypeCaption(c, "LabelTypeNone"));
}

enum class OuterFrameType { Type1, Type2, Type3, Untyped };

}  // namespace

void ValidateOuterFramePage(clRParamForm& ParamForm) {
    const PageControls c(ParamForm);
    const bool frontHasType = !IsTypeNone(c, core::CStr(c.Item("comboboxFrameType").Value()));
    // The rear end has a type of its own only when it is not the same as the front.
    const bool rearHasType =
        !c.IsSet("checkboxFrontEqualsBack") && !IsTypeNone(c, core::CStr(c.Item("comboboxFrameTypeBack").Value()));
    SetPageStatus(ParamForm, "PageOuterFrame", !frontHasType && !rearHasType);
}

void UpdateOuterFramePage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls c(ParamForm);
    // Without the choice of a side, both gable ends are one type.
    ui::Control& frontEqualsBack = c.Item("checkboxFrontEqualsBack");
    if (!frontEqualsBack.Visible()) frontEqualsBack.SetValue(true);

    // The side being edited, and whether it has a type other than "None".
    const bool editingRear = !c.IsSet("checkboxFrontEqualsBack") && c.IsSet("optionbuttonOuterFrameBack");
    const std::string typeValue =
        core::CStr(c.Item(editingRear ? "comboboxFrameTypeBack" : "comboboxFrameType").Value());
    const bool typed = !IsTypeNone(c, typeValue);
    const bool front = !editingRear && typed;
    const bool rear = editingRear && typed;

    // The type tests compare the value exactly; a value no caption matches counts as untyped.
    OuterFrameType type = OuterFrameType::Untyped;
    if (typeValue == TypeCaption(c, "LabelType1")) {
        type = OuterFrameType::Type1;
    } else if (typeValue == TypeCaption(c, "LabelType2")) {
        type = OuterFrameType::Type2;
    } else if (typeValue == TypeCaption(c, "labelType3")) {
        type = OuterFrameType::Type3;
    }
    // Under a truss roof every outer frame is handled as type 3.
    const bool truss = c.IsSet("checkboxTruss");
    if (truss && type != OuterFrameType::Untyped) type = OuterFrameType::Type3;

    c.Show({"labelNumberOfColumns1", "labelNumberOfColumns2", "textboxOFNumberOfColumns1", "textboxOFNumberOfColumns2",
            "comboboxOuterFrameProfile3", "comboboxOuterFrameProfile3Back", "comboboxOuterFrameProfile1",
            "comboboxOuterFrameProfile1Back", "labelOFBeamProfile1", "labelOFColumnProfile1", "labelProfileBracing1",
            "textboxOFDim1", "textboxOFDim1Back", "textboxOFDim2", "textboxOFDim2Back", "textboxOFDim3",
            "textboxOFDim3Back", "textboxOFDim4", "textboxOFDim4Back", "LabelOFSupportType"},
           true);
    // The type combo of the side being edited stays, whatever its type.
    c.Show({"comboboxFrameType"}, !editingRear);
    c.Show({"comboboxFrameTypeBack"}, editingRear);
    for (const char* name : kOuterFrameSideControls) {
        c.Show({name}, front);
        c.Show({std::string(name) + "Back"}, rear);
    }

    const auto hideColumnCounts = [&] {
        c.Show({"labelNumberOfColumns1", "labelNumberOfColumns2", "textboxOFNumberOfColumns1", "textboxOFNumberOfColumns2",
                "textboxOFNumberOfColumns1Back", "textboxOFNumberOfColumns2Back"},
               false);
    };
    const char* suffix = ".gif";
    switch (type) {
        case OuterFrameType::Type1:
            hideColumnCounts();
            c.Show({"labelProfileBracing1", "comboboxOuterFrameProfile3", "comboboxOuterFrameProfile3Back"}, false);
            suffix = "1.gif";
            break;
        case OuterFrameType::Type2:
            hideColumnCounts();
            c.Show({"textboxOFDim1", "textboxOFDim1Back"}, false);
            suffix = "2.gif";
            break;
        case OuterFrameType::Type3:
            if (truss) hideColumnCounts();
            c.Show({"comboboxOuterFrameProfile3", "comboboxOuterFrameProfile3Back", "comboboxOuterFrameProfile2",
                    "comboboxOuterFrameProfile2Back", "labelOFBeamProfile1", "labelProfileBracing1", "textboxOFDim1",
                    "textboxOFDim1Back", "textboxOFDim2", "textboxOFDim2Back", "textboxOFDim3", "textboxOFDim3Back",
                    "textboxOFDim4", "textboxOFDim4Back"},
                   false);
            suffix = truss ? "4.gif" : "3.gif";
            break;
        case OuterFrameType::Untyped:
            hideColumnCounts();
            c.Show({"comboboxOuterFrameProfile3", "comboboxOuterFrameProfile3Back", "comboboxOuterFrameProfile1",
                    "comboboxOuterFrameProfile1Back", "labelOFBeamProfile1", "labelOFColumnProfile1",
                    "labelProfileBracing1", "textboxOFDim1", "textboxOFDim1Back", "textboxOFDim2", "textboxOFDim2Back",
                    "textboxOFDim3", "textboxOFDim3Back", "textboxOFDim4", "textboxOFDim4Back", "LabelOFSupportType"},
                   false);
            break;
    }
    ShowSymbolsWithTheirBoxes(c);

    c.ShowPagePicture("imageOuterFrame", std::string("1OuterFrame") + suffix, Repaint::No);
}

// ---- Brackets, Cantilever, Slab, Eaves, Attics ----

void ValidateBracketsPage(clRParamForm& ParamForm) {
    const PageControls c(ParamForm);
    const bool truss = c.IsSet("checkboxTruss");
    const bool bracket1 = !truss && c.IsSet("checkboxBracket1");
    const bool bracket2 = !truss && c.IsSet("checkboxBracket2");
    const bool bracket3 = AnySlab(c) && c.IsSet("checkboxBracket3");
    SetPageStatus(ParamForm, "PageBrackets", !bracket1 && !bracket2 && !bracket3);
}

void ValidateCantileverPage(clRParamForm& ParamForm) {
    const bool cantilever = PageControls(ParamForm).IsSet("checkboxCantilever");
    SetPageStatus(ParamForm, "PageCantilever", !cantilever);
}

void ValidateSlabPage(clRParamForm& ParamForm) {
    const bool slab = AnySlab(PageControls(ParamForm));
    SetPageStatus(ParamForm, "PageSlab", !slab);
}

void ValidateEavesPage(clRParamForm& ParamForm) {
    const PageControls c(ParamForm);
    const bool eaves = c.IsSet("checkboxLeftEaves") || c.IsSet("checkboxRightEaves");
    SetPageStatus(ParamForm, "PageEaves", !eaves);
}

void ValidateAcroteriumPage(clRParamForm& ParamForm) {
    const PageControls c(ParamForm);
    const bool attics = c.IsSet("checkboxLeftAcroterium") || c.IsSet("checkboxRightAcroterium");
    SetPageStatus(ParamForm, "PageAcroterium", !attics);
}

void UpdateBracketsPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls c(ParamForm);
    std::array<bool, 3> relativeHeight{};
    std::array<bool, 3> relativeLength{};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        relativeHeight[i] = c.IsSet("CheckBoxRelHBracket" + n);
        relativeLength[i] = c.IsSet("CheckBoxRelLBracket" + n);
    }
    // Each bracket shows either its absolute or its relative boxes; the hidden ones keep their values.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        c.Show({"textboxBracketHeight" + n}, !relativeHeight[i]);
        c.Show({"textboxBracketLength" + n}, !relativeLength[i]);
        c.Show({"textboxBracketRelHeight" + n}, relativeHeight[i]);
        c.Show({"textboxBracketRelLength" + n}, relativeLength[i]);
        // A factor has no unit: the unit beside a box goes with its absolute box.
        c.Show({"labelUnitOfBracketHeight" + n}, !relativeHeight[i]);
        c.Show({"labelUnitOfBracketLength" + n}, !relativeLength[i]);
    }

    const bool truss = c.IsSet("checkboxTruss");
    const bool anySlab = AnySlab(c);
    // Brackets 1 and 2 carry the rafters of a frame without truss, bracket 3 a slab.
    const std::array<bool, 3> applies{!truss, !truss, anySlab};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        c.Enable({"checkboxBracket" + n}, applies[i]);
        const bool bracket = applies[i] && c.IsSet("checkboxBracket" + n);
        c.Enable({"textboxBracketHeight" + n, "textboxBracketLength" + n, "textboxBracketRelHeight" + n,
                  "textboxBracketRelLength" + n, "CheckBoxRelHBracket" + n, "CheckBoxRelLBracket" + n},
                 bracket);
    }
    c.Item("LabelBracketUnit").SetCaption(UnitCaption(ParamForm, "BracketHeight1"));

    c.ShowPagePicture("imageBrackets", "4brackets.gif", Repaint::No);
    // Four boxes of the page are drawn on the page's background, enabled or not.
    for (const char* name : {"CheckBoxRelHBracket1", "CheckBoxRelLBracket2", "checkboxBracket1", "CheckBoxRelLBracket3"}) {
        c.Item(name).SetBackStyle(ui::BackStyle::Transparent);
    }
}

void UpdateCantileverPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls c(ParamForm);
    const bool cantilever = c.IsSet("checkboxCantilever");
    c.Enable({"textboxCantileverHeight", "textboxCantileverLength", "comboboxCantileverProfile"}, cantilever);
    c.ShowPagePicture("imageCantilever", "5cantilever.gif", Repaint::Dialog);
}

void UpdateSlabPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls c(ParamForm);
    const bool slab = c.IsSet("checkboxSlab");
    const bool left = c.IsSet("checkboxLeftSlab");
    const bool leftCol = c.IsSet("checkboxLeftColSlab");
    const bool right = c.IsSet("checkboxRightSlab");
    const bool rightCol = c.IsSet("checkboxRightColSlab");

    // A slab over the whole frame excludes the left and right slabs, and they exclude it.
    c.Enable({"checkboxSlab"}, !left && !right);
    c.Enable({"checkboxLeftSlab"}, !slab);
    c.Enable({"comboboxLeftSlabProfile", "textboxLeftSlabHeight"}, left && !slab);
    c.Enable({"checkboxRightSlab"}, !slab);
    // The right-side profile and height also describe the slab over the whole frame.
    c.Enable({"comboboxRightSlabProfile", "textboxRightSlabHeight"}, slab || right);
    c.Enable({"textboxSlabDisplacement"}, slab || left || right);
    c.Show({"checkboxLeftColSlab", "checkboxRightColSlab"}, slab);
    c.Enable({"comboboxLeftSlabColProfile", "textboxLeftSlabLength", "comboboxSlabSupportLeft"},
             (left && !slab) || (slab && leftCol));
    c.Enable({"comboboxRightSlabColProfile", "textboxRightSlabLength", "comboboxSlabSupportRight"},
             (right && !slab) || (slab && rightCol));
    c.Enable({"textboxSlabBeamsEspacement"}, slab || left || right);

    const char* picture = slab            ? "6slab_a.gif"
                          : left && right ? "6slab_b.gif"
                          : left          ? "6slab_c.gif"
                          : right         ? "6slab_d.gif"
                                          : "6slab_e.gif";
    c.ShowPagePicture("imageSlab", picture, Repaint::No);
}

void UpdateEavesPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls c(ParamForm);
    const bool left = c.IsSet("checkboxLeftEaves");
    const bool leftBracket = c.IsSet("checkboxLeftEavesBracket");
    const bool right = c.IsSet("checkboxRightEaves");
    const bool rightBracket = c.IsSet("checkboxRightEavesBracket");

    c.Enable({"comboboxLeftEavesProfile", "checkboxLeftEavesBracket", "textboxLeftEavesHeight", "textboxLeftEavesLength",
              "textboxLeftEavesAngle"},
             left);
    c.Enable({"textboxLeftEavesBracketHeight", "textboxLeftEavesBracketLength"}, left && leftBracket);
    c.Enable({"comboboxRightEavesProfile", "checkboxRightEavesBracket", "textboxRightEavesHeight",
              "textboxRightEavesLength", "textboxRightEavesAngle"},
             right);
    c.Enable({"textboxRightEavesBracketHeight", "textboxRightEavesBracketLength"}, right && rightBracket);
    c.Enable({"textboxEavesDisplacement"}, left || right);
    c.Item("LabelEavesBracketUnit").SetCaption(UnitCaption(ParamForm, "LeftEavesBracketHeight"));

    c.ShowPagePicture("imageEaves", "7eaves.gif", Repaint::Dialog);
}

void UpdateAcroteriumPage(clRParamForm& ParamForm) {
    if (ParamForm.LockPageChanges) return;
    const PageControls c(ParamForm);
    const bool left = c.IsSet("checkboxLeftAcroterium");
    const bool right = c.IsSet("checkboxRightAcroterium");
    c.Enable({"comboboxLeftAcroteriumProfile", "textboxLeftAcroteriumHeight"}, left);
    c.Enable({"comboboxRightAcroteriumProfile", "textboxRightAcroteriumHeight"}, right);
    c.ShowPagePicture("imageAcroterium", "8acroterium.gif", Repaint::Dialog);
}

}  // namespace modCtrlMngr
