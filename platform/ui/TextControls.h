#pragma once

#include <string>

#include "platform/ui/Control.h"

namespace ui {

// A label: a caption, optionally a picture and a border.
class Label : public Control {
public:
    explicit Label(std::string name) : Control(ControlKind::Label, std::move(name)) {}
    bool HasCaption() const override { return true; }
    bool HasPicture() const override { return true; }
};

// A text box. Its Value is its text; setting either raises Change when the text changes.
class TextBox : public Control {
public:
    explicit TextBox(std::string name) : Control(ControlKind::TextBox, std::move(name)) {}

    core::Variant Value() const override { return core::Variant(text_); }
    // Numbers and Booleans are shown as their text; Null raises core::NullError.
    void SetValue(const core::Variant& value) override { SetText(core::CStr(value)); }
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override;

    bool SelectionMargin() const { return selectionMargin_; }
    void SetSelectionMargin(bool margin) { Update(selectionMargin_, margin, Property::SelectionMargin); }

    bool CanHaveFocus() const override { return true; }

private:
    std::string text_;
    bool selectionMargin_ = true;
};

}  // namespace ui
