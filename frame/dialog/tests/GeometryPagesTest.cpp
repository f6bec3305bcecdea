// The Geometry sub pages and the 3D sub page Outer frame: input set as the user sets it, the page
// then shown; each case checks the page's status, the visibility and enabling of its controls and
// the picture its image shows.
#include "frame/dialog/GeometryPages.h"
#include "frame/dialog/tests/PageRulesFixture.h"

#include "framework/params/clRParameter.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace modCtrlMngr;

struct SubPage {
    const char* key;
    const char* image;
    int16_t mainPage;
    int16_t button;
    std::function<void(clRParamForm&)> validate;
    std::function<void(clRParamForm&)> refresh;
};

const SubPage kGeneral{"PageGeneralGeometry", "imageGeneral", 2, 0, ValidateGeneralGeometryPage, UpdateGeneralGeometryPage};
const SubPage kProfiles{"PageProfiles", "imageProfiles", 2, 1, ValidateProfilesPage, UpdateProfilesPage};
const SubPage kTruss{"PageTruss", "imageTruss", 2, 2, ValidateTrussPage, UpdateTrussPage};
const SubPage kBrackets{"PageBrackets", "imageBrackets", 2, 3, ValidateBracketsPage, UpdateBracketsPage};
const SubPage kCantilever{"PageCantilever", "imageCantilever", 2, 4, ValidateCantileverPage, UpdateCantileverPage};
const SubPage kSlab{"PageSlab", "imageSlab", 2, 5, ValidateSlabPage, UpdateSlabPage};
const SubPage kEaves{"PageEaves", "imageEaves", 2, 6, ValidateEavesPage, UpdateEavesPage};
const SubPage kAttics{"PageAcroterium", "imageAcroterium", 2, 7, ValidateAcroteriumPage, UpdateAcroteriumPage};
const SubPage kOuterFrame{"PageOuterFrame", "imageOuterFrame", 3, 3, ValidateOuterFramePage, UpdateOuterFramePage};

// One input and what the page shows for it.
struct PageCase {
    const char* name;
    // Boxes ticked and options chosen by the user, in this order.
    std::vector<std::string> ticked;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
    std::vector<std::string> enabled;
    std::vector<std::string> disabled;
    const char* picture;
    bool inactive;
};

class GeometryPagesTest : public PageRulesTest {
protected:
    // Shows the sub page as its page button does, then validates it as leaving it does.
    void ShowPage(const SubPage& page) const {
        Item("MultiPage1").SetValue(int32_t{page.mainPage});
        page.refresh(*form);
        page.validate(*form);
    }

    void Check(const SubPage& page, const PageCase& c) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : c.ticked) Tick(name);
        ShowPage(page);
        for (const std::string& name : c.shown) EXPECT_TRUE(Shown(name)) << name << " shown";
        for (const std::string& name : c.hidden) EXPECT_FALSE(Shown(name)) << name << " hidden";
        for (const std::string& name : c.enabled) EXPECT_TRUE(Enabled(name)) << name << " enabled";
        for (const std::string& name : c.disabled) EXPECT_FALSE(Enabled(name)) << name << " disabled";
        EXPECT_EQ(PictureFile(page.image), c.picture);
        EXPECT_TRUE(Shown(page.image));
        EXPECT_EQ(Page(page.key).Inactive, c.inactive);
        EXPECT_TRUE(Page(page.key).Valid);
    }
    // Each case on the dialog as its design starts, every required box of the page filled.
    void CheckAll(const SubPage& page, const std::vector<PageCase>& cases) {
        for (const PageCase& c : cases) {
            TearDown();
            SetUp();
            Check(page, c);
        }
    }
};

const std::vector<std::string> kSymOverlays{"textboxLeftColumnHeightSym", "textboxLeftFootingDepthSym",
                                            "comboboxSupportLeftSym", "comboboxProfile1Sym", "comboboxProfile3Sym"};
