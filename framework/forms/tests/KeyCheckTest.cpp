#include "framework/forms/KeyCheck.h"

#include "platform/ui/Form.h"
#include "platform/ui/RecordingServices.h"
#include "platform/ui/TextControls.h"
#include "platform/ui/UserInput.h"

#include <gtest/gtest.h>

namespace {

int16_t Filtered(int key) {
    int16_t KeyAscii = static_cast<int16_t>(key);
    KeyCheck(KeyAscii);
    return KeyAscii;
}

TEST(KeyCheckTest, NumberCharactersBlankTabAndEditingKeysPassOthersAreDropped) {
    for (int key = 44; key <= 59; ++key) EXPECT_EQ(Filtered(key), key) << key;
    for (int key : {32, 9, 8, 3, 22, 24, 26}) EXPECT_EQ(Filtered(key), key) << key;
    for (int key : {43, 60, 65, 76, 101, 13, 27, 127}) EXPECT_EQ(Filtered(key), 0) << key;
}

TEST(KeyCheckTest, ATypedLetterLeavesTheNumberAndBackspaceStillDeletes) {
    ui::RecordingServices desktop;
    ui::Form form("frmNumbers");
    ui::Control& box = form.Add<ui::TextBox>("TextBoxCopies");
    ApplyKeyCheck(form, "TextBoxCopies");
    form.Show();
    ui::UserInput::Type(box, "12a");
    EXPECT_EQ(box.Text(), "12");
    ui::UserInput::Type(box, "\b-1,5 L/200");
    EXPECT_EQ(box.Text(), "1-1,5 /200");
}

}  // namespace
