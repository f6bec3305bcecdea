#pragma once

#include <cstdint>

namespace ui {
class Form;
}

// The key filter of the numeric text boxes: the characters 44 to 59 (comma, minus, point, slash,
// the digits, colon and semicolon), the blank and the tab pass, and so do Backspace and the
// control codes of the editing and clipboard shortcuts; every other key is dropped (0).
void KeyCheck(int16_t& KeyAscii);

// Binds KeyCheck as the KeyPress handler of the named box of a form.
void ApplyKeyCheck(ui::Form& form, const char* boxName);
