#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Control.h"

namespace ui {

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
enum class ShowMode { Modeless, Modal };

// A dialog: the root of a control tree, the owner of its event handlers, its focus and its
// window state. Handlers are bound by name ("cmdBtnPage0_Click"; the form's own events are
// "UserForm_Initialize" and so on) and found without regard to case.
class Form : public Container {
public:
    explicit Form(std::string name);
    ~Form() override;

    bool HasCaption() const override { return true; }

    // Any control or page of the form by name, without regard to case; nullptr when absent.
    Control* FindControl(std::string_view name) const;
    // core::UiError when absent.
    Control& Item(std::string_view name) const;
    // The control of that name and kind; core::UiError when absent or of another kind.
    template <class T>
    T& Get(std::string_view name) const {
        Control& control = Item(name);
        if (auto* typed = dynamic_cast<T*>(&control)) return *typed;
        throw core::UiError("The control " + control.Name() + " is a " + std::string(control.TypeName()) +
                            " of another kind than asked for");
    }

    // Binds the handler of "<ControlName>_<Event>"; a later binding of the same name replaces it.
    void On(std::string_view handlerName, EventHandler handler);
    const EventHandler* FindHandler(const Control& control, Event event) const;

    // The one observer of the form's properties (the view); nullptr for none.
    void SetObserver(FormObserver* observer) { observer_ = observer; }
    FormObserver* Observer() const { return observer_; }

    ui::WindowState WindowState() const { return windowState_; }
    // Raises Resize when the state changes.
    void SetWindowState(ui::WindowState state);
    // An opaque handle of the form's window: the view sets the real one; until then a number
    // unique in the process.
    uintptr_t hWnd() const { return windowHandle_; }
    void SetWindowHandle(uintptr_t handle) { Update(windowHandle_, handle, Property::Loaded); }

    // Sets both sizes in points and raises Resize once when either changed.
    void SetSize(double width, double height);

    // Raises UserForm_Initialize the first time; Show does it when the dialog code has not.
    void Initialize();
    // Shows the form. Modal: returns when the user has closed it (the modal runner service);
    // core::UiError when the form is already shown or has been unloaded.
    void Show(ShowMode mode = ShowMode::Modeless);
    void Hide() { SetVisible(false); }
    // Hides the form, ends it and raises UserForm_Terminate; a second call does nothing.
    void Unload();
    bool IsLoaded() const { return loaded_; }
    bool IsShownModal() const { return modalDepth_ > 0; }

    // The control that holds the focus, or none.
    Control* ActiveControl() const { return activeControl_; }
    // Moves the focus as a user would: the control left gets AfterUpdate when the user edited it,
    // then Exit; when Exit does not cancel, the new control gets Enter. Returns whether the focus
    // is now on target. core::UiError when called while a control is losing the focus.
    bool MoveFocus(Control* target);

private:
    friend class Container;
    friend class MultiPage;
    void Register(Control& control);
    void OnSizeChanged() override { Raise(Event::Resize); }

    std::unordered_map<std::string, Control*, core::IHash, core::IEqual> names_;
    std::unordered_map<std::string, EventHandler, core::IHash, core::IEqual> handlers_;
    FormObserver* observer_ = nullptr;
    ui::WindowState windowState_ = ui::WindowState::Normal;
    uintptr_t windowHandle_;
    bool initialized_ = false;
    bool loaded_ = true;
    int modalDepth_ = 0;
    Control* activeControl_ = nullptr;
    bool leavingFocus_ = false;
};

}  // namespace ui
