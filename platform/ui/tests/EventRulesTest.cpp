#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/RecordingServices.h"
#include "platform/ui/TextControls.h"
#include "platform/ui/ToggleControls.h"
#include "platform/ui/UserInput.h"

namespace {

using ui::Event;
using ui::EventArgs;
using Log = std::vector<std::string>;

// A small dialog: a box, a combo, a check box, a list, a spin, a button, and two frames that each
// hold an option group of the same name.
class EventRulesTest : public ::testing::Test {
protected:
    EventRulesTest() {
        box = &form.Add<ui::TextBox>("textboxLength");
        combo = &form.Add<ui::ComboBox>("comboboxPlace");
        check = &form.Add<ui::CheckBox>("checkboxTruss");
        list = &form.Add<ui::ListBox>("ListBoxBays");
        spin = &form.Add<ui::SpinButton>("SpinButtonCount");
        button = &form.Add<ui::CommandButton>("cmdBtnPage0");
        auto& geometry = form.Add<ui::Frame>("frameGeometry");
        auto& bracing = form.Add<ui::Frame>("frameBracing");
        gable = &geometry.Add<ui::OptionButton>("optionbuttonGableRoof");
        single = &geometry.Add<ui::OptionButton>("optionbuttonSinglePitchRoof");
        byPurlins = &bracing.Add<ui::OptionButton>("optionbuttonRoofBracingByPurlins");
        byNumber = &bracing.Add<ui::OptionButton>("optionbuttonRoofBracingByNumber");
        for (ui::OptionButton* option : {gable, single, byPurlins, byNumber}) option->SetGroupName("RoofType");
        for (const char* row : {"Bay 1", "Bay 2", "Bay 3"}) {
            combo->AddItem(row);
            list->AddItem(row);
        }
    }

    // Records every event of these controls as "<name>_<event>".
    void Record(std::initializer_list<ui::Control*> controls) {
        for (ui::Control* control : controls) {
            for (Event event : {Event::Change, Event::Click, Event::DblClick, Event::Enter, Event::Exit,
                                Event::AfterUpdate, Event::KeyPress}) {
                const std::string name = control->Name() + "_" + std::string(ui::EventName(event));
                form.On(name, [this, name](EventArgs&) { log.push_back(name); });
            }
        }
    }

