#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/ui/Color.h"
#include "platform/ui/Picture.h"

// The headless control tree: every dialog's logic works on these objects, and a view only draws
// them and feeds user input back through UserInput. Properties keep the names the dialogs were
// designed with (Caption, Value, ListIndex, ...); positions and sizes are in points.
namespace ui {

class Container;
class Control;
class Form;

enum class ControlKind {
    Form, Frame, MultiPage, Page, Label, TextBox, ComboBox, ListBox,
    CheckBox, OptionButton, ToggleButton, SpinButton, CommandButton, Image
};
// The kind's type name as code tests it ("MultiPage", "TextBox", ...; "UserForm" for a form).
std::string_view TypeName(ControlKind kind);

enum class Event {
    Initialize, Resize, Terminate, Change, Click, DblClick, Enter, Exit, AfterUpdate, KeyPress,
    MouseMove, MouseDown
};
std::string_view EventName(Event event);

// The arguments of an event, named as the handlers know them. KeyPress passes KeyAscii in and
// out; Exit and DblClick pass Cancel out; the mouse events pass the button, the shift state and
// the position in points relative to the control.
struct EventArgs {
    int16_t KeyAscii = 0;
    int16_t Button = 0;
    int16_t Shift = 0;
    float X = 0;
    float Y = 0;
    bool Cancel = false;
};
using EventHandler = std::function<void(EventArgs&)>;

// What changed, for the view that follows the tree.
enum class Property {
    Caption, Tag, ControlTipText, Visible, Enabled, Locked, Position, BackColor, ForeColor,
    BackStyle, BorderStyle, Value, List, Selection, Picture, Drawing, Style, ListWidth, MultiSelect,
    PictureSizeMode, SpinRange, SelectionMargin, WindowState, Focus, Repaint, Loaded
};

class FormObserver {
public:
    virtual ~FormObserver() = default;
    // Called after every real change of a property of the form or one of its controls.
    virtual void PropertyChanged(Control& control, Property property) = 0;
};

enum class BackStyle { Transparent = 0, Opaque = 1 };
enum class BorderStyle { None = 0, Single = 1 };

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind Kind() const { return kind_; }
    std::string_view TypeName() const { return ui::TypeName(kind_); }
    const std::string& Name() const { return name_; }
    // The container: the form, a frame or a page; a multi-page for a page; none for a form.
    Control* Parent() const { return parent_; }
    // The form the control belongs to (the form itself for a form).
    Form& ParentForm() const;

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    const std::string& ControlTipText() const { return tip_; }
    void SetControlTipText(std::string tip);

    // The control's own flags; a control inside a hidden or disabled container keeps its own.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Locked() const { return locked_; }
    void SetLocked(bool locked);

