#include "platform/ui/ToggleControls.h"

#include "platform/core/Strings.h"
#include "platform/ui/Control.h"

namespace ui {

core::Variant ToggleControl::Value() const {
    if (state_ == State::Null) return core::Variant::Null();
    return core::Variant(state_ == State::True);
}

void ToggleControl::SetValue(const core::Variant& value) {
    const State state = value.IsNull() ? State::Null : (core::CBool(value) ? State::True : State::False);
    if (state == state_) return;
    if (state == State::True) BeforeSelected();
    if (!Update(state_, state, Property::Value)) return;  // a handler of the group set it already
    Raise(Event::Change);
    if (ClickOnEveryChange() || state == State::True) Raise(Event::Click);
}

void ToggleControl::PerformClick() {
    if (Locked()) return;
    SetValue(core::Variant(state_ != State::True));
}

void OptionButton::PerformClick() {
    if (Locked() || IsTrue()) return;
    SetValue(core::Variant(true));
}

void OptionButton::BeforeSelected() {
    const auto* container = dynamic_cast<const Container*>(Parent());
    if (!container) return;
    // A copy: handlers of the buttons cleared may not add controls, but they run in between.
    const std::vector<Control*> siblings = container->Children();
    for (Control* sibling : siblings) {
        auto* option = dynamic_cast<OptionButton*>(sibling);
        if (option && option != this && option->IsTrue() && core::IEquals(option->groupName_, groupName_)) {
            option->SetValue(core::Variant(false));
        }
    }
}

}  // namespace ui