    ui::RecordingServices services;
    ui::Form form{"frmMain"};
    ui::TextBox* box;
    ui::ComboBox* combo;
    ui::CheckBox* check;
    ui::ListBox* list;
    ui::SpinButton* spin;
    ui::CommandButton* button;
    ui::OptionButton* gable;
    ui::OptionButton* single;
    ui::OptionButton* byPurlins;
    ui::OptionButton* byNumber;
    Log log;
};

TEST_F(EventRulesTest, ProgramChangeRaisesChangeInsideTheSetterAndNoAfterUpdate) {
    Record({box, button});
    std::string seenInHandler;
    form.On("textboxLength_Change", [&](EventArgs&) {
        seenInHandler = box->Text();
        log.push_back("textboxLength_Change");
    });
    ASSERT_TRUE(ui::UserInput::Focus(*box));
    box->SetText("12");
    EXPECT_EQ(seenInHandler, "12");
    ASSERT_TRUE(ui::UserInput::Click(*button));
    EXPECT_EQ(log, (Log{"textboxLength_Enter", "textboxLength_Change", "textboxLength_Exit", "cmdBtnPage0_Enter",
                        "cmdBtnPage0_Click"}));
}

TEST_F(EventRulesTest, SettingAValueToWhatItIsRaisesNothing) {
    form.Add<ui::MultiPage>("MultiPage1").AddPage("page0");
    Record({box, combo, check, list, spin, gable, &form.Item("MultiPage1")});
    struct Case {
        ui::Control* control;
        core::Variant value;
    };
    const std::vector<Case> cases = {
        {box, core::Variant("2,5")}, {combo, core::Variant("Bay 2")},       {check, core::Variant(true)},
        {check, core::Variant::Null()}, {list, core::Variant("Bay 3")},  {spin, core::Variant(int32_t{7})},
        {gable, core::Variant(true)}, {&form.Item("MultiPage1"), core::Variant(int32_t{0})}};
    for (const Case& c : cases) {
        c.control->SetValue(c.value);
        log.clear();
        c.control->SetValue(c.value);
        EXPECT_TRUE(log.empty()) << c.control->Name() << " raised " << (log.empty() ? "" : log.front());
    }
    combo->SetListIndex(1);
    list->SetListIndex(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventRulesTest, CheckBoxClickFollowsEveryChangeOfItsValueProgramChangesIncluded) {
    Record({check});
    check->SetValue(core::Variant(true));
    check->SetValue(core::Variant::Null());
    check->SetValue(core::Variant(int16_t{0}));
    EXPECT_EQ(log, (Log{"checkboxTruss_Change", "checkboxTruss_Click", "checkboxTruss_Change", "checkboxTruss_Click",
                        "checkboxTruss_Change", "checkboxTruss_Click"}));
    EXPECT_EQ(check->Value(), core::Variant(false));
    ASSERT_TRUE(ui::UserInput::Click(*check));
    EXPECT_EQ(check->Value(), core::Variant(true));
}

TEST_F(EventRulesTest, AfterUpdateAndExitOfTheBoxLeftRunBeforeTheClickOfTheButtonPressed) {
    Record({box, button});
    ASSERT_TRUE(ui::UserInput::Type(*box, "12"));
    ASSERT_TRUE(ui::UserInput::Click(*button));
    EXPECT_EQ(log, (Log{"textboxLength_Enter", "textboxLength_KeyPress", "textboxLength_Change",
                        "textboxLength_KeyPress", "textboxLength_Change", "textboxLength_AfterUpdate",
                        "textboxLength_Exit", "cmdBtnPage0_Enter", "cmdBtnPage0_Click"}));
    EXPECT_EQ(box->Text(), "12");
}

TEST_F(EventRulesTest, AfterUpdateOnlyOncePerUserEditAndNeverForAnUneditedBox) {
    Record({box, combo});
    ASSERT_TRUE(ui::UserInput::Focus(*box));
    ASSERT_TRUE(ui::UserInput::Focus(*combo));                // entered and left, nothing typed
    ASSERT_TRUE(ui::UserInput::ChooseRow(*combo, 1));         // a row chosen is an edit of the combo
    ASSERT_TRUE(ui::UserInput::EditText(*box, "3"));
    ASSERT_TRUE(ui::UserInput::Focus(*combo));
    ASSERT_TRUE(ui::UserInput::Focus(*box));
    EXPECT_EQ(log, (Log{"textboxLength_Enter", "textboxLength_Exit", "comboboxPlace_Enter", "comboboxPlace_Change",
                        "comboboxPlace_AfterUpdate", "comboboxPlace_Exit", "textboxLength_Enter",
                        "textboxLength_Change", "textboxLength_AfterUpdate", "textboxLength_Exit",
                        "comboboxPlace_Enter", "comboboxPlace_Exit", "textboxLength_Enter"}));
}

TEST_F(EventRulesTest, ExitCancelKeepsTheFocusAndThePressedButtonIsNotClicked) {
    Record({button});
    form.On("textboxLength_Exit", [](EventArgs& e) { e.Cancel = true; });
    ASSERT_TRUE(ui::UserInput::Type(*box, "1"));
    ASSERT_TRUE(ui::UserInput::Click(*button));
    EXPECT_EQ(form.ActiveControl(), box);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventRulesTest, FocusIsKeptPerFormSoAnotherWindowRaisesNothing) {
    ui::Form other("frmPref");
    auto& otherBox = other.Add<ui::TextBox>("textboxOther");
    Record({box});
    ASSERT_TRUE(ui::UserInput::Type(*box, "4"));
    ASSERT_TRUE(ui::UserInput::Focus(otherBox));
    EXPECT_EQ(log, (Log{"textboxLength_Enter", "textboxLength_KeyPress", "textboxLength_Change"}));
    EXPECT_EQ(form.ActiveControl(), box);
}

TEST_F(EventRulesTest, OptionButtonsExcludeEachOtherWithinOneContainerAndGroup) {
    Record({gable, single, byPurlins, byNumber});
    ASSERT_TRUE(ui::UserInput::Click(*gable));
    ASSERT_TRUE(ui::UserInput::Click(*byPurlins));  // same group name, other frame: no exclusion
    EXPECT_TRUE(gable->IsTrue());
    EXPECT_TRUE(byPurlins->IsTrue());
    log.clear();
    single->SetValue(core::Variant(true));
    EXPECT_FALSE(gable->IsTrue());
    EXPECT_TRUE(byPurlins->IsTrue());
    // The button cleared changes without a Click; the one selected gets both.
    EXPECT_EQ(log, (Log{"optionbuttonGableRoof_Change", "optionbuttonSinglePitchRoof_Change",
                        "optionbuttonSinglePitchRoof_Click"}));
    log.clear();
    ASSERT_TRUE(ui::UserInput::Click(*single));  // already selected
    EXPECT_EQ(log, (Log{"optionbuttonRoofBracingByPurlins_Exit", "optionbuttonSinglePitchRoof_Enter"}));
}

TEST_F(EventRulesTest, OptionButtonsOfOtherGroupNamesInOneContainerAreIndependent) {
    auto& frame = form.Add<ui::Frame>("frameNotes");
    auto& simplified = frame.Add<ui::OptionButton>("optionbuttonSimplifiedNote");
    auto& preview = frame.Add<ui::OptionButton>("optionbuttonPreviewNote");
    auto& ungrouped = frame.Add<ui::OptionButton>("optionbuttonWelds");
    simplified.SetGroupName("NoteType");
    preview.SetGroupName("WhatToDoWithNote");
    for (ui::OptionButton* option : {&simplified, &preview, &ungrouped}) option->SetValue(core::Variant(true));
    EXPECT_TRUE(simplified.IsTrue() && preview.IsTrue() && ungrouped.IsTrue());
}

TEST_F(EventRulesTest, KeyPressPassesTheKeyCodeInAndOut) {
    // A numeric filter: digits, separators and blanks pass, every other key becomes a Backspace.
    form.On("textboxLength_KeyPress", [](EventArgs& e) {
        if (!((e.KeyAscii >= 44 && e.KeyAscii <= 59) || e.KeyAscii == 32 || e.KeyAscii == 9)) e.KeyAscii = 8;
    });
    ASSERT_TRUE(ui::UserInput::Type(*box, "12a"));
    EXPECT_EQ(box->Text(), "1");
    EXPECT_EQ(ui::UserInput::KeyPress(*box, 'x'), 8);
    form.On("textboxLength_KeyPress", [](EventArgs& e) { e.KeyAscii = 0; });
    ASSERT_TRUE(ui::UserInput::Type(*box, "9"));
    EXPECT_EQ(box->Text(), "1");
}

TEST_F(EventRulesTest, MouseEventsCarryButtonShiftAndPositionInPoints) {
    auto& image = form.Add<ui::Image>("imageSnowWindLoad");
    std::vector<float> seen;
    form.On("imageSnowWindLoad_MouseMove", [&](EventArgs& e) { seen = {float(e.Button), float(e.Shift), e.X, e.Y}; });
    ASSERT_TRUE(ui::UserInput::MouseMove(image, 1, 2, 10.5f, 20.25f));
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 10.5f, 20.25f}));
}

