// The frame dialog's value-change handlers played through user input: which choices refresh their
// page, the key filter of the numeric boxes, the mirrors of a symmetric frame, the department map
// and the cover combos. The related dimensions are in CtrlRelationsTest.
#include "frame/dialog/ValueChanges.h"
#include "frame/dialog/tests/PageRulesFixture.h"
#include "frame/loads/ModFrance.h"
#include "frame/loads/modCovers.h"
#include "framework/params/ParamReads.h"
#include "framework/params/clRGeom.h"
#include "framework/params/clRParameter.h"

#include "platform/core/NumberText.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextControls.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class ValueChangesTest : public PageRulesTest {
protected:
    void SetUp() override {
        PageRulesTest::SetUp();
        changes = std::make_unique<MainDialogValueChanges>(*dialog, *form);
    }
    void TearDown() override {
        changes.reset();
        ModFrance::ResetState();
        modCovers::ResetState();
        PageRulesTest::TearDown();
    }
    // Changes a control's value as its event needs it: a box ticked or cleared, an option chosen,
    // another row of a list, another page of a multi-page.
    void ChangeValue(const std::string& name) const {
        ui::Control& control = Item(name);
        if (auto* list = dynamic_cast<ui::ListControl*>(&control)) {
            list->SetText(list->Text() + "x");
        } else if (control.Kind() == ui::ControlKind::MultiPage) {
            control.SetValue(int32_t{core::CInt(control.Value()) == 0 ? 1 : 0});
        } else if (control.Kind() == ui::ControlKind::OptionButton) {
            control.SetValue(true);
        } else if (control.Kind() == ui::ControlKind::Image) {
            Reveal(control);
            ASSERT_TRUE(ui::UserInput::Click(control));
        } else {
            control.SetValue(!core::CBool(control.Value()));
        }
    }

    std::unique_ptr<MainDialogValueChanges> changes;
};

TEST_F(ValueChangesTest, EachChoiceRefreshesThePageItLiesOn) {
    struct Row {
        const char* image;
        std::vector<const char*> controls;
    };
    const std::vector<Row> rows = {
        {"imageTruss", {"checkboxTruss"}},
        {"imageBrackets",
         {"checkboxBracket1", "checkboxBracket2", "checkboxBracket3", "OptionButtonAbsoluteDimBrack",
          "OptionButtonRealiveDimBrack", "CheckBoxRelHBracket1", "CheckBoxRelHBracket2", "CheckBoxRelHBracket3",
          "CheckBoxRelLBracket1", "CheckBoxRelLBracket2", "CheckBoxRelLBracket3"}},
        {"imageCantilever", {"checkboxCantilever"}},
        {"imageSlab",
         {"checkboxSlab", "checkboxLeftSlab", "checkboxLeftColSlab", "checkboxRightSlab", "checkboxRightColSlab",
          "MultiPage2", "imageSlab"}},
        {"imageEaves", {"checkboxLeftEaves", "checkboxLeftEavesBracket", "checkboxRightEaves", "checkboxRightEavesBracket"}},
        {"imageAcroterium", {"checkboxLeftAcroterium", "checkboxRightAcroterium"}},
        {"imageOuterFrame", {"comboboxFrameType", "comboboxFrameTypeBack"}},
    };
    for (const Row& row : rows) {
        for (const char* control : row.controls) {
            SCOPED_TRACE(control);
            // A page image is hidden until its page's first refresh.
            Item(row.image).SetVisible(false);
            Item(row.image).SetTag("");
            ChangeValue(control);
            EXPECT_TRUE(Shown(row.image));
        }
    }
}

