#include "platform/ui/WindowDocking.h"

namespace ui {

std::optional<DockedPlace> DockTopRight(uintptr_t window, uintptr_t host) {
    WindowService& windows = Services::Windows();
    if (!windows.SetParent(window, host)) return std::nullopt;
    const std::optional<WindowSize> size = windows.Size(window);
    const std::optional<WindowSize> client = windows.ClientSize(host);
    if (!size || !client) return std::nullopt;
    const WindowPoint inHost{client->width - size->width, 0};
    const std::optional<WindowPoint> onScreen = windows.Move(window, inHost.x, inHost.y);
    if (!onScreen) return std::nullopt;
    return DockedPlace{inHost, *onScreen};
}

}  // namespace ui