const std::vector<std::string> kRightSide{"textboxRightColumnHeight", "textboxRightFootingDepth", "comboboxSupportRight",
                                          "comboboxProfile2", "comboboxProfile4"};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(GeometryPagesTest, GeneralFollowsRoofSymmetryAndTruss) {
    CheckAll(kGeneral,
             {{"unsymmetric gable", {"optionbuttonGableRoof"},
               kRightSide + std::vector<std::string>{"textboxFrameHalfWidth", "checkboxSymetricFrame", "textboxRoofHeight",
                                                     "textboxRoofAngle"},
               kSymOverlays, {"textboxFrameHalfWidth"}, {}, "1gableroof.gif", false},
              {"symmetric gable", {"optionbuttonGableRoof", "checkboxSymetricFrame"},
               kSymOverlays + std::vector<std::string>{"textboxFrameHalfWidth"}, kRightSide, {}, {"textboxFrameHalfWidth"},
               "1gableroof.gif", false},
              // Symmetry means nothing for one slope: the right side is asked for.
              {"single pitch with symmetry ticked", {"checkboxSymetricFrame", "optionbuttonSinglePitchRoof"}, kRightSide,
               kSymOverlays + std::vector<std::string>{"textboxFrameHalfWidth", "checkboxSymetricFrame"}, {}, {},
               "1singlepitchroof.gif", false},
              {"gable truss", {"optionbuttonGableRoof", "checkboxTruss"}, {}, {"textboxRoofHeight", "textboxRoofAngle"}, {}, {},
               "1truss.gif", false},
              {"single-pitch truss", {"optionbuttonSinglePitchRoof", "checkboxTruss"}, {},
               {"textboxRoofHeight", "textboxRoofAngle"}, {}, {}, "1trusssingle.gif", false}});
}

TEST_F(GeometryPagesTest, ProfilesAskOnlyForTheProfilesTheFrameUses) {
    const std::vector<std::string> all{"labelColumnProfiles", "comboboxProfile2", "labelBeamProfile1", "comboboxProfile3",
                                       "labelBeamProfile2", "comboboxProfile4", "comboboxProfile1"};
    CheckAll(kProfiles,
             {{"gable", {"optionbuttonGableRoof"}, {}, {}, all, {}, "2gableroof.gif", false},
              {"single pitch", {"optionbuttonSinglePitchRoof"}, {}, {},
               {"labelColumnProfiles", "comboboxProfile2", "comboboxProfile3"}, {"labelBeamProfile2", "comboboxProfile4"},
               "2singlepitchroof.gif", false},
              {"grouped profiles", {"optionbuttonGableRoof", "checkboxOtherGroups"}, {}, {},
               {"labelBeamProfile1", "comboboxProfile3", "comboboxProfile1"},
               {"labelColumnProfiles", "comboboxProfile2", "labelBeamProfile2", "comboboxProfile4"}, "2gableroof.gif", false},
              {"truss", {"optionbuttonGableRoof", "checkboxTruss"}, {}, {}, {"comboboxProfile1", "comboboxProfile2"},
               {"labelBeamProfile1", "comboboxProfile3", "labelBeamProfile2", "comboboxProfile4"}, "2gableroof.gif", false}});
}

TEST_F(GeometryPagesTest, SymmetricOverlaysOfTheProfilesPageFollowTheGeneralPage) {
    Tick("optionbuttonGableRoof");
    Tick("checkboxSymetricFrame");
    ShowPage(kGeneral);
    EXPECT_TRUE(Shown("comboboxProfile1Sym"));
    EXPECT_FALSE(Shown("comboboxProfile2"));
    ShowPage(kProfiles);
    EXPECT_TRUE(Shown("comboboxProfile3Sym"));
    EXPECT_FALSE(Shown("comboboxProfile4"));
}

const std::vector<std::string> kTrussControls{
    "textboxNumberOfFields", "textboxNumberOfRightFields", "optionbuttonTopLeftDiagonals", "optionbuttonBotLeftDiagonals",
    "textboxLowerChordLift", "checkboxContinousChords", "checkboxMomentsReleased", "commandbuttonTrussType",
    "comboboxTrussProfile1", "comboboxTrussProfile2", "comboboxTrussProfile3", "comboboxTrussProfile4",
    "textboxMiddlePostHeight"};