TEST_F(EventRulesTest, InputThatCannotReachTheControlIsRefused) {
    auto& multiPage = form.Add<ui::MultiPage>("MultiPage2");
    multiPage.AddPage("pageGeneral");
    auto& hiddenBox = multiPage.AddPage("pageTruss").Add<ui::TextBox>("textboxLeftPostHeight");
    auto& frame = form.Item("frameGeometry");
    Record({box, &hiddenBox, gable});
    box->SetEnabled(false);
    frame.SetVisible(false);
    EXPECT_FALSE(ui::UserInput::Type(*box, "1"));
    EXPECT_FALSE(ui::UserInput::Click(*gable));
    EXPECT_FALSE(ui::UserInput::Focus(hiddenBox));  // its page is not the one shown
    EXPECT_TRUE(ui::UserInput::ChoosePage(multiPage, 1));
    EXPECT_TRUE(ui::UserInput::Focus(hiddenBox));
    form.SetEnabled(false);
    EXPECT_FALSE(ui::UserInput::Click(*button));
    EXPECT_EQ(log, (Log{"textboxLeftPostHeight_Enter"}));
    EXPECT_TRUE(box->Enabled() == false && gable->Visible());  // each control keeps its own flags
}

TEST_F(EventRulesTest, HandlerErrorIsReportedAndLeavesTheTreeUsable) {
    services.messageBox.answers = {ui::MessageResult::OK};
    int exits = 0;
    form.On("textboxLength_Exit", [&](EventArgs&) {
        if (++exits == 1) throw core::HostError("The host is gone");
    });
    Record({button});
    ASSERT_TRUE(ui::UserInput::Type(*box, "7"));
    ASSERT_TRUE(ui::UserInput::Click(*button));
    ASSERT_EQ(services.messageBox.calls.size(), 1u);
    EXPECT_EQ(services.messageBox.calls[0].text, "The host is gone");
    EXPECT_EQ(services.messageBox.calls[0].icon, ui::MessageIcon::Critical);
    EXPECT_EQ(form.ActiveControl(), box);
    EXPECT_TRUE(log.empty());
    // The focus guard was cleared: the next click goes through and AfterUpdate is not repeated.
    ASSERT_TRUE(ui::UserInput::Click(*button));
    EXPECT_EQ(log, (Log{"cmdBtnPage0_Enter", "cmdBtnPage0_Click"}));
    EXPECT_EQ(exits, 2);
}