TEST_F(ValueChangesTest, EachChoiceOfThe3DLoadsAndCalculationsPagesRefreshesItsPage) {
    // What each page's refresh leaves as a sign: set to something else before each change.
    struct Row {
        std::function<void()> clear;
        std::function<bool()> refreshed;
        std::vector<const char*> controls;
    };
    const auto picture = [this](const char* image) {
        return std::pair<std::function<void()>, std::function<bool()>>{[this, image] { Item(image).SetTag(""); },
                                                                        [this, image] { return !Item(image).Tag().empty(); }};
    };
    const auto shown = [this](const char* image) {
        return std::pair<std::function<void()>, std::function<bool()>>{[this, image] { Item(image).SetVisible(false); },
                                                                        [this, image] { return Shown(image); }};
    };
    const auto general3D = picture("imageGeneral3D");
    const auto purlins = picture("ImagePurlins");
    const auto deadLoad = picture("imageDeadLiveLoadRoof");
    const auto advanced = shown("imageSnowWindAdvanced");
    const std::vector<Row> rows = {
        {general3D.first, general3D.second, {"checkboxLongitudinalBeam", "CheckBoxTopLongitudinalBeam"}},
        {purlins.first, purlins.second,
         {"checkboxPurlinsAvailable", "optionbuttonDefineByPurlinEspc", "optionbuttonDefineByPurlinNo",
          "optionbuttonSinglePurlins", "checkboxPurlinsCantileverBack", "checkboxPurlinsCantileverFront",
          "checkboxPurlinsIsColOffset", "checkboxPurlinsIsTopOffset", "optionbuttonContinousPurlins"}},
        {deadLoad.first, deadLoad.second,
         {"checkboxDeadLoadRoof", "checkboxLiveLoadRoof", "checkboxDeadLoadEaves", "checkboxLiveLoadEaves",
          "checkboxDeadLoadLeftSlab", "checkboxLiveLoadLeftSlab", "checkboxDeadLoadRightSlab", "checkboxLiveLoadRightSlab"}},
        {advanced.first, advanced.second,
         {"checkboxDeltaCoef", "checkboxSnowRedistribution", "checkboxDoorLeft", "checkboxDoorRight", "checkboxDoorFront",
          "checkboxDoorRear"}},
        // Without saved models no model-file name is asked for.
        {[this] { Item("textboxFileName3D").SetEnabled(true); }, [this] { return !Enabled("textboxFileName3D"); },
         {"optionbuttonCalculations3D", "optionbuttonCalculations2D", "checkboxFrameCalc", "checkboxPurlinCalc",
          "checkboxBracingsCalc", "checkboxInsertPoint"}},
        {[this] { Item("ListBoxNoteTemplates").SetForeColor(ui::Color::Rgb(1, 2, 3)); },
         [this] { return Item("ListBoxNoteTemplates").ForeColor() != ui::Color::Rgb(1, 2, 3); },
         {"checkboxNote", "optionbuttonSimplifiedNote", "optionbuttonNoteCustom"}},
        // The outer-frame rows of the Groups page are laid out anew.
        {[this] { Item("LabelGroupOFColumn").SetTop(3); }, [this] { return Item("LabelGroupOFColumn").Top() != 3; },
         {"checkboxGroupColumnIsMat", "checkboxGroupBeamIsMat", "checkboxGroupTrussChordIsMat",
          "checkboxGroupTrussDiagIsMat", "checkboxGroupTrussPostIsMat", "checkboxGroupSlabColumnIsMat",
          "checkboxGroupSlabBeamIsMat", "checkboxGroupEaveIsMat", "checkboxGroupAtticIsMat", "checkboxGroupStrutIsMat",
          "checkboxGroupPurlinIsMat", "checkboxGroupBracingIsMat", "checkboxGroupOFColumnIsMat",
          "checkboxGroupOFBeamIsMat", "checkboxGroupOFBracingIsMat"}},
    };
    for (const Row& row : rows) {
        for (const char* control : row.controls) {
            SCOPED_TRACE(control);
            row.clear();
            ChangeValue(control);
            EXPECT_TRUE(row.refreshed());
        }
    }
}