const std::vector<std::string> kPostHeights{"textboxLeftPostHeight", "textboxRightPostHeight"};

TEST_F(GeometryPagesTest, TrussControlsFollowTheTrussAndItsType) {
    struct TypeCase {
        int16_t type;
        bool truss;
        bool posts;
        std::string button;
    };
    for (const TypeCase& t : {TypeCase{0, false, false, "Truss1.gif"}, TypeCase{0, true, true, "Truss1.gif"},
                              TypeCase{3, true, true, "Truss4.gif"}, TypeCase{4, true, false, "Truss5.gif"},
                              TypeCase{5, true, false, "Truss6.gif"}, TypeCase{12, true, true, ""},
                              TypeCase{-1, true, true, ""}}) {
        TearDown();
        SetUp();
        SCOPED_TRACE("type " + std::to_string(t.type) + (t.truss ? " with truss" : " without truss"));
        PageParameter(*form, "TrussType").SetValue2(t.type);
        Tick("checkboxTruss", t.truss);
        ShowPage(kTruss);
        for (const std::string& name : kTrussControls) EXPECT_EQ(Enabled(name), t.truss) << name;
        for (const std::string& name : kPostHeights) EXPECT_EQ(Enabled(name), t.posts) << name;
        EXPECT_EQ(PictureFile("imageTruss"), "TrussBackground.gif");
        const ui::Picture& button = Item("commandbuttonTrussType").Picture();
        EXPECT_EQ(button.IsEmpty() ? "" : std::filesystem::path(button.Source()).filename().string(), t.button);
        EXPECT_TRUE(Shown("commandbuttonTrussType"));
        EXPECT_EQ(Page("PageTruss").Inactive, !t.truss);
    }
}

TEST_F(GeometryPagesTest, BracketsApplyByTrussAndSlab) {
    const std::vector<std::string> bracket1{"textboxBracketHeight1", "textboxBracketLength1", "textboxBracketRelHeight1",
                                            "textboxBracketRelLength1", "CheckBoxRelHBracket1", "CheckBoxRelLBracket1"};
    const std::vector<std::string> bracket2{"textboxBracketHeight2", "textboxBracketLength2", "textboxBracketRelHeight2",
                                            "textboxBracketRelLength2", "CheckBoxRelHBracket2", "CheckBoxRelLBracket2"};
    const std::vector<std::string> bracket3{"textboxBracketHeight3", "textboxBracketLength3", "textboxBracketRelHeight3",
                                            "textboxBracketRelLength3", "CheckBoxRelHBracket3", "CheckBoxRelLBracket3"};
    const std::vector<std::string> absolute{"textboxBracketHeight1", "textboxBracketLength1", "textboxBracketHeight2",
                                            "textboxBracketLength2", "textboxBracketHeight3", "textboxBracketLength3"};
    CheckAll(kBrackets,
             {{"no bracket", {}, absolute, {"textboxBracketRelHeight1", "textboxBracketRelLength3"},
               {"checkboxBracket1", "checkboxBracket2"}, bracket1 + bracket2 + bracket3 + std::vector<std::string>{"checkboxBracket3"},
               "4brackets.gif", true},
              {"brackets 1 and 2", {"checkboxBracket1", "checkboxBracket2"}, absolute, {}, bracket1 + bracket2,
               bracket3, "4brackets.gif", false},
              // A truss roof has no bracket 1 or 2; bracket 3 needs a slab.
              {"truss", {"checkboxBracket1", "checkboxBracket2", "checkboxBracket3", "checkboxTruss"}, {}, {}, {},
               bracket1 + bracket2 + bracket3 + std::vector<std::string>{"checkboxBracket1", "checkboxBracket2", "checkboxBracket3"},
               "4brackets.gif", true},
              {"truss with a left slab", {"checkboxBracket3", "checkboxTruss", "checkboxLeftSlab"}, {}, {},
               bracket3 + std::vector<std::string>{"checkboxBracket3"}, bracket1 + bracket2, "4brackets.gif", false},
              {"slab, bracket 3 not ticked", {"checkboxSlab"}, {}, {}, {"checkboxBracket3"}, bracket3, "4brackets.gif", true},
              // The relative box takes the place of the absolute one; the other dimension stays.
              {"height of bracket 2 relative", {"checkboxBracket2", "CheckBoxRelHBracket2"},
               {"textboxBracketRelHeight2", "textboxBracketLength2"}, {"textboxBracketHeight2", "textboxBracketRelLength2"},
               bracket2, {}, "4brackets.gif", false},
              {"length of bracket 3 relative", {"checkboxRightSlab", "checkboxBracket3", "CheckBoxRelLBracket3"},
               {"textboxBracketRelLength3", "textboxBracketHeight3"}, {"textboxBracketLength3", "textboxBracketRelHeight3"},
               bracket3, {}, "4brackets.gif", false}});
}

