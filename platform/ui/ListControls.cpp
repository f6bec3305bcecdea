#include "platform/ui/ListControls.h"

#include <algorithm>

#include "platform/core/Error.h"

namespace ui {

void ListControl::CheckRow(int index) const {
    CheckIndex(index, ListCount(), "row of " + Name() + ":");
}

int ListControl::FindRow(const std::string& text) const {
    auto found = std::find(rows_.begin(), rows_.end(), text);
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

const std::string& ListControl::List(int index) const {
    CheckRow(index);
    return rows_[static_cast<size_t>(index)];
}

void ListControl::SetList(int index, std::string text) {
    CheckRow(index);
    Update(rows_[static_cast<size_t>(index)], std::move(text), Property::List);
}

void ListControl::AddItem(std::string text, int index) {
    if (index < -1 || index > ListCount()) {
        throw core::ArgumentError("Invalid argument: row " + std::to_string(index) + " for " + Name());
    }
    const int at = index < 0 ? ListCount() : index;
    rows_.insert(rows_.begin() + at, std::move(text));
    RowInserted(at);
    Notify(Property::List);
}

void ListControl::RemoveItem(int index) {
    CheckRow(index);
    rows_.erase(rows_.begin() + index);
    RowRemoved(index);
    Notify(Property::List);
}

void ListControl::RowInserted(int index) {
    if (listIndex_ >= index) ++listIndex_;
}

void ListControl::RowRemoved(int index) {
    if (listIndex_ == index) {
        listIndex_ = -1;
    } else if (listIndex_ > index) {
        --listIndex_;
    }
}

namespace {

void checkListIndex(int index, int count, const std::string& name) {
    if (index < -1 || index >= count) {
        throw core::ArgumentError("Invalid property value: ListIndex " + std::to_string(index) + " of " + name);
    }
}

}  // namespace

void ComboBox::SetText(const std::string& text) {
    const int index = FindRow(text);
    if (style_ == ComboStyle::DropDownList && index < 0 && !text.empty()) {
        throw core::ArgumentError("Invalid property value: \"" + text + "\" is not a row of " + Name());
    }
    setTextAndIndex(text, index);
}

void ComboBox::SetListIndex(int index) {
    checkListIndex(index, ListCount(), Name());
    setTextAndIndex(index < 0 ? std::string() : rows_[static_cast<size_t>(index)], index);
}

void ComboBox::Clear() {
    rows_.clear();
    Notify(Property::List);
    setTextAndIndex(std::string(), -1);
}

void ComboBox::setTextAndIndex(std::string text, int index) {
    const bool indexChanged = index != listIndex_;
    const bool textChanged = text != text_;
    listIndex_ = index;
    text_ = std::move(text);
    if (indexChanged || textChanged) Notify(Property::Value);
    if (textChanged) Raise(Event::Change);
}

core::Variant ListBox::Value() const {
    if (isMulti() || listIndex_ < 0) return core::Variant::Null();
    return core::Variant(rows_[static_cast<size_t>(listIndex_)]);
}

void ListBox::SetValue(const core::Variant& value) {
    if (isMulti()) throw core::UiError("Could not set the Value of " + Name() + ": it allows several rows");
    SetListIndex(value.IsNull() ? -1 : FindRow(core::CStr(value)));
}

std::string ListBox::Text() const { return listIndex_ < 0 ? std::string() : rows_[static_cast<size_t>(listIndex_)]; }

void ListBox::SetListIndex(int index) {
    checkListIndex(index, ListCount(), Name());
    if (Update(listIndex_, index, Property::Value) && !isMulti()) Raise(Event::Change);
}

void ListBox::Clear() {
    const bool hadSelection = isMulti() ? std::find(selected_.begin(), selected_.end(), true) != selected_.end()
                                        : listIndex_ >= 0;
    rows_.clear();
    selected_.clear();
    listIndex_ = -1;
    anchor_ = -1;
    Notify(Property::List);
    if (hadSelection) Raise(Event::Change);
}

bool ListBox::Selected(int index) const {
    CheckRow(index);
    return isMulti() ? selected_[static_cast<size_t>(index)] : index == listIndex_;
}

void ListBox::SetSelected(int index, bool selected) {
    CheckRow(index);
    if (!isMulti()) {
        if (selected) {
            SetListIndex(index);
        } else if (index == listIndex_) {
            SetListIndex(-1);
        }
        return;
    }
    std::vector<bool> selection = selected_;
    selection[static_cast<size_t>(index)] = selected;
    applySelection(std::move(selection));
}

void ListBox::SetMultiSelect(ui::MultiSelect mode) {
    if (mode == multiSelect_) return;
    const bool hadSelection = isMulti() ? std::find(selected_.begin(), selected_.end(), true) != selected_.end()
                                        : listIndex_ >= 0;
    multiSelect_ = mode;
    selected_.assign(rows_.size(), false);
    listIndex_ = -1;
    anchor_ = -1;
    Notify(Property::MultiSelect);
    if (hadSelection) Raise(Event::Change);
}

void ListBox::ChooseRow(int index, SelectionModifier modifier) {
    CheckRow(index);
    if (!isMulti()) {
        SetListIndex(index);
        return;
    }
    std::vector<bool> selection = selected_;
    const size_t row = static_cast<size_t>(index);
    if (multiSelect_ == ui::MultiSelect::Multi || modifier == SelectionModifier::Ctrl) {
        selection[row] = !selection[row];
        anchor_ = index;
    } else if (modifier == SelectionModifier::Shift && anchor_ >= 0) {
        const int from = std::min(anchor_, index);
        const int to = std::max(anchor_, index);
        for (int i = 0; i < ListCount(); ++i) selection[static_cast<size_t>(i)] = i >= from && i <= to;
    } else {
        selection.assign(selection.size(), false);
        selection[row] = true;
        anchor_ = index;
    }
    Update(listIndex_, index, Property::Value);
    applySelection(std::move(selection));
}

void ListBox::applySelection(std::vector<bool> selection) {
    if (selection == selected_) return;
    selected_ = std::move(selection);
    Notify(Property::Selection);
    Raise(Event::Change);
}

void ListBox::RowInserted(int index) {
    ListControl::RowInserted(index);
    selected_.insert(selected_.begin() + index, false);
    if (anchor_ >= index) ++anchor_;
}

void ListBox::RowRemoved(int index) {
    const bool wasSelected = isMulti() ? selected_[static_cast<size_t>(index)] : index == listIndex_;
    ListControl::RowRemoved(index);
    selected_.erase(selected_.begin() + index);
    if (anchor_ == index) {
        anchor_ = -1;
    } else if (anchor_ > index) {
        --anchor_;
    }
    if (wasSelected) {
        Notify(Property::Value);
        Raise(Event::Change);
    }
}

}  // namespace ui
