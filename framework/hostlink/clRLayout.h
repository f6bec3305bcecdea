#pragma once

#include "framework/hostlink/HostWindows.h"

#include <cstdint>

// Docks a wizard dialog into the host's main window: the dialog becomes a child window of the host
// and sits at the top right of the host's client area, its size and z-order unchanged. Without a
// host nothing happens.
class clRLayout {
public:
    void AlignDialogWithViewer(hostlink::DialogWindow& Dlg);
    // Also answers the place in the host's client area (Left, top) and the dialog's window
    // rectangle's left and top on the screen after the move.
    void AlignDialogWithViewerEx(hostlink::DialogWindow& Dlg, int32_t& Left, int32_t& top, int32_t& WindowRectLeft,
                                 int32_t& WindowRectTop);
};
