#pragma once

#include <string>

#include "platform/ui/Control.h"

namespace ui {

// The controls whose Value is True, False or Null: check box, option button, toggle button.
class ToggleControl : public Control {
public:
    bool HasCaption() const override { return true; }
    bool CanHaveFocus() const override { return true; }

    // A Boolean, or Null (neither ticked nor clear).
    core::Variant Value() const override;
    // Null is kept as Null; anything else is read as a Boolean (core::CBool). A real change raises
    // Change and then Click (an option button: Click only when it becomes selected).
    void SetValue(const core::Variant& value) override;
    // Whether the value is True (Null and False are not).
    bool IsTrue() const { return state_ == State::True; }

    // A user's click: ticks or clears the box, selects the option; nothing while Locked.
    void PerformClick() override;

protected:
    using Control::Control;
    enum class State { False, True, Null };
    // Called before the value changes to State::True (option groups clear their other members).
    virtual void BeforeSelected() {}
    virtual bool ClickOnEveryChange() const { return true; }

private:
    State state_ = State::False;
};

class CheckBox : public ToggleControl {
public:
    explicit CheckBox(std::string name) : ToggleControl(ControlKind::CheckBox, std::move(name)) {}
};

class ToggleButton : public ToggleControl {
public:
    explicit ToggleButton(std::string name) : ToggleControl(ControlKind::ToggleButton, std::move(name)) {}
};

// Option buttons exclude each other within one container and one group name: selecting one clears
// the others of its group in the same frame, page or form (an empty group name is a group too).
class OptionButton : public ToggleControl {
public:
    explicit OptionButton(std::string name) : ToggleControl(ControlKind::OptionButton, std::move(name)) {}

    const std::string& GroupName() const { return groupName_; }
    void SetGroupName(std::string groupName) { groupName_ = std::move(groupName); }

    void PerformClick() override;

protected:
    void BeforeSelected() override;
    bool ClickOnEveryChange() const override { return false; }

private:
    std::string groupName_;
};

}  // namespace ui
