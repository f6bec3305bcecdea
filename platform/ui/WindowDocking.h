#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/Services.h"

namespace ui {

// Where a docked window landed: its corner in the host's client area, and the whole window on
// the screen.
struct DockedPlace {
    WindowPoint inHost;
    WindowRect onScreen;
};

// Makes the window a child of the host window and places it at the top right of the host's client
// area: x = client width - window width, y = 0, its size and z-order unchanged. The host must be
// shown first (a minimised window has no client area to dock into). Nothing when a step failed:
// the window then stays where it was.
std::optional<DockedPlace> DockTopRight(uintptr_t window, uintptr_t host);

}  // namespace ui
