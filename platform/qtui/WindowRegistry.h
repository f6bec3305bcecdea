#pragma once

#include <QWidget>

#include <cstdint>

// The windows that the program's handles name: forms' windows and the host's main window. The
// window service finds them here.
namespace qtui::WindowRegistry {

// The widget's window handle, registered under it until the widget ends.
uintptr_t Register(QWidget& widget);
// The widget registered under a handle; nullptr for none (or one that has ended).
QWidget* Find(uintptr_t handle);

}  // namespace qtui::WindowRegistry
