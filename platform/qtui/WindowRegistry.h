#pragma once

#include <QWidget>

#include <cstdint>

// The windows that the program's handles name: forms' windows and the host's main window. The
// window service finds them here.
namespace qtui::WindowRegistry {

// A window handle for the widget, registered under it until the widget ends; the widget gets no
// window of the desktop until it is shown.
uintptr_t Register(QWidget& widget);
// The widget registered under a handle; nullptr for none (or one that has ended).
QWidget* Find(uintptr_t handle);

// Makes the window an owned dialog window of the window registered under owner, centred on it;
// false when the owner is not known.
bool MakeOwned(QWidget& window, uintptr_t owner);
// The owner that a window yet to be made under the handle takes; TakePendingOwner answers it once
// (0 for none).
void SetPendingOwner(uintptr_t handle, uintptr_t owner);
uintptr_t TakePendingOwner(uintptr_t handle);

// Keeps the window in front of every other window, where it is and at its size; false for a
// child window, which has no place of its own among the windows.
bool MakeTopMost(QWidget& window);
// Takes the window out of the top-most windows, where it is and at its size; false for a child
// window.
bool DropTopMost(QWidget& window);
// Brings the window in front of the others of its kind, where it is and at its size, top-most or
// not as it was; false for a child window.
bool BringToTop(QWidget& window);
// A window yet to be made under the handle is kept in front; TakePendingTopMost answers it once.
void SetPendingTopMost(uintptr_t handle);
bool TakePendingTopMost(uintptr_t handle);

}  // namespace qtui::WindowRegistry
