// What the beam wizard refuses of its user's input, and what Preview and Start then say.
#include "beam/dialog/tests/StartedBeamFixture.h"

#include "platform/ui/ListControls.h"
#include "platform/ui/UserInput.h"

#include <gtest/gtest.h>

#include <string>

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
            desktop.messageBox.calls.clear();
            desktop.messageBox.answers = {ui::MessageResult::OK};
            ui::EventArgs args;
            (*dialog->FindHandler(Item(run), ui::Event::Click))(args);
            ASSERT_EQ(desktop.messageBox.calls.size(), 1u) << Messages();
            EXPECT_EQ(desktop.messageBox.calls[0].text,
                      "The page \"Span\" is not complete: \"Length\" must lie between 0.01 m and 1000 m.");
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

TEST_F(BeamInputChecksTest, ASupportTheListDoesNotHoldIsRefused) {
    ShowPage(2, 0);
    Type("comboboxSupportLeft", "Hinge?");
    desktop.messageBox.answers = {ui::MessageResult::OK};
    Press("CommandButtonApply");
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_EQ(desktop.messageBox.calls[0].text,
              "The page \"Span\" is not complete: \"Support type\": \"Hinge?\" is not in the list.");
}

}  // namespace