TEST_F(ValueChangesTest, TheCodeThePlaceAndTheSaveBoxRefreshTheirPages) {
    auto& place = dialog->Get<ui::ComboBox>("comboboxPlace");
    Item("comboboxSnowWindCode").SetText("NV65 + Carte 96");
    ASSERT_GT(place.ListCount(), 1);
    place.SetListIndex(1);
    EXPECT_EQ(Item("LabelKanton").Caption(), place.Text());
    EXPECT_GT(dialog->Get<ui::ComboBox>("comboboxCanton").ListCount(), 0);

    Tick("optionbuttonCalculations3D");
    Tick("checkboxSaveKTD");
    EXPECT_TRUE(Enabled("textboxFileName3D"));
    Tick("checkboxSaveKTD", false);
    EXPECT_FALSE(Enabled("textboxFileName3D"));
}

// An EC3 design combines by EN 1990 and a CM66 design by CM66; a code the user chose within the
// design code's family stays.
TEST_F(ValueChangesTest, TheCombinationsFollowTheDesignCode) {
    const struct {
        const char* design;
        const char* before;
        const char* after;
    } table[] = {
        {"EC3 - French NAD", "CM66 Avril 2000", "EN 1990 - French NA"},
        {"CM66", "EN 1990 - French NA", "CM66"},
        {"CM66", "CM66 h>500m (N84)", "CM66 h>500m (N84)"},
        {"EC3 - French NAD", "EN 1990 - French NA", "EN 1990 - French NA"},
    };
    for (const auto& row : table) {
        Item("comboboxStandard").SetText(row.design == std::string("CM66") ? "EC3 - French NAD" : "CM66");
        Item("comboboxComb").SetText(row.before);
        Item("comboboxStandard").SetText(row.design);
        EXPECT_EQ(Item("comboboxComb").Text(), row.after) << row.design << " / " << row.before;
    }
}

TEST_F(ValueChangesTest, NumericBoxesTakeOnlyTheCharactersOfNumbersRatiosAndPoints) {
    const std::set<std::string> freeBoxes = {
        "textboxTitle",        "textboxAddress",     "textboxCity",       "textboxTemplateTitle",
        "TextBoxBayName",      "TextBoxBayDescription", "TextBoxFrance",  "textboxWindCanton",
        "textboxSnowCanton",   "textboxFileName3D",  "textboxFrameName",  "textboxPurlinName",
        "textboxBracingsName", "TextBoxNoteTitle",   "textboxLeftColumnHeightSym", "textboxLeftFootingDepthSym"};
    int numeric = 0;
    for (ui::Control* box : dialog->Controls()) {
        if (box->Kind() != ui::ControlKind::TextBox) continue;
        const bool free = freeBoxes.count(box->Name()) > 0;
        numeric += free ? 0 : 1;
        // Straight to the handlers: some boxes are hidden or disabled in this state of the dialog.
        ui::EventArgs key;
        key.KeyAscii = 'a';
        if (const ui::EventHandler* handler = dialog->FindHandler(*box, ui::Event::KeyPress)) (*handler)(key);
        EXPECT_EQ(key.KeyAscii, free ? 'a' : 0) << box->Name();
    }
    EXPECT_EQ(numeric, 114);

    const struct {
        const char* box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"textboxRoofDeadLoad", "-1,5", "-1,5"},      {"textboxRoofDeadLoad", "-0.25", "-0.25"},
        {"textboxDisplacementBeam", "1/200", "1/200"}, {"textboxDisplacementBeam", "L/200", "/200"},
        {"textboxInsertPointCoordinates", "0 0 0", "0 0 0"}, {"textboxAltitude", "12a", "12"},
        {"textboxTitle", "Hall A", "Hall A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::Control& box = Item(c.box);
        Reveal(box);
        box.SetText("");
        ASSERT_TRUE(ui::UserInput::Type(box, c.typed));
        EXPECT_EQ(box.Text(), c.shown);
    }
}

// A user whose numbers take a decimal comma types lengths with it; the store keeps them with "."
// and the generator reads them whole (not "1 1 2").
TEST_F(ValueChangesTest, ALengthListTypedWithADecimalCommaReadsWhole) {
    core::DecimalSeparatorScope comma(",");
    Enter("textboxPurlinsEspacementLeft", "1,5;1,5;2");
    form->ControlsToParams();
    clRGeom::Array lengths;
    int16_t last = 0;
    ASSERT_TRUE(gGeom().GetListDouble(params::ReadText(form->Params(), "PurlinsEspacementLeft"), lengths, last));
    EXPECT_EQ(lengths, (clRGeom::Array{1.5, 1.5, 2.0}));
}