TEST_F(GeometryPagesTest, FourBracketBoxesAreTransparentAndTheUnitFollowsItsParameter) {
    Tick("checkboxBracket1");
    Tick("checkboxBracket2");
    Tick("checkboxSlab");
    Tick("checkboxBracket3");
    ShowPage(kBrackets);
    for (const char* name : {"CheckBoxRelHBracket1", "CheckBoxRelLBracket2", "checkboxBracket1", "CheckBoxRelLBracket3"}) {
        EXPECT_TRUE(Enabled(name)) << name;
        EXPECT_EQ(Item(name).BackStyle(), ui::BackStyle::Transparent) << name;
    }
    for (const char* name : {"CheckBoxRelLBracket1", "CheckBoxRelHBracket2", "checkboxBracket2", "CheckBoxRelHBracket3",
                             "checkboxBracket3"}) {
        EXPECT_EQ(Item(name).BackStyle(), ui::BackStyle::Opaque) << name;
    }
    const std::string unit = PageParameter(*form, "BracketHeight1").UnitName();
    EXPECT_FALSE(unit.empty());
    EXPECT_EQ(Item("LabelBracketUnit").Caption(), "[" + unit + "]");
}

TEST_F(GeometryPagesTest, CantileverFieldsFollowItsBox) {
    const std::vector<std::string> fields{"textboxCantileverHeight", "textboxCantileverLength", "comboboxCantileverProfile"};
    CheckAll(kCantilever, {{"none", {}, {}, {}, {}, fields, "5cantilever.gif", true},
                           {"crane", {"checkboxCantilever"}, {}, {}, fields, {}, "5cantilever.gif", false}});
}

TEST_F(GeometryPagesTest, AnEmptyBoxMakesThePageIncompleteOnlyWhileItIsEnabled) {
    Item("textboxCantileverHeight").SetText("");
    ShowPage(kCantilever);
    EXPECT_TRUE(Page("PageCantilever").Valid);
    Tick("checkboxCantilever");
    ShowPage(kCantilever);
    EXPECT_FALSE(Page("PageCantilever").Valid);
}

