#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/RecordingServices.h"

// A dialog on the tests' desktop: its window is known to the recording window service, 400 × 300
// pixels at (30, 40) of the screen, and so is the host's window (handle 77) when hostClient is given.
struct RecordingDialog {
    explicit RecordingDialog(ui::WindowSize hostClient = {}) {
        desktop.windows.windows[form.hWnd()] = {0, {400, 300}, {390, 270}, {30, 40}};
        if (hostClient.width > 0) desktop.windows.windows[77] = {0, {hostClient.width + 10, hostClient.height + 40}, hostClient, {100, 50}};
    }
    uintptr_t Parent() { return desktop.windows.windows[form.hWnd()].parent; }

    ui::RecordingServices desktop;
    ui::Form form{"frmDocked"};
};
