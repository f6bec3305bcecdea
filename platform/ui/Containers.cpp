#include "platform/ui/Containers.h"

#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/ui/Form.h"

namespace ui {

Page& PageCollection::Item(int index) const {
    CheckIndex(index, Count(), "page");
    return *pages_[static_cast<size_t>(index)];
}

Page* PageCollection::Find(std::string_view name) const {
    for (const auto& page : pages_) {
        if (core::IEquals(page->Name(), name)) return page.get();
    }
    return nullptr;
}

Page& MultiPage::AddPage(std::string name, std::string caption) {
    auto page = std::make_unique<Page>(std::move(name), *this, static_cast<int>(pages_.size()));
    Page& added = *page;
    added.Attach(this, form_);
    added.caption_ = std::move(caption);
    if (form_) form_->Register(added);
    pages_.push_back(std::move(page));
    if (value_ < 0) value_ = 0;
    Notify(Property::List);
    return added;
}

void MultiPage::SetValue(const core::Variant& value) {
    const int32_t index = core::CLng(value);
    if (index < 0 || index >= static_cast<int32_t>(pages_.size())) {
        throw core::ArgumentError("Invalid property value: " + Name() + " has no page " + std::to_string(index));
    }
    if (Update(value_, index, Property::Value)) Raise(Event::Change);
}

void Page::OnVisibleChanged() { owner_.FollowPageVisibility(*this); }

void MultiPage::FollowPageVisibility(const Page& page) {
    if (page.Visible()) {
        if (value_ < 0) SetValue(core::Variant(static_cast<int32_t>(page.Index())));
        return;
    }
    if (page.Index() != value_) return;
    for (const auto& other : pages_) {
        if (other->Visible()) return SetValue(core::Variant(static_cast<int32_t>(other->Index())));
    }
    if (Update(value_, int32_t{-1}, Property::Value)) Raise(Event::Change);
}

Page* MultiPage::SelectedItem() const {
    return value_ >= 0 ? pages_[static_cast<size_t>(value_)].get() : nullptr;
}

void MultiPage::SetStyle(MultiPageStyle style) { Update(style_, style, Property::Style); }

}  // namespace ui
