#include "platform/ui/Control.h"

#include <array>

#include "platform/core/Error.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"

namespace ui {

std::string_view TypeName(ControlKind kind) {
    static constexpr std::array<std::string_view, 14> names = {
        "UserForm", "Frame", "MultiPage", "Page", "Label", "TextBox", "ComboBox", "ListBox",
        "CheckBox", "OptionButton", "ToggleButton", "SpinButton", "CommandButton", "Image"};
    return names[static_cast<size_t>(kind)];
}

std::string_view EventName(Event event) {
    static constexpr std::array<std::string_view, 12> names = {
        "Initialize", "Resize", "Terminate", "Change", "Click", "DblClick", "Enter", "Exit",
        "AfterUpdate", "KeyPress", "MouseMove", "MouseDown"};
    return names[static_cast<size_t>(event)];
}

Control::Control(ControlKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

Control::~Control() = default;

Form& Control::ParentForm() const {
    if (!form_) throw core::UiError("The control " + name_ + " belongs to no form");
    return *form_;
}

void Control::SetTag(std::string tag) { Update(tag_, std::move(tag), Property::Tag); }

void Control::SetControlTipText(std::string tip) { Update(tip_, std::move(tip), Property::ControlTipText); }

void Control::SetVisible(bool visible) {
    if (Update(visible_, visible, Property::Visible)) OnVisibleChanged();
}

void Control::SetEnabled(bool enabled) { Update(enabled_, enabled, Property::Enabled); }

void Control::SetLocked(bool locked) { Update(locked_, locked, Property::Locked); }

namespace {

void requireSize(double size, const std::string& name) {
    if (!(size >= 0)) throw core::ArgumentError("Invalid property value: negative size for " + name);
}

}  // namespace

void Control::SetTop(double top) { Update(top_, top, Property::Position); }

void Control::SetLeft(double left) { Update(left_, left, Property::Position); }

void Control::SetWidth(double width) {
    requireSize(width, name_);
    if (Update(width_, width, Property::Position)) OnSizeChanged();
}

void Control::SetHeight(double height) {
    requireSize(height, name_);
    if (Update(height_, height, Property::Position)) OnSizeChanged();
}

void Control::SetBackColor(ui::Color color) { Update(backColor_, color, Property::BackColor); }

void Control::SetForeColor(ui::Color color) { Update(foreColor_, color, Property::ForeColor); }

void Control::SetBackStyle(ui::BackStyle style) { Update(backStyle_, style, Property::BackStyle); }

void Control::SetBorderStyle(ui::BorderStyle style) { Update(borderStyle_, style, Property::BorderStyle); }

void Control::Unsupported(std::string_view member) const {
    throw core::UiError("Object doesn't support this property or method: " + std::string(TypeName()) + " " +
                        name_ + "." + std::string(member));
}

const std::string& Control::Caption() const {
    if (!HasCaption()) Unsupported("Caption");
    return caption_;
}

void Control::SetCaption(std::string caption) {
    if (!HasCaption()) Unsupported("Caption");
    Update(caption_, std::move(caption), Property::Caption);
}

const ui::Picture& Control::Picture() const {
    if (!HasPicture()) Unsupported("Picture");
    return picture_;
}

void Control::SetPicture(ui::Picture picture) {
    if (!HasPicture()) Unsupported("Picture");
    if (Update(picture_, std::move(picture), Property::Picture)) OnPictureChanged();
}

core::Variant Control::Value() const { Unsupported("Value"); }

void Control::SetValue(const core::Variant&) { Unsupported("Value"); }

std::string Control::Text() const { Unsupported("Text"); }

void Control::SetText(const std::string&) { Unsupported("Text"); }

bool Control::SetFocus() {
    if (!CanHaveFocus()) throw core::UiError("The control " + name_ + " cannot take the focus");
    return ParentForm().MoveFocus(this);
}

bool Control::IsReachable() const {
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->enabled_) return false;
        if (c->kind_ == ControlKind::Form) break;  // the window's own visibility is the view's business
        if (!c->visible_) return false;
        if (c->kind_ == ControlKind::Page) {
            const auto* page = static_cast<const Page*>(c);
            if (page->Owner().Value().longValue() != page->Index()) return false;
        }
    }
    return form_ != nullptr;
}

void Control::Raise(Event event, EventArgs& args) {
    if (!form_) return;
    if (const EventHandler* handler = form_->FindHandler(*this, event)) (*handler)(args);
}

void Control::Raise(Event event) {
    EventArgs args;
    Raise(event, args);
}

bool Control::TakeUserEdit() {
    const bool edited = userEdited_;
    userEdited_ = false;
    return edited;
}

void Control::PerformClick() { Raise(Event::Click); }

void Control::Notify(Property property) {
    if (!form_) return;
    if (FormObserver* observer = form_->Observer()) observer->PropertyChanged(*this, property);
}

void CheckIndex(int index, int count, std::string_view what) {
    if (index < 0 || index >= count) {
        throw core::IndexError("Subscript out of range: " + std::string(what) + " " + std::to_string(index) +
                               " of " + std::to_string(count));
    }
}

Control& ControlCollection::Item(int index) const {
    CheckIndex(index, Count(), "control");
    return *items_[static_cast<size_t>(index)];
}

Control* ControlCollection::Find(std::string_view name) const {
    const Form& form = owner_.ParentForm();
    Control* candidate = form.FindControl(name);
    // Pages are reached through their multi-page, not through the controls of a container.
    if (!candidate || candidate->Kind() == ControlKind::Page) return nullptr;
    return &owner_ == &form || owner_.Holds(*candidate) ? candidate : nullptr;
}

Control& ControlCollection::Item(std::string_view name) const {
    if (Control* found = Find(name)) return *found;
    throw core::UiError("Could not find the specified object: " + std::string(name));
}

bool Container::Holds(const Control& control) const {
    for (const Control* c = control.Parent(); c; c = c->Parent()) {
        if (c == this) return true;
    }
    return false;
}

void Container::Adopt(std::unique_ptr<Control> control) {
    Control* added = control.get();
    added->Attach(this, form_);
    if (form_) form_->Register(*added);
    owned_.push_back(std::move(control));
    children_.push_back(added);
    for (Control* c = this; c; c = c->parent_) {
        if (auto* container = dynamic_cast<Container*>(c)) container->AddDescendant(added);
    }
}

}  // namespace ui