TEST_F(GeometryPagesTest, SlabOptionsChooseFieldsAndPicture) {
    const std::vector<std::string> left{"comboboxLeftSlabProfile", "textboxLeftSlabHeight"};
    const std::vector<std::string> leftColumn{"comboboxLeftSlabColProfile", "textboxLeftSlabLength", "comboboxSlabSupportLeft"};
    const std::vector<std::string> right{"comboboxRightSlabProfile", "textboxRightSlabHeight"};
    const std::vector<std::string> rightColumn{"comboboxRightSlabColProfile", "textboxRightSlabLength",
                                               "comboboxSlabSupportRight"};
    const std::vector<std::string> common{"textboxSlabDisplacement", "textboxSlabBeamsEspacement"};
    const std::vector<std::string> columnBoxes{"checkboxLeftColSlab", "checkboxRightColSlab"};
    CheckAll(kSlab,
             {{"whole slab", {"checkboxSlab"}, columnBoxes, {}, right + common + std::vector<std::string>{"checkboxSlab"},
               left + leftColumn + rightColumn + std::vector<std::string>{"checkboxLeftSlab", "checkboxRightSlab"},
               "6slab_a.gif", false},
              {"whole slab with its left column", {"checkboxLeftColSlab", "checkboxSlab"}, columnBoxes, {},
               right + leftColumn, left + rightColumn, "6slab_a.gif", false},
              {"left and right", {"checkboxLeftSlab", "checkboxRightSlab"}, {}, columnBoxes,
               left + leftColumn + right + rightColumn + common, {"checkboxSlab"}, "6slab_b.gif", false},
              {"left", {"checkboxLeftSlab"}, {}, columnBoxes, left + leftColumn + common, right + rightColumn + std::vector<std::string>{"checkboxSlab"},
               "6slab_c.gif", false},
              {"right", {"checkboxRightSlab"}, {}, columnBoxes, right + rightColumn + common, left + leftColumn, "6slab_d.gif",
               false},
              {"none", {}, {}, columnBoxes, {"checkboxSlab", "checkboxLeftSlab", "checkboxRightSlab"},
               left + leftColumn + right + rightColumn + common, "6slab_e.gif", true}});
}

TEST_F(GeometryPagesTest, EavesFieldsFollowEachSideAndItsBracket) {
    const std::vector<std::string> left{"comboboxLeftEavesProfile", "checkboxLeftEavesBracket", "textboxLeftEavesHeight",
                                        "textboxLeftEavesLength", "textboxLeftEavesAngle"};
    const std::vector<std::string> leftBracket{"textboxLeftEavesBracketHeight", "textboxLeftEavesBracketLength"};
    const std::vector<std::string> right{"comboboxRightEavesProfile", "checkboxRightEavesBracket", "textboxRightEavesHeight",
                                         "textboxRightEavesLength", "textboxRightEavesAngle"};
    const std::vector<std::string> rightBracket{"textboxRightEavesBracketHeight", "textboxRightEavesBracketLength"};
    CheckAll(kEaves,
             {{"none", {}, {}, {}, {}, left + leftBracket + right + rightBracket + std::vector<std::string>{"textboxEavesDisplacement"},
               "7eaves.gif", true},
              {"left without bracket", {"checkboxLeftEaves"}, {}, {}, left + std::vector<std::string>{"textboxEavesDisplacement"},
               leftBracket + right + rightBracket, "7eaves.gif", false},
              // A bracket ticked on a side without eaves stays disabled.
              {"right with bracket, left bracket alone", {"checkboxLeftEavesBracket", "checkboxRightEaves", "checkboxRightEavesBracket"},
               {}, {}, right + rightBracket + std::vector<std::string>{"textboxEavesDisplacement"}, left + leftBracket,
               "7eaves.gif", false}});
    EXPECT_EQ(Item("LabelEavesBracketUnit").Caption(),
              "[" + PageParameter(*form, "LeftEavesBracketHeight").UnitName() + "]");
}

TEST_F(GeometryPagesTest, AtticFieldsFollowEachSide) {
    const std::vector<std::string> left{"comboboxLeftAcroteriumProfile", "textboxLeftAcroteriumHeight"};
    const std::vector<std::string> right{"comboboxRightAcroteriumProfile", "textboxRightAcroteriumHeight"};
    CheckAll(kAttics, {{"none", {}, {}, {}, {}, left + right, "8acroterium.gif", true},
                       {"left", {"checkboxLeftAcroterium"}, {}, {}, left, right, "8acroterium.gif", false},
                       {"both", {"checkboxLeftAcroterium", "checkboxRightAcroterium"}, {}, {}, left + right, {}, "8acroterium.gif",
                        false}});
}

