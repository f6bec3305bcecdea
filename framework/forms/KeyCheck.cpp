#include "framework/forms/KeyCheck.h"

#include "platform/ui/Form.h"

#include <string>

namespace {

bool Passes(int16_t key) {
    if (key >= 44 && key <= 59) return true;
    switch (key) {
        case 32:  // blank
        case 9:   // tab
        case 8:   // Backspace
        case 1:   // Ctrl+A
        case 3:   // Ctrl+C
        case 22:  // Ctrl+V
        case 24:  // Ctrl+X
        case 25:  // Ctrl+Y
        case 26:  // Ctrl+Z
            return true;
        default:
            return false;
    }
}

}  // namespace

// A refused key is dropped: turning it into a Backspace would delete the character before the caret.
void KeyCheck(int16_t& KeyAscii) {
    if (!Passes(KeyAscii)) KeyAscii = 0;
}

void ApplyKeyCheck(ui::Form& form, const char* boxName) {
    form.On(std::string(boxName) + "_KeyPress", [](ui::EventArgs& args) { KeyCheck(args.KeyAscii); });
}
