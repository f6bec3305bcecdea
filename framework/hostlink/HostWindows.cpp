#include "framework/hostlink/HostWindows.h"

#include "platform/host/MainWindow.h"

namespace hostlink {

namespace {

constexpr WindowRect kDefaultClientRect{0, 0, 1600, 900};

WindowRect& StoredClientRect() {
    static WindowRect rect = kDefaultClientRect;
    return rect;
}

}  // namespace

WindowRect HostClientRect(const host::MainWindow& window) {
    // A minimised window has no client area.
    return window.IsMinimised() ? WindowRect{} : StoredClientRect();
}

void SetStoredHostClientRect(const WindowRect& rect) { StoredClientRect() = rect; }

void ResetStoredHostClientRect() { StoredClientRect() = kDefaultClientRect; }

}  // namespace hostlink
