#include "framework/hostlink/HostWindows.h"

namespace hostlink {

namespace {

constexpr WindowRect kDefaultClientRect{0, 0, 1600, 900};

WindowRect& StoredClientRect() {
    static WindowRect rect = kDefaultClientRect;
    return rect;
}

}  // namespace

WindowRect HostClientRect(const host::MainWindow&) { return StoredClientRect(); }

void SetStoredHostClientRect(const WindowRect& rect) { StoredClientRect() = rect; }

void ResetStoredHostClientRect() { StoredClientRect() = kDefaultClientRect; }

}  // namespace hostlink