TEST_F(ValueChangesTest, MirrorsFollowTheirSourceAndAreNeverReadBack) {
    Enter("textboxLeftColumnHeight", "7.5");
    EXPECT_EQ(Item("textboxLeftColumnHeightSym").Text(), "7.5");
    form->ControlsToParams();
    // Also while the parameters are written into the controls.
    form->Params().Item("LeftFootingDepth")->SetValue3(1.25);
    form->ParamsToControls();
    EXPECT_EQ(Item("textboxLeftFootingDepthSym").Text(), Item("textboxLeftFootingDepth").Text());
    const std::vector<std::string> support = {"comboboxSupportLeft", "comboboxProfile1", "comboboxProfile3"};
    for (const std::string& source : support) {
        Item(source).SetText("X" + source);
        EXPECT_EQ(Item(source + "Sym").Text(), "X" + source);
    }
    Item("textboxLeftColumnHeightSym").SetText("99");
    form->ControlsToParams();
    EXPECT_DOUBLE_EQ(form->Params().Item("LeftColumnHeight")->AsDouble(true), 7.5);
}

// Department 1 of the map (data/ui/departments.png) and a pixel inside it: the interior point that
// scripts/make_department_map.py wrote for it when it drew the map.
constexpr int kSomeDepartment = 1;
constexpr std::pair<int, int> kPixelInIt = {250, 194};

TEST_F(ValueChangesTest, TheMapNamesTheDepartmentUnderTheMouseAndAClickChoosesIt) {
    ModFrance::LoadClimDb("");
    const int id = kSomeDepartment;
    const std::pair<int, int> pixel = kPixelInIt;
    const std::string name = ModFrance::state().gDeptNames.at(size_t(id));
    auto& map = dialog->Get<ui::Image>("imageSnowWindLoad");
    const auto& label = Item("LabelKanton");
    Reveal(map);
    // The background, before any department was under the mouse: no name, no border.
    ASSERT_TRUE(ui::UserInput::MouseMove(map, 0, 0, 0.5f, 0.5f));
    EXPECT_EQ(label.Caption(), "");
    EXPECT_EQ(label.BorderStyle(), ui::BorderStyle::None);
    ASSERT_TRUE(ui::UserInput::MouseMove(map, 0, 0, float((pixel.first + 0.5) * 0.75), float((pixel.second + 0.5) * 0.75)));
    EXPECT_EQ(label.Caption(), name);
    EXPECT_EQ(label.BorderStyle(), ui::BorderStyle::Single);
    // The right button, away from the department: the department the mouse was last over.
    ASSERT_TRUE(ui::UserInput::MouseDown(map, 2, 0, 0.5f, 0.5f));
    EXPECT_EQ(Item("comboboxPlace").Text(), name);
}

TEST_F(ValueChangesTest, EachCoverComboSetsItsDeadLoad) {
    modCovers::LoadCovers();
    const struct {
        const char* combo;
        const char* deadLoad;
    } combos[] = {{"comboboxDeadLoadRoofType", "RoofDeadLoad"},
                  {"comboboxDeadLoadEavesType", "EavesDeadLoad"},
                  {"comboboxLeftSlabLoadType", "DeadLoadLeft"},
                  {"comboboxRightSlabLoadType", "DeadLoadRight"}};
    for (const auto& c : combos) {
        SCOPED_TRACE(c.combo);
        auto& combo = dialog->Get<ui::ComboBox>(c.combo);
        modCovers::FillCoverCombo(combo);
        ASSERT_GT(combo.ListCount(), 1);
        combo.SetListIndex(1);
        const double load = modCovers::GetCoverPressure(combo.Text());
        ASSERT_GT(load, 0);
        EXPECT_DOUBLE_EQ(form->Params().Item(c.deadLoad)->AsDouble(), load * 10);
    }
}

}  // namespace
