#include "platform/qtui/FormView.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QWidget>

#include "platform/qtui/Colors.h"
#include "platform/qtui/ControlViews.h"
#include "platform/qtui/WindowRegistry.h"
#include "platform/ui/UserInput.h"

namespace qtui {

namespace {

std::unordered_map<const ui::Form*, FormView*>& viewsOfForms() {
    static std::unordered_map<const ui::Form*, FormView*> views;
    return views;
}

// The dialogs were designed for a small dialog font.
constexpr double kFormFontPoints = 8.0;

ui::WindowState stateOf(Qt::WindowStates states) {
    if (states & Qt::WindowMinimized) return ui::WindowState::Minimized;
    if (states & Qt::WindowMaximized) return ui::WindowState::Maximized;
    return ui::WindowState::Normal;
}

Qt::WindowState qtState(ui::WindowState state) {
    switch (state) {
        case ui::WindowState::Minimized: return Qt::WindowMinimized;
        case ui::WindowState::Maximized: return Qt::WindowMaximized;
        default: return Qt::WindowNoState;
    }
}

}  // namespace

// The form's own window. Its size is the form's size; closing it unloads the form.
class FormWindow final : public QWidget, public ControlView {
public:
    FormWindow(FormView& view, ui::Form& form) : QWidget(nullptr, Qt::Window), ControlView(view, form), form_(form) {
        QFont font = this->font();
        font.setPointSizeF(kFormFontPoints);
        setFont(font);
        form_.SetWindowHandle(WindowRegistry::Register(*this));
    }
    ~FormWindow() override {
        if (Attached()) Form().WindowGone();
    }

    QWidget& Widget() override { return *this; }

protected:
    // Also as a child window over the host's model view.
    bool AlwaysFillsBackground() const override { return true; }
    void FollowPosition() override {
        setFixedSize(Scale().ToPixels(form_.Width()), Scale().ToPixels(form_.Height()));
    }
    void FollowOwn(ui::Property property) override {
        switch (property) {
            case ui::Property::Caption: setWindowTitle(ToQString(form_.Caption())); break;
            case ui::Property::Visible:
                FollowDockedMinimised();
                if (form_.Visible()) Form().ShowFocus();
                break;
            case ui::Property::WindowState: {
                followingState_ = true;
                setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
                               qtState(form_.WindowState()));
                followingState_ = false;
                FollowDockedMinimised();
                break;
            }
            default: break;
        }
    }

    void closeEvent(QCloseEvent* event) override {
        if (!Attached() || !form_.IsLoaded()) return event->accept();
        // The tree decides: the form unloads and the window follows it.
        event->ignore();
        Deliver([this] { ui::UserInput::CloseWindow(form_); });
    }
    // Escape that no widget took: the form's Cancel button, if it has one.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Escape || !Attached()) return QWidget::keyPressEvent(event);
        Deliver([this] { ui::UserInput::Escape(form_); });
    }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange || followingState_ || !Attached()) return;
        Deliver([this] { ui::UserInput::SetWindowState(form_, stateOf(windowState())); });
        if (Attached() && stateOf(windowState()) != form_.WindowState()) FollowOwn(ui::Property::WindowState);
    }

private:
    // A window docked in the host's client area has no minimised form of its own there: minimised,
    // it is out of sight (the run's windows stand in for it) until it is restored.
    void FollowDockedMinimised() {
        if (isWindow()) return;
        setVisible(form_.Visible() && form_.WindowState() != ui::WindowState::Minimized);
    }

    ui::Form& form_;
    bool followingState_ = false;
};

FormView::FormView(ui::Form& form) : form_(form), scale_(PointScale::OfScreen()) {
    // The owner given to the form's handle before it had a window.
    const uintptr_t owner = WindowRegistry::TakePendingOwner(form.hWnd());
    const bool topMost = WindowRegistry::TakePendingTopMost(form.hWnd());
    window_ = new FormWindow(*this, form);
    views_[&form] = window_;
    buildChildren(form);
    viewsOfForms()[&form] = this;
    form_.SetObserver(this);
    window_->FollowAll();
    if (owner) WindowRegistry::MakeOwned(*window_, owner);
    if (topMost) WindowRegistry::MakeTopMost(*window_);
}

FormView::~FormView() {
    if (form_.Observer() == this) form_.SetObserver(nullptr);
    if (Of(form_) == this) viewsOfForms().erase(&form_);
    if (modalLoop_) modalLoop_->quit();
    for (auto& [control, view] : views_) view->Detach();
    views_.clear();
    if (window_) {
        window_->hide();
        // Later: the view may end inside one of its own widgets' event handlers.
        window_->deleteLater();
    }
}

QWidget* FormView::Window() const { return window_; }

QWidget* FormView::WidgetOf(const ui::Control& control) const {
    ControlView* view = find(control);
    return view ? &view->Widget() : nullptr;
}

FormView* FormView::Of(const ui::Form& form) {
    const auto found = viewsOfForms().find(&form);
    return found == viewsOfForms().end() ? nullptr : found->second;
}

