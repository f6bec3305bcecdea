#pragma once

#include "framework/hostlink/HostEngines.h"

#include <cstdint>

namespace host {
class MainWindow;
}

// The window side of the link: a wizard dialog as the link parents and places it, and the client
// rectangle of the host's main window.
namespace hostlink {

// A dialog window of the wizard, as the form toolkit's view will offer it.
class DialogWindow {
public:
    virtual ~DialogWindow() = default;
    // The window rectangle in screen coordinates.
    virtual WindowRect WindowRectangle() const = 0;
    // Makes the window a child of the window with that handle (0: no parent, a top-level window).
    virtual void SetParentWindow(int64_t parentHandle) = 0;
    // Places the window at (left, top) of its parent's client area with that size, leaving its
    // z-order as it is.
    virtual void Move(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
};

// The client rectangle of the host's main window. The main window of the object model does not
// report one yet, so the link keeps the stored value here until it does; a real window will give
// its own. A minimised window has an empty client area.
WindowRect HostClientRect(const host::MainWindow& window);
void SetStoredHostClientRect(const WindowRect& rect);
// Puts back the stored value of a maximised window on a 1600 × 900 screen.
void ResetStoredHostClientRect();

}  // namespace hostlink
