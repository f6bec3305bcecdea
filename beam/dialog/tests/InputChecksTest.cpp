// What the beam wizard refuses of its user's input, and what Preview and Start then say.
#include "beam/dialog/tests/StartedBeamFixture.h"

#include "platform/ui/ListControls.h"
#include "platform/ui/UserInput.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class BeamInputChecksTest : public StartedBeamTest {
protected:
    // Types into a box of the page shown and leaves it for another box of that page.
    void Type(const std::string& name, const std::string& text) const {
        ui::Control& box = Item(name);
        ASSERT_TRUE(ui::UserInput::EditText(box, text)) << name;
        const auto* page = dynamic_cast<const ui::Container*>(box.Parent());
        for (ui::Control* other : page->Controls()) {
            if (other != &box && other->Kind() == ui::ControlKind::TextBox && other->IsReachable()) {
                ASSERT_TRUE(ui::UserInput::Focus(*other));
                return;
            }
        }
    }
    // The run button's handler, as a press on it runs it whatever page is shown: the messages it
    // showed, each answered OK.
    std::string Run(const char* button) {
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers = {ui::MessageResult::OK, ui::MessageResult::OK};
        ui::EventArgs args;
        (*dialog->FindHandler(Item(button), ui::Event::Click))(args);
        return Messages();
    }
    std::string Messages() const {
        std::string all;
        for (const auto& call : desktop.messageBox.calls) all += call.text + "\n";
        return all;
    }
};

TEST_F(BeamInputChecksTest, PreviewAndStartRefuseASpanTheBeamCannotTake) {
    ShowPage(2, 0);
    for (const char* length : {"0", "1e400", "-3"}) {
        SCOPED_TRACE(length);
        Type("textboxBeamLength", length);
        for (const char* run : {"CommandButtonApply", "commandbuttonCalculate"}) {
            EXPECT_EQ(Run(run), "The page \"Span\" is not complete: \"Length\" must lie between 0.01 m and 1000 m.\n");
            EXPECT_EQ(Model().Bars().Count(), 0);
            EXPECT_TRUE(dialog->Visible());
        }
    }
    Type("textboxBeamLength", "6");
    desktop.messageBox.calls.clear();
    Press("CommandButtonApply");
    EXPECT_EQ(Messages(), "");
    EXPECT_GT(Model().Bars().Count(), 0);
}

// A text that names none of the rows of its list: a support, or a combination code the host does not
// know (typed on the Project page, which has no page button).
TEST_F(BeamInputChecksTest, ATextTheListDoesNotHoldIsRefused) {
    struct Case {
        int mainPage, button;
        const char* box;
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        {2, 0, "comboboxSupportLeft", "Hinge?", "The page \"Span\" is not complete: \"Support type\": \"Hinge?\" is not in the list."},
        {0, -1, "ComboBoxCombinations", "1", "The page \"Project\" is not complete: \"Combinations\": \"1\" is not in the list."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ShowPage(c.mainPage, c.button);
        const std::string before = Item(c.box).Text();
        Type(c.box, c.text);
        EXPECT_EQ(Run("commandbuttonCalculate"), std::string(c.said) + "\n");
        EXPECT_EQ(Model().Bars().Count(), 0);
        Type(c.box, before);
    }
}

// A span not shown is checked as well: Preview and Start name it and show it, and refuse; with every
// span sound they build, and the span the user showed stays shown.
TEST_F(BeamInputChecksTest, ASpanNotShownIsCheckedAndShownWhenRefused) {
    auto& spans = dialog->Get<ui::ComboBox>("ComboBoxSpanID");
    ShowPage(2, 0);
    ASSERT_TRUE(ui::UserInput::ChooseRow(spans, 0));
    Type("textboxBeamLength", "0");
    ASSERT_TRUE(ui::UserInput::ChooseRow(spans, 1));
    for (const char* run : {"CommandButtonApply", "commandbuttonCalculate"}) {
        SCOPED_TRACE(run);
        EXPECT_EQ(Run(run), "The page \"Span\" (Span 1) is not complete: \"Length\" must lie between 0.01 m and 1000 m.\n");
        EXPECT_EQ(Model().Bars().Count(), 0);
        EXPECT_EQ(spans.ListIndex(), 0);
        EXPECT_EQ(Item("textboxBeamLength").Text(), "0");
        ASSERT_TRUE(ui::UserInput::ChooseRow(spans, 1));
    }
    ASSERT_TRUE(ui::UserInput::ChooseRow(spans, 0));
    Type("textboxBeamLength", "5");
    ASSERT_TRUE(ui::UserInput::ChooseRow(spans, 1));
    EXPECT_EQ(Run("CommandButtonApply"), "");
    EXPECT_EQ(Model().Bars().Count(), 2);
    EXPECT_EQ(spans.ListIndex(), 1);
    EXPECT_EQ(Param("1BeamLength"), "5");
}

// The deflection limit is read as the frame's ratio boxes read theirs: "1/2000" is span/2000 (it was
// span/1, which let the starting beam pass where 0.0005 fails it), and a text that is no limit is
// refused with the box named instead of switching the check off or printing a ratio of 300 digits.
TEST_F(BeamInputChecksTest, TheDeflectionLimitIsARatioOrIsRefused) {
    ShowPage(2, 0);
    const auto limitOfSpan1 = [this] {
        for (const std::string& name : Model().Labels().Names(host::LabelKind::MemberType)) {
            if (name.back() == '1') return Model().Labels().Get(host::LabelKind::MemberType, name).MemberType().Limit(4);
        }
        return host::MemberLimit{};
    };
    for (const auto& [typed, n] : std::vector<std::pair<const char*, double>>{{"1/2000", 2000}, {"0.0005", 2000}, {"L/300", 300}}) {
        SCOPED_TRACE(typed);
        Type("textboxDeflectionBeam", typed);
        EXPECT_EQ(Run("CommandButtonApply"), "");
        EXPECT_TRUE(limitOfSpan1().on);
        EXPECT_NEAR(limitOfSpan1().value, n, 1e-9 * n);
    }
    for (const char* typed : {"xxxx", "nan", "inf", "0", "-1", "1e-300", "2"}) {
        SCOPED_TRACE(typed);
        Type("textboxDeflectionBeam", typed);
        EXPECT_EQ(Run("CommandButtonApply"),
                  "The page \"Span\" is not complete: \"Beam deflection\" must hold a limit 1/n, n above 1 and at most "
                  "1000000 (1/200).\n");
    }
}

}  // namespace

