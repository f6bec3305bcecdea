#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class MultiPage;

// A frame: a captioned container of controls.
class Frame : public Container {
public:
    explicit Frame(std::string name) : Container(ControlKind::Frame, std::move(name)) {}
    bool HasCaption() const override { return true; }
};

// One page of a multi-page: a container whose controls are reachable only while the multi-page
// shows it.
class Page : public Container {
public:
    Page(std::string name, MultiPage& owner, int index)
        : Container(ControlKind::Page, std::move(name)), owner_(owner), index_(index) {}
    bool HasCaption() const override { return true; }
    MultiPage& Owner() const { return owner_; }
    // The page's position in its multi-page, from 0.
    int Index() const { return index_; }

protected:
    void OnVisibleChanged() override;

private:
    MultiPage& owner_;
    int index_;
};

// The pages of a multi-page, numbered from 0.
class PageCollection {
public:
    explicit PageCollection(const std::vector<std::unique_ptr<Page>>& pages) : pages_(pages) {}
    int Count() const { return static_cast<int>(pages_.size()); }
    // core::IndexError outside 0 to Count - 1.
    Page& Item(int index) const;
    // By name without regard to case; nullptr when absent.
    Page* Find(std::string_view name) const;

private:
    const std::vector<std::unique_ptr<Page>>& pages_;
};

enum class MultiPageStyle { Tabs = 0, Buttons = 1, None = 2 };

// Pages shown one at a time; its Value is the index of the page shown.
class MultiPage : public Control {
public:
    explicit MultiPage(std::string name) : Control(ControlKind::MultiPage, std::move(name)) {}
    Page& AddPage(std::string name, std::string caption = "");
    PageCollection Pages() const { return PageCollection(pages_); }

    // The index of the page shown (a Long), -1 before the first page is added or while every page
    // is hidden. Setting it raises
    // Change when the page shown changes; core::ArgumentError for an index that names no page.
    core::Variant Value() const override { return core::Variant(value_); }
    void SetValue(const core::Variant& value) override;
    int ShownIndex() const { return value_; }
    Page* SelectedItem() const;

    MultiPageStyle Style() const { return style_; }
    void SetStyle(MultiPageStyle style);

    bool CanHaveFocus() const override { return true; }

private:
    friend class Page;
    // A page hidden while shown gives way to the first page still visible (Change is raised), or
    // to none when every page is hidden; a page shown again while none is shown is shown.
    void FollowPageVisibility(const Page& page);

    std::vector<std::unique_ptr<Page>> pages_;
    int32_t value_ = -1;
    MultiPageStyle style_ = MultiPageStyle::Tabs;
};

}  // namespace ui
