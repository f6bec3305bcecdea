// The related dimensions of the frame dialog, typed into their boxes as a person does (the box
// entered, the text typed, another control of the page clicked), and the default file names.
#include "frame/dialog/CtrlRelations.h"
#include "frame/dialog/ValueChanges.h"
#include "frame/dialog/tests/PageRulesFixture.h"
#include "framework/forms/modDefaultFileNames.h"
#include "framework/hostlink/ECKalvo.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/clRParameter.h"

#include "platform/core/NumberText.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {


class CtrlRelationsTest : public PageRulesTest {
protected:
    void SetUp() override {
        PageRulesTest::SetUp();
        modCtrlRelations::OnBuildParams(*form);
        changes = std::make_unique<MainDialogValueChanges>(*dialog, *form);
    }
    void TearDown() override {
        changes.reset();
        modCtrlRelations::gRelationsParamForm() = nullptr;
        PageRulesTest::TearDown();
    }
    clRParameter& Par(const std::string& name) const { return *form->Params().Item(name); }
    // A dimension's value in base units; the count of frames is a whole number.
    double Value(const std::string& name) const {
        clRParameter& par = Par(name);
        return name == "NumberOfFrames" ? par.AsInteger() : par.AsDouble();
    }
    // Enters the box, types the text and leaves the box for another text box of its page.
    void Type(const std::string& name, const std::string& text) const {
        ui::Control& box = Item(name);
        Reveal(box);
        ASSERT_TRUE(ui::UserInput::Focus(box)) << name;
        ASSERT_TRUE(ui::UserInput::EditText(box, text)) << name;
        Leave(box);
    }
    static const ui::Control* PageOf(const ui::Control& control) {
        const ui::Control* c = &control;
        while (c && !dynamic_cast<const ui::Page*>(c)) c = c->Parent();
        return c;
    }
    static bool IsRelated(const std::string& name) {
        for (const char* related : {"textboxRoofHeight", "textboxRightColumnHeight", "textboxRoofAngle", "textboxLength",
                                    "textboxEspacement", "textboxNumberOfFrames"}) {
            if (name == related) return true;
        }
        return false;
    }
    // Clicks another control of the box's page, so that the box is left.
    void Leave(const ui::Control& box) const {
        for (ui::Control* other : dialog->Controls()) {
            if (other != &box && PageOf(*other) == PageOf(box) && other->Kind() != ui::ControlKind::Label &&
                !IsRelated(other->Name()) && ui::UserInput::Focus(*other)) {
                return;
            }
        }
        FAIL() << "nothing to leave " << box.Name() << " for";
    }
    void TypeFrames(const std::string& box, const std::string& text) const { Type(box, text); }
    void TypeRoof(const std::string& box, const std::string& text) const { Type(box, text); }
    void SetRoofInput(const std::string& box, const std::string& text) const { Type(box, text); }

    std::unique_ptr<MainDialogValueChanges> changes;
};

struct FramesCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* derived;
    double expected;
};

TEST_F(CtrlRelationsTest, TheFrameDimensionNotTypedFollowsTheTwoTypedLast) {
    const std::vector<FramesCase> cases = {
        {"length then spacing", {{"textboxLength", "60"}, {"textboxEspacement", "6"}}, "NumberOfFrames", 11},
        {"7.5 rounds up", {{"textboxLength", "52"}, {"textboxEspacement", "8"}}, "NumberOfFrames", 8},
        {"8.5 rounds to even", {{"textboxLength", "60"}, {"textboxEspacement", "8"}}, "NumberOfFrames", 8},
        {"frames then length", {{"textboxNumberOfFrames", "5"}, {"textboxLength", "60"}}, "Espacement", 15},
        // One frame makes no line of frames: no spacing is derived from it (the spacing of the
        // case before stays), and the page check refuses the count.
        {"one frame", {{"textboxLength", "60"}, {"textboxNumberOfFrames", "1"}}, "Espacement", 15},
        {"frames then spacing", {{"textboxNumberOfFrames", "5"}, {"textboxEspacement", "6"}}, "Length", 24},
        {"spacing typed twice", {{"textboxLength", "30"}, {"textboxEspacement", "5"}, {"textboxEspacement", "10"}},
         "NumberOfFrames", 4},
    };
    for (const FramesCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [box, text] : c.typed) TypeFrames(box, text);
        EXPECT_DOUBLE_EQ(Value(c.derived), c.expected);
        EXPECT_TRUE(Par(c.derived).CalculatedValue());
        EXPECT_EQ(Item(std::string("textbox") + c.derived).Text(), Par(c.derived).AsString(true));
        for (const auto& [box, text] : c.typed) {
            EXPECT_FALSE(Par(form->GetParNameFromControlName(box)).CalculatedValue()) << box;
        }
    }
}

