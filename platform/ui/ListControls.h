#pragma once

#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

// The rows shared by combo boxes and list boxes: one column of texts, numbered from 0.
class ListControl : public Control {
public:
    bool CanHaveFocus() const override { return true; }

    int ListCount() const { return static_cast<int>(rows_.size()); }
    // The text of row index; core::IndexError outside 0 to ListCount - 1.
    const std::string& List(int index) const;
    void SetList(int index, std::string text);
    // Adds a row at the end, or before row index (0 to ListCount).
    void AddItem(std::string text, int index = -1);
    void RemoveItem(int index);
    // Removes every row and the selection.
    virtual void Clear() = 0;

    // The selected row, -1 for none.
    int ListIndex() const { return listIndex_; }
    virtual void SetListIndex(int index) = 0;

protected:
    using Control::Control;
    void CheckRow(int index) const;
    // Index of the first row that is exactly text; -1 when none.
    int FindRow(const std::string& text) const;
    virtual void RowInserted(int index);
    virtual void RowRemoved(int index);

    std::vector<std::string> rows_;
    int listIndex_ = -1;
};

enum class ComboStyle { DropDownCombo = 0, DropDownList = 2 };

// A combo box: an editable text (or, as a drop-down list, only a row's text) over a list. Its
// Value is its text; Change is raised when the text changes.
class ComboBox : public ListControl {
public:
    explicit ComboBox(std::string name) : ListControl(ControlKind::ComboBox, std::move(name)) {}

    core::Variant Value() const override { return core::Variant(text_); }
    void SetValue(const core::Variant& value) override { SetText(core::CStr(value)); }
    std::string Text() const override { return text_; }
    // Selects the first row of exactly that text, or none; a drop-down list refuses a text that
    // no row has (core::ArgumentError).
    void SetText(const std::string& text) override;
    // Shows the row's text (-1: no row and an empty text); core::ArgumentError outside -1 to ListCount - 1.
    void SetListIndex(int index) override;
    void Clear() override;

    ComboStyle Style() const { return style_; }
    void SetStyle(ComboStyle style) { Update(style_, style, Property::Style); }
    // The width of the drop-down list in points; 0: the width of the box.
    double ListWidth() const { return listWidth_; }
    void SetListWidth(double width) { Update(listWidth_, width, Property::ListWidth); }
    // Whether a text typed into the box must be the text of one of its rows (names of the host's
    // supports, sections and materials); the page check refuses any other text. The box itself
    // still takes it, so that the user sees what was typed.
    bool MatchRequired() const { return matchRequired_; }
    void SetMatchRequired(bool required) { matchRequired_ = required; }

private:
    void setTextAndIndex(std::string text, int index);

    std::string text_;
    ComboStyle style_ = ComboStyle::DropDownCombo;
    double listWidth_ = 0;
    bool matchRequired_ = false;
};

enum class MultiSelect { Single = 0, Multi = 1, Extended = 2 };
// How a list box shows its rows: plain, or each with a check box in front that shows whether the
// row is selected.
enum class ListStyle { Plain = 0, Option = 1 };
// How a user's click on a row combines with the selection of an extended list.
enum class SelectionModifier { None, Ctrl, Shift };

// A list box. With single selection its Value and Text are the selected row's text (Value Null
// when none); with multiple selection the rows are chosen through Selected(i), ListIndex is the
// row that has the focus and Value is Null. Change is raised when the selection changes.
class ListBox : public ListControl {
public:
    explicit ListBox(std::string name) : ListControl(ControlKind::ListBox, std::move(name)) {}

    core::Variant Value() const override;
    // Single selection: selects the first row of that text, or none. Multiple: core::UiError.
    void SetValue(const core::Variant& value) override;
    std::string Text() const override;
    void SetText(const std::string& text) override { SetValue(core::Variant(text)); }
    void SetListIndex(int index) override;
    void Clear() override;

    bool Selected(int index) const;
    void SetSelected(int index, bool selected);

    ui::MultiSelect MultiSelect() const { return multiSelect_; }
    // Changing the kind of selection clears the selection.
    void SetMultiSelect(ui::MultiSelect mode);

    ui::ListStyle ListStyle() const { return listStyle_; }
    void SetListStyle(ui::ListStyle style) { Update(listStyle_, style, Property::Style); }
    // A user's click on a row, as the list's kind of selection reads it.
    void ChooseRow(int index, SelectionModifier modifier);

protected:
    void RowInserted(int index) override;
    void RowRemoved(int index) override;

private:
    bool isMulti() const { return multiSelect_ != ui::MultiSelect::Single; }
    // Replaces the selection of a multiple-selection list; one Change when anything changed.
    void applySelection(std::vector<bool> selection);

    std::vector<bool> selected_;
    ui::MultiSelect multiSelect_ = ui::MultiSelect::Single;
    ui::ListStyle listStyle_ = ui::ListStyle::Plain;
    int anchor_ = -1;
};

}  // namespace ui
