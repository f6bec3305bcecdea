#include "platform/ui/WindowDocking.h"

namespace ui {

std::optional<DockedPlace> DockTopRight(uintptr_t window, uintptr_t host) {
    WindowService& windows = Services::Windows();
    if (!windows.SetParent(window, host)) return std::nullopt;
    const std::optional<WindowRect> before = windows.Rectangle(window);
    const std::optional<WindowSize> client = windows.ClientSize(host);
    if (!before || !client) return std::nullopt;
    const WindowPoint inHost{client->width - before->width, 0};
    if (!windows.Move(window, inHost.x, inHost.y)) return std::nullopt;
    const std::optional<WindowRect> placed = windows.Rectangle(window);
    if (!placed) return std::nullopt;
    return DockedPlace{inHost, *placed};
}

}  // namespace ui