TEST_F(CtrlRelationsTest, FrameInputThatGivesNoValidCountChangesNothing) {
    TypeFrames("textboxLength", "60");
    TypeFrames("textboxEspacement", "6");
    ASSERT_EQ(Par("NumberOfFrames").AsInteger(), 11);
    // A spacing over the length.
    TypeFrames("textboxEspacement", "80");
    EXPECT_EQ(Par("NumberOfFrames").AsInteger(), 11);
    TypeFrames("textboxEspacement", "1");
    ASSERT_EQ(Par("NumberOfFrames").AsInteger(), 61);
    // 400001 frames do not fit the count.
    TypeFrames("textboxLength", "400000");
    EXPECT_EQ(Par("NumberOfFrames").AsInteger(), 61);
    // Nor does a count typed beyond it: the spacing stays.
    TypeFrames("textboxNumberOfFrames", "40000");
    EXPECT_DOUBLE_EQ(Value("Espacement"), 1);
    EXPECT_DOUBLE_EQ(Value("Length"), 400000);
}

TEST_F(CtrlRelationsTest, WritingTheParametersIntoTheControlsAppliesNoRelation) {
    TypeFrames("textboxLength", "60");
    TypeFrames("textboxEspacement", "6");
    // As a template read sets it.
    Par("Espacement").SetStringValue("10");
    Par("Espacement").SetTextValue("");
    form->ParamsToControls();
    EXPECT_EQ(Par("NumberOfFrames").AsInteger(), 11);
    EXPECT_EQ(core::ParseNumber(Item("textboxEspacement").Text()), 10.0);
    // The box written by the program counts as changed, but no relation follows until the user
    // edits it; entering it forgets the change.
    EXPECT_EQ(changes->EditState("textboxEspacement") & MainDialogValueChanges::kChanged,
              MainDialogValueChanges::kChanged);
    ASSERT_TRUE(ui::UserInput::Focus(Item("textboxEspacement")));
    EXPECT_EQ(changes->EditState("textboxEspacement"), MainDialogValueChanges::kEntered);
    Leave(Item("textboxEspacement"));
    EXPECT_EQ(Par("NumberOfFrames").AsInteger(), 11);
    EXPECT_EQ(changes->EditState("textboxEspacement"), MainDialogValueChanges::kLeft);
    EXPECT_EQ(form->GetParamValue("RelationFrame3DUserControl1"), "Espacement");
    EXPECT_EQ(form->GetParamValue("RelationFrame3DUserControl2"), "Length");
}

