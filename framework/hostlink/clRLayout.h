#pragma once

#include <cstdint>

namespace ui {
class Form;
}

// Docks a wizard dialog into the host's main window: the host is shown (a minimised host is
// maximised) and brought forward, then the dialog becomes a child window of the host at the top
// right of its client area, its size and z-order unchanged (the toolkit's DockTopRight). Without
// a host, or when the desktop cannot place the window, the dialog stays where it was.
class clRLayout {
public:
    void AlignDialogWithViewer(ui::Form& Dlg);
    // Also answers the place in the host's client area (Left, top) and the dialog's window
    // rectangle's left and top on the screen after the move; they are left as they were when the
    // dialog was not docked.
    void AlignDialogWithViewerEx(ui::Form& Dlg, int32_t& Left, int32_t& top, int32_t& WindowRectLeft,
                                 int32_t& WindowRectTop);
};