    double Top() const { return top_; }
    double Left() const { return left_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetTop(double top);
    void SetLeft(double left);
    void SetWidth(double width);
    void SetHeight(double height);

    ui::Color BackColor() const { return backColor_; }
    void SetBackColor(ui::Color color);
    ui::Color ForeColor() const { return foreColor_; }
    void SetForeColor(ui::Color color);
    ui::BackStyle BackStyle() const { return backStyle_; }
    void SetBackStyle(ui::BackStyle style);
    ui::BorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(ui::BorderStyle style);

    // Properties that only some kinds have; the others raise core::UiError, as a late-bound call
    // of a missing property would.
    virtual bool HasCaption() const { return false; }
    const std::string& Caption() const;
    void SetCaption(std::string caption);
    virtual bool HasPicture() const { return false; }
    const ui::Picture& Picture() const;
    void SetPicture(ui::Picture picture);
    virtual core::Variant Value() const;
    virtual void SetValue(const core::Variant& value);
    virtual std::string Text() const;
    virtual void SetText(const std::string& text);

    // Asks the view to draw the control (and what it holds) again now.
    void Repaint() { Notify(Property::Repaint); }

    // Whether the control can hold the focus (boxes, buttons, lists, multi-pages).
    virtual bool CanHaveFocus() const { return false; }
    // Moves the form's focus here as a user would (AfterUpdate, Exit, Enter); false when the
    // leaving control cancelled its Exit. UiError for a control that cannot hold the focus.
    bool SetFocus();
    // Whether the user can reach the control: it and every container up to the form visible and
    // enabled, every page on the way shown by its multi-page, the form enabled.
    bool IsReachable() const;

    // Raises an event: runs the handler bound to "<Name>_<Event>" on the form, if any.
    void Raise(Event event, EventArgs& args);
    void Raise(Event event);

    // Set by user input that edits the control's text; taken (and cleared) when the focus leaves.
    void MarkUserEdit() { userEdited_ = true; }
    bool TakeUserEdit();

    // What a user's click does after the focus has moved to the control.
    virtual void PerformClick();

protected:
    Control(ControlKind kind, std::string name);
    void Notify(Property property);
    template <class T>
    bool Update(T& field, T value, Property property) {
        if (field == value) return false;
        field = std::move(value);
        Notify(property);
        return true;
    }
    [[noreturn]] void Unsupported(std::string_view member) const;
    // Called after Width or Height changed.
    virtual void OnSizeChanged() {}
    // Called after the picture changed.
    virtual void OnPictureChanged() {}
    // Called after Visible changed.
    virtual void OnVisibleChanged() {}

private:
    friend class Container;
    friend class MultiPage;
    friend class Form;
    void Attach(Control* parent, Form* form) {
        parent_ = parent;
        form_ = form;
    }

    ControlKind kind_;
    std::string name_;
    Control* parent_ = nullptr;
    Form* form_ = nullptr;
    std::string tag_;
    std::string tip_;
    std::string caption_;
    ui::Picture picture_;
    bool visible_ = true;
    bool enabled_ = true;
    bool locked_ = false;
    bool userEdited_ = false;
    double top_ = 0;
    double left_ = 0;
    double width_ = 0;
    double height_ = 0;
    ui::Color backColor_ = SystemColors::ButtonFace;
    ui::Color foreColor_ = SystemColors::ButtonText;
    ui::BackStyle backStyle_ = ui::BackStyle::Opaque;
    ui::BorderStyle borderStyle_ = ui::BorderStyle::None;
};

// core::IndexError ("Subscript out of range") unless 0 <= index < count; what names the item.
void CheckIndex(int index, int count, std::string_view what);

// The controls of a form, frame or page at every nesting level, in design order, numbered from 0.
class ControlCollection {
public:
    ControlCollection(const std::vector<Control*>& items, const Container& owner)
        : items_(items), owner_(owner) {}
    int Count() const { return static_cast<int>(items_.size()); }
    // core::IndexError outside 0 to Count - 1.
    Control& Item(int index) const;
    // By name without regard to case; core::UiError when the container holds no such control.
    Control& Item(std::string_view name) const;
    Control* Find(std::string_view name) const;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    const std::vector<Control*>& items_;
    const Container& owner_;
};

// A control that holds others: the form, a frame, a page.
class Container : public Control {
public:
    // Creates a control of kind T as the last child of this container.
    template <class T>
    T& Add(std::string name) {
        auto control = std::make_unique<T>(std::move(name));
        T& added = *control;
        Adopt(std::move(control));
        return added;
    }
    const std::vector<Control*>& Children() const { return children_; }
    ControlCollection Controls() const { return ControlCollection(descendants_, *this); }
    // Whether control lies in this container at any level.
    bool Holds(const Control& control) const;

protected:
    using Control::Control;
    void Adopt(std::unique_ptr<Control> control);

private:
    friend class MultiPage;
    void AddDescendant(Control* control) { descendants_.push_back(control); }

    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control*> children_;
    std::vector<Control*> descendants_;
};

}  // namespace ui