TEST_F(CtrlRelationsTest, TheRoofDimensionNotTypedFollowsTheRoofShape) {
    Tick("optionbuttonGableRoof");
    Tick("checkboxSymetricFrame", false);
    SetRoofInput("textboxFrameWidth", "20");
    SetRoofInput("textboxFrameHalfWidth", "8");
    TypeRoof("textboxRoofHeight", "2");
    EXPECT_DOUBLE_EQ(Value("RoofAngle"), std::atan(2.0 / 8));
    EXPECT_TRUE(Par("RoofAngle").CalculatedValue());
    // The symmetry ticked recomputes the roof.
    Tick("checkboxSymetricFrame");
    EXPECT_DOUBLE_EQ(Value("RoofAngle"), std::atan(2.0 / 10));
    EXPECT_EQ(changes->EditState("textboxRoofHeight"), MainDialogValueChanges::kLeft);

    Tick("optionbuttonSinglePitchRoof");
    SetRoofInput("textboxFrameWidth", "10");
    SetRoofInput("textboxLeftColumnHeight", "6");
    TypeRoof("textboxRightColumnHeight", "8");
    EXPECT_DOUBLE_EQ(Value("RoofHeight"), 2);
    EXPECT_DOUBLE_EQ(Value("RoofAngle"), std::atan(2.0 / 10));
    // The angle typed in degrees: the roof height and the right column follow.
    TypeRoof("textboxRoofAngle", "45");
    EXPECT_NEAR(Value("RoofHeight"), 10, 1e-9);
    EXPECT_NEAR(Value("RightColumnHeight"), 16, 1e-9);
    EXPECT_TRUE(Par("RightColumnHeight").CalculatedValue());
    EXPECT_FALSE(Par("RoofAngle").CalculatedValue());
    // Back to a gable roof: the typed angle gives the height over the half width.
    Tick("optionbuttonGableRoof");
    EXPECT_NEAR(Value("RoofHeight"), 5, 1e-9);
}

TEST_F(CtrlRelationsTest, TheRightRoofAngleIsReadWholeFromTheBayGiven) {
    const auto set = [&](const std::string& name, double value) { Par(name).SetValue3(value); };
    Par("1SinglePitchRoof").SetValue1(false);
    Par("1SymetricFrame").SetValue1(false);
    set("1FrameWidth", 20);
    set("1FrameHalfWidth", 8);
    set("1LeftColumnHeight", 6);
    set("1RoofHeight", 2);
    set("1RightColumnHeight", 7);
    Par("2SinglePitchRoof").SetValue1(true);
    Par("2SymetricFrame").SetValue1(true);
    set("2FrameWidth", 5);
    form->SetBay(2);
    EXPECT_DOUBLE_EQ(modCtrlRelations::GetRightRoofAngle(1), std::atan(1.0 / 12));
    EXPECT_EQ(form->GetBay(), 2);
    set("2FrameWidth", 0);
    EXPECT_EQ(modCtrlRelations::GetRightRoofAngle(0), 0.0);
}

TEST_F(CtrlRelationsTest, EmptyModelFileBoxesGetTheTemplateTitleOrTheirCaption) {
    const std::string folder = UserFilesFolder();
    const std::vector<const char*> boxes = {"textboxFileName3D", "textboxFrameName", "textboxPurlinName",
                                            "textboxBracingsName"};
    for (const char* box : boxes) Item(box).SetText("  ");
    Item("textboxTemplateTitle").SetText("");
    modCtrlRelations::SetDefaultModelFileNames();
    EXPECT_EQ(Item("textboxFileName3D").Text(), folder + "QVStructure.ktd");
    EXPECT_EQ(Item("textboxFrameName").Text(), folder + "QVStructure 2D.ktd");
    EXPECT_EQ(Item("textboxPurlinName").Text(), folder + "QVPurlin QVPurlin.ktd");
    EXPECT_EQ(Item("textboxBracingsName").Text(), folder + "QVBracings QVBracings.ktd");

    for (const char* box : boxes) Item(box).SetText("");
    Item("textboxTemplateTitle").SetText(" Hall ");
    Item("textboxFrameName").SetText("kept.ktd");
    modCtrlRelations::SetDefaultModelFileNames();
    EXPECT_EQ(Item("textboxFileName3D").Text(), folder + "Hall.ktd");
    EXPECT_EQ(Item("textboxFrameName").Text(), "kept.ktd");
    EXPECT_EQ(Item("textboxPurlinName").Text(), folder + "Hall QVPurlin.ktd");
    EXPECT_EQ(Item("textboxBracingsName").Text(), folder + "Hall QVBracings.ktd");

    ui::Control& note = Item("textboxFileName3D");
    note.SetText("");
    modCtrlRelations::SetDefaultNoteFileName(&note, "Note");
    EXPECT_EQ(note.Text(), ReportsFolder() + "Hall.rtf");
}

}  // namespace
