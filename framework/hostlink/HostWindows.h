#pragma once

#include "framework/hostlink/HostEngines.h"

namespace host {
class MainWindow;
}

// The window side of the link: the client rectangle of the host's main window, as its real window
// reports it through the desktop's window service.
namespace hostlink {

// The client area of the host's main window, at (0, 0): empty while the window is minimised or
// while no real window shows it.
WindowRect HostClientRect(const host::MainWindow& window);

}  // namespace hostlink