ControlView* FormView::find(const ui::Control& control) const {
    const auto found = views_.find(&control);
    return found == views_.end() ? nullptr : found->second;
}

void FormView::build(ui::Control& control, QWidget& parentArea) {
    ControlView* view = nullptr;
    switch (control.Kind()) {
        case ui::ControlKind::Frame: view = views::MakeFrame(*this, static_cast<ui::Frame&>(control), parentArea); break;
        case ui::ControlKind::MultiPage:
            view = views::MakeMultiPage(*this, static_cast<ui::MultiPage&>(control), parentArea);
            break;
        case ui::ControlKind::Page: view = views::MakePage(*this, static_cast<ui::Page&>(control), parentArea); break;
        case ui::ControlKind::Label: view = views::MakeLabel(*this, static_cast<ui::Label&>(control), parentArea); break;
        case ui::ControlKind::TextBox:
            view = views::MakeTextBox(*this, static_cast<ui::TextBox&>(control), parentArea);
            break;
        case ui::ControlKind::ComboBox:
            view = views::MakeComboBox(*this, static_cast<ui::ComboBox&>(control), parentArea);
            break;
        case ui::ControlKind::ListBox:
            view = views::MakeListBox(*this, static_cast<ui::ListBox&>(control), parentArea);
            break;
        case ui::ControlKind::CheckBox:
            view = views::MakeCheckBox(*this, static_cast<ui::CheckBox&>(control), parentArea);
            break;
        case ui::ControlKind::OptionButton:
            view = views::MakeOptionButton(*this, static_cast<ui::OptionButton&>(control), parentArea);
            break;
        case ui::ControlKind::ToggleButton:
            view = views::MakeToggleButton(*this, static_cast<ui::ToggleButton&>(control), parentArea);
            break;
        case ui::ControlKind::SpinButton:
            view = views::MakeSpinButton(*this, static_cast<ui::SpinButton&>(control), parentArea);
            break;
        case ui::ControlKind::CommandButton:
            view = views::MakeCommandButton(*this, static_cast<ui::CommandButton&>(control), parentArea);
            break;
        case ui::ControlKind::Image: view = views::MakeImage(*this, static_cast<ui::Image&>(control), parentArea); break;
        case ui::ControlKind::Form: return;
    }
    views_[&control] = view;
    buildChildren(control);
    view->FollowAll();
}

void FormView::buildChildren(ui::Control& container) {
    ControlView* view = find(container);
    if (auto* multiPage = dynamic_cast<ui::MultiPage*>(&container)) {
        const ui::PageCollection pages = multiPage->Pages();
        for (int i = 0; i < pages.Count(); ++i) build(pages.Item(i), view->ChildArea());
    } else if (auto* holder = dynamic_cast<ui::Container*>(&container)) {
        for (ui::Control* child : holder->Children()) build(*child, view->ChildArea());
    }
}

void FormView::AddPage(ui::Control& page, QWidget& area) {
    if (!find(page)) build(page, area);
}

void FormView::WindowGone() {
    for (auto& [control, view] : views_) view->Detach();
    views_.clear();
    window_ = nullptr;
    if (modalLoop_) modalLoop_->quit();
}

void FormView::PropertyChanged(ui::Control& control, ui::Property property) {
    if (property == ui::Property::Focus) return ShowFocus();
    if (ControlView* view = find(control)) view->Follow(property);
    if (&control == &form_) endModalWhenClosed();
}

void FormView::endModalWhenClosed() {
    if (modalLoop_ && (!form_.Visible() || !form_.IsLoaded())) modalLoop_->quit();
}

void FormView::RunModal() {
    if (!window_ || !form_.Visible() || !form_.IsLoaded()) return;
    QWidget* window = window_;
    const bool topLevel = window->isWindow();
    if (topLevel) {
        // Modality takes effect when the window is shown.
        window->hide();
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
    }
    const ui::Form& form = form_;
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (FormView::Of(form) != this) return;  // the view ended while the form was shown
    modalLoop_ = nullptr;
    if (window_ && topLevel) {
        const bool visible = window_->isVisible();
        window_->hide();
        window_->setWindowModality(Qt::NonModal);
        window_->setVisible(visible);
    }
}

void FormView::UserFocused(ui::Control& control) {
    if (followingFocus_) return;
    ui::UserInput::Focus(control);
    ShowFocus();
}

void FormView::ShowFocus() {
    if (followingFocus_ || !window_) return;
    followingFocus_ = true;
    ControlView* view = form_.ActiveControl() ? find(*form_.ActiveControl()) : nullptr;
    if (view) {
        QWidget& target = view->FocusWidget();
        if (!target.hasFocus()) target.setFocus(Qt::OtherFocusReason);
    } else if (QWidget* focused = window_->focusWidget()) {
        focused->clearFocus();  // the tree has no control with the focus
    }
    followingFocus_ = false;
}

}  // namespace qtui