TEST_F(EventRulesTest, MovingTheFocusFromExitIsAnErrorThatClearsItsGuard) {
    services.messageBox.answers = {ui::MessageResult::OK};
    form.On("textboxLength_Exit", [&](EventArgs&) { combo->SetFocus(); });
    ASSERT_TRUE(ui::UserInput::Focus(*box));
    ASSERT_TRUE(ui::UserInput::Focus(*check));
    EXPECT_EQ(services.messageBox.calls.size(), 1u);
    form.On("textboxLength_Exit", nullptr);
    ASSERT_TRUE(ui::UserInput::Focus(*check));
    EXPECT_EQ(form.ActiveControl(), check);
}

TEST_F(EventRulesTest, ErrorInAnOptionHandlerLeavesTheGroupWorking) {
    services.messageBox.answers = {ui::MessageResult::OK};
    gable->SetValue(core::Variant(true));
    form.On("optionbuttonGableRoof_Change", [](EventArgs&) { throw std::runtime_error("boom"); });
    ASSERT_TRUE(ui::UserInput::Click(*single));
    EXPECT_EQ(services.messageBox.calls.size(), 1u);
    EXPECT_FALSE(gable->IsTrue());
    form.On("optionbuttonGableRoof_Change", nullptr);
    ASSERT_TRUE(ui::UserInput::Click(*single));
    ASSERT_TRUE(ui::UserInput::Click(*gable));
    EXPECT_TRUE(gable->IsTrue());
    EXPECT_FALSE(single->IsTrue());
}

TEST_F(EventRulesTest, ExtendedListSelectionFollowsCtrlAndShiftWithOneChangePerClick) {
    list->SetMultiSelect(ui::MultiSelect::Extended);
    list->AddItem("Bay 4");
    Record({list});
    ui::UserInput::ChooseRow(*list, 1);
    ui::UserInput::ChooseRow(*list, 3, ui::SelectionModifier::Shift);
    ui::UserInput::ChooseRow(*list, 2, ui::SelectionModifier::Ctrl);
    ui::UserInput::ChooseRow(*list, 0, ui::SelectionModifier::Shift);
    std::vector<bool> selected;
    for (int i = 0; i < list->ListCount(); ++i) selected.push_back(list->Selected(i));
    EXPECT_EQ(selected, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(log, (Log{"ListBoxBays_Enter", "ListBoxBays_Change", "ListBoxBays_Change", "ListBoxBays_Change",
                        "ListBoxBays_Change"}));
    EXPECT_TRUE(list->Value().IsNull());
    log.clear();
    list->SetSelected(2, true);  // already selected
    list->SetSelected(3, true);
    EXPECT_EQ(log, (Log{"ListBoxBays_Change"}));
}

TEST_F(EventRulesTest, DoubleClickOnAListRowRaisesDblClick) {
    Record({list});
    ui::UserInput::ChooseRow(*list, 2);
    ui::UserInput::DoubleClick(*list);
    EXPECT_EQ(log, (Log{"ListBoxBays_Enter", "ListBoxBays_Change", "ListBoxBays_DblClick"}));
    EXPECT_EQ(list->ListIndex(), 2);
}

}  // namespace
