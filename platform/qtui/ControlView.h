#pragma once

#include <QPalette>
#include <QString>
#include <QWidget>

#include <string>

#include "platform/ui/Control.h"

namespace qtui {

class FormView;
class PointScale;

// The widget of one control. It follows the control's properties and sends what its user does
// through ui::UserInput; it never changes the control itself. Widgets are owned by their Qt
// parents (in the end by the form's window); the form view detaches them when it ends, after
// which they show nothing new and send nothing.
class ControlView {
public:
    ControlView(FormView& form, ui::Control& control) : form_(&form), control_(&control) {}
    virtual ~ControlView() = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    ui::Control& Control() const { return *control_; }
    FormView& Form() const { return *form_; }
    bool Attached() const { return form_ != nullptr; }
    void Detach() { form_ = nullptr; }

    virtual QWidget& Widget() = 0;
    // The widget that holds the widgets of the control's children.
    virtual QWidget& ChildArea() { return Widget(); }
    // The widget that takes the keyboard focus for the control.
    virtual QWidget& FocusWidget() { return Widget(); }

    // Shows one property as the control has it now.
    void Follow(ui::Property property);
    // Shows every property: a new widget.
    void FollowAll();
    // Shows the control's value again after user input, whatever the widget did on its own.
    virtual void ShowValue() { FollowOwn(ui::Property::Value); }

protected:
    // The properties that only this kind shows.
    virtual void FollowOwn(ui::Property) {}
    // Places the widget; pages and the form's window place themselves.
    virtual void FollowPosition();
    // Runs one user input on the tree, then shows the control's state and the focus again.
    template <class Input>
    void Deliver(Input input) {
        if (!Attached()) return;
        input();
        AfterInput();
    }
    void AfterInput();
    const PointScale& Scale() const;
    // The control's colours over the widget's own palette: the tree's default colours leave the
    // desktop's look alone.
    void FollowColors();
    // Whether the widget paints its background in every colour (the form's window does).
    virtual bool AlwaysFillsBackground() const { return false; }

private:
    FormView* form_;
    ui::Control* control_;
    QPalette ownPalette_;
    bool ownPaletteTaken_ = false;
};

// Texts of the tree (UTF-8) on the screen.
inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
// A caption where "&" is a character, not the mark of a keyboard shortcut.
QString LiteralCaption(const std::string& text);

}  // namespace qtui