// The frame type chooses the boxes and the picture; each box's symbol, the name its dimension has in
// the picture, shows exactly when the box does.
TEST_F(GeometryPagesTest, OuterFrameTypeChoosesBoxesTheirSymbolsAndThePicture) {
    struct TypeCase {
        const char* type;
        bool truss;
        std::vector<std::string> boxes;  // the named boxes shown; the other named boxes are hidden
        const char* picture;
    };
    const std::vector<std::string> named{"OFDim1", "OFDim2", "OFDim3", "OFDim4", "OFBasement", "OFNumberOfColumns1",
                                         "OFNumberOfColumns2"};
    const std::vector<TypeCase> cases{
        {"None", false, {}, "1OuterFrame.gif"},
        {"Type 1", false, {"OFDim1", "OFDim2", "OFDim3", "OFDim4", "OFBasement"}, "1OuterFrame1.gif"},
        {"Type 2", false, {"OFDim2", "OFDim3", "OFDim4", "OFBasement"}, "1OuterFrame2.gif"},
        {"Type 3", false, {"OFBasement", "OFNumberOfColumns1", "OFNumberOfColumns2"}, "1OuterFrame3.gif"},
        {"Type 1", true, {"OFBasement"}, "1OuterFrame4.gif"},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.truss ? " under a truss" : ""));
        TearDown();
        SetUp();
        if (c.truss) Tick("checkboxTruss");
        Item("comboboxFrameType").SetValue(std::string(c.type));
        Item("MultiPage1").SetValue(int32_t{kOuterFrame.mainPage});
        kOuterFrame.refresh(*form);
        for (const std::string& box : named) {
            const bool expected = std::find(c.boxes.begin(), c.boxes.end(), box) != c.boxes.end();
            EXPECT_EQ(Shown("textbox" + box), expected) << box;
            EXPECT_EQ(Shown("labelSymbol" + box), expected) << box;
        }
        EXPECT_EQ(PictureFile(kOuterFrame.image), c.picture);
    }
}

// One type describes both gable ends while the dialog offers no choice of side: the side choice is
// hidden in the design, so the page ticks "Front and rear frame are the same type" and every rear
// box stays hidden. The rear boxes take the front ones' places only when the choice is shown, the
// box cleared and "Rear" chosen.
TEST_F(GeometryPagesTest, RearOuterFrameBoxesShowOnlyWhenTheRearSideIsChosen) {
    struct SideCase {
        const char* what;
        bool choiceShown, same, rear;
        bool rearBoxes;
    };
    const SideCase cases[] = {
        {"the design: no choice of side", false, false, true, false},
        {"choice shown, same type", true, true, true, false},
        {"choice shown, front", true, false, false, false},
        {"choice shown, rear", true, false, true, true},
    };
    const std::vector<std::string> rearBoxes{"comboboxFrameTypeBack", "textboxOFDim1Back", "textboxOFDim2Back",
                                             "textboxOFBasementBack", "ComboBoxOFSupportBack"};
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        for (const char* side : {"checkboxFrontEqualsBack", "optionbuttonOuterFrameFront", "optionbuttonOuterFrameBack"}) {
            Item(side).SetVisible(c.choiceShown);
        }
        Item("checkboxFrontEqualsBack").SetValue(c.same);
        Item(c.rear ? "optionbuttonOuterFrameBack" : "optionbuttonOuterFrameFront").SetValue(true);
        Item("comboboxFrameType").SetValue(std::string("Type 1"));
        Item("comboboxFrameTypeBack").SetValue(std::string("Type 1"));
        Item("MultiPage1").SetValue(int32_t{kOuterFrame.mainPage});
        kOuterFrame.refresh(*form);
        EXPECT_EQ(core::CBool(Item("checkboxFrontEqualsBack").Value()), !c.choiceShown || c.same);
        for (const std::string& box : rearBoxes) {
            EXPECT_EQ(Shown(box), c.rearBoxes) << box;
            const std::string front = box.substr(0, box.size() - 4);
            EXPECT_EQ(Shown(front), !c.rearBoxes) << front;
        }
    }
}

}  // namespace
