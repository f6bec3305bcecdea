#include "framework/hostlink/HostWindows.h"

#include "platform/host/MainWindow.h"
#include "platform/ui/Services.h"

namespace hostlink {

WindowRect HostClientRect(const host::MainWindow& window) {
    if (window.IsMinimised() || window.Handle() == 0) return {};
    const auto client = ui::Services::Windows().ClientSize(static_cast<uintptr_t>(window.Handle()));
    if (!client) return {};
    return {0, 0, client->width, client->height};
}

}  // namespace hostlink
