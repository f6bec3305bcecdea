#pragma once

#include <QPointer>
#include <QWidget>

#include <unordered_map>

#include "platform/qtui/PointScale.h"
#include "platform/ui/Form.h"

class QEventLoop;

namespace qtui {

class ControlView;
class FormWindow;

// The Qt view of one headless form: a window with a widget for every control at the design's
// position, which follows every property change of the tree and sends its user's input through
// ui::UserInput. It is the form's one observer while it lives and must end before its form.
//
// A program makes the view when it has made the form (loaded its design, bound its handlers) and
// then shows the form as the dialog code does: Show() makes the window visible, a modal Show runs
// the Qt modal runner until the form is hidden or unloaded.
class FormView final : public ui::FormObserver {
public:
    explicit FormView(ui::Form& form);
    ~FormView() override;
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;

    ui::Form& Form() const { return form_; }
    // The form's window; nullptr once Qt has destroyed it (a host window that held it ended).
    QWidget* Window() const;
    // The widget that shows a control or a page; nullptr for none.
    QWidget* WidgetOf(const ui::Control& control) const;
    const PointScale& Scale() const { return scale_; }

    // The view that follows a form; nullptr when none does.
    static FormView* Of(const ui::Form& form);

    // Runs Qt's events while the form is shown modally, until it is hidden or unloaded; while a
    // top-level window runs so, the program's other windows take no input.
    void RunModal();

    void PropertyChanged(ui::Control& control, ui::Property property) override;

    // For the widgets: the keyboard focus came to a control's widget from the user.
    void UserFocused(ui::Control& control);
    // Moves the keyboard focus to the widget of the control that holds the tree's focus.
    void ShowFocus();
    // Makes the widgets of a page added after the view was made.
    void AddPage(ui::Control& page, QWidget& area);
    // Called by the window when Qt destroys it.
    void WindowGone();

private:
    void build(ui::Control& control, QWidget& parentArea);
    void buildChildren(ui::Control& container);
    ControlView* find(const ui::Control& control) const;
    void endModalWhenClosed();

    ui::Form& form_;
    PointScale scale_;
    FormWindow* window_ = nullptr;
    std::unordered_map<const ui::Control*, ControlView*> views_;
    QEventLoop* modalLoop_ = nullptr;
    bool followingFocus_ = false;
};

}  // namespace qtui
