#include "platform/ui/UserInput.h"

#include <functional>

#include "platform/core/Error.h"
#include "platform/ui/Services.h"

namespace ui::UserInput {

namespace {

// Runs the input as the outermost level, when the user can reach the control at all.
bool deliver(Control& control, const std::function<void()>& action) {
    if (!control.IsReachable()) return false;
    RunGuarded(action);
    return true;
}

// A click first moves the focus to a control that can hold it; false when the focus did not
// arrive (the control left cancelled its Exit).
bool focusFor(Control& control) {
    return !control.CanHaveFocus() || control.ParentForm().MoveFocus(&control);
}

// A box the user types into: a text box, or a combo box that is not a drop-down list (whose text
// is only ever one of its rows).
bool isTextBox(const Control& control) {
    if (const auto* combo = dynamic_cast<const ComboBox*>(&control)) return combo->Style() != ComboStyle::DropDownList;
    return control.Kind() == ControlKind::TextBox;
}

// The text with its last UTF-8 character removed (a Backspace).
std::string withoutLastCharacter(std::string text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace

bool Focus(Control& control) {
    if (!control.CanHaveFocus()) return false;
    return deliver(control, [&] { control.ParentForm().MoveFocus(&control); });
}

bool Click(Control& control) {
    return deliver(control, [&] {
        if (focusFor(control)) control.PerformClick();
    });
}

bool DoubleClick(Control& control) {
    return deliver(control, [&] {
        if (!focusFor(control)) return;
        EventArgs args;
        control.Raise(Event::DblClick, args);
    });
}

int16_t KeyPress(Control& control, int16_t keyAscii) {
    int16_t result = 0;
    deliver(control, [&] {
        if (!focusFor(control)) return;
        EventArgs args;
        args.KeyAscii = keyAscii;
        control.Raise(Event::KeyPress, args);
        result = args.KeyAscii;
    });
    return result;
}

bool EditText(Control& control, const std::string& text) {
    if (!isTextBox(control)) throw core::UiError("The user cannot type into " + control.Name());
    if (control.Locked()) return false;
    return deliver(control, [&] {
        if (!focusFor(control) || text == control.Text()) return;
        control.MarkUserEdit();
        control.SetText(text);
    });
}

bool Type(Control& control, std::string_view characters) {
    if (!isTextBox(control)) throw core::UiError("The user cannot type into " + control.Name());
    if (control.Locked() || !control.IsReachable()) return false;
    for (const char c : characters) {
        const int16_t key = KeyPress(control, static_cast<int16_t>(static_cast<unsigned char>(c)));
        if (key == 0) continue;
        const std::string text = control.Text();
        EditText(control, key == 8 ? withoutLastCharacter(text) : text + static_cast<char>(key));
    }
    return true;
}

bool ChooseRow(ListControl& list, int index, SelectionModifier modifier) {
    list.List(index);  // a row that does not exist is the caller's error, not the user's
    if (list.Locked()) return false;
    return deliver(list, [&] {
        if (!focusFor(list)) return;
        if (auto* listBox = dynamic_cast<ListBox*>(&list)) {
            listBox->ChooseRow(index, modifier);
        } else if (index != list.ListIndex()) {
            list.MarkUserEdit();
            list.SetListIndex(index);
        }
    });
}

bool ChoosePage(MultiPage& multiPage, int index) {
    // Without tabs the user has nothing to choose a page with: its program shows the pages (the
    // wizards' page buttons), and keeps what it shows in step with them.
    if (multiPage.Style() == MultiPageStyle::None) return false;
    if (!multiPage.Pages().Item(index).Visible()) return false;
    return deliver(multiPage, [&] {
        if (focusFor(multiPage)) multiPage.SetValue(core::Variant(static_cast<int32_t>(index)));
    });
}

bool Spin(SpinButton& spin, bool up) {
    if (spin.Locked()) return false;
    return deliver(spin, [&] {
        if (focusFor(spin)) spin.Spin(up);
    });
}

namespace {

bool mouse(Event event, Control& control, int16_t button, int16_t shift, float x, float y) {
    return deliver(control, [&] {
        EventArgs args;
        args.Button = button;
        args.Shift = shift;
        args.X = x;
        args.Y = y;
        control.Raise(event, args);
    });
}

}  // namespace

bool MouseMove(Control& control, int16_t button, int16_t shift, float x, float y) {
    return mouse(Event::MouseMove, control, button, shift, x, y);
}

bool MouseDown(Control& control, int16_t button, int16_t shift, float x, float y) {
    return mouse(Event::MouseDown, control, button, shift, x, y);
}

bool Escape(Form& form) {
    for (Control* control : form.Controls()) {
        auto* button = dynamic_cast<CommandButton*>(control);
        if (button && button->Cancel() && button->IsReachable()) return Click(*button);
    }
    return false;
}

bool CloseWindow(Form& form) {
    if (!form.IsLoaded()) return false;
    RunGuarded([&] { form.Unload(); });
    return true;
}

bool Resize(Form& form, double width, double height) {
    if (!form.IsLoaded()) return false;
    RunGuarded([&] { form.SetSize(width, height); });
    return true;
}

bool SetWindowState(Form& form, WindowState state) {
    if (!form.IsLoaded()) return false;
    RunGuarded([&] { form.SetWindowState(state); });
    return true;
}

}  // namespace ui::UserInput
