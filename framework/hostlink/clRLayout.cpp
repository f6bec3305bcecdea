#include "framework/hostlink/clRLayout.h"

#include "framework/hostlink/rMain.h"

#include "platform/host/MainWindow.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowDocking.h"

void clRLayout::AlignDialogWithViewer(ui::Form& Dlg) {
    int32_t left = 0;
    int32_t top = 0;
    int32_t windowRectLeft = 0;
    int32_t windowRectTop = 0;
    AlignDialogWithViewerEx(Dlg, left, top, windowRectLeft, windowRectTop);
}

void clRLayout::AlignDialogWithViewerEx(ui::Form& Dlg, int32_t& Left, int32_t& top, int32_t& WindowRectLeft,
                                        int32_t& WindowRectTop) {
    ECKalvo& link = gKalvo();
    const auto app = link.GetKalvoApplication();
    if (!app) return;
    host::MainWindow& hostWindow = app->MainWindow();
    // A minimised window has no client area to dock into.
    if (hostWindow.IsMinimised()) hostWindow.ShowMaximised();
    link.ActivateKalvoApp();
    const auto place = ui::DockTopRight(Dlg.hWnd(), static_cast<uintptr_t>(hostWindow.Handle()));
    if (!place) return;
    Left = place->inHost.x;
    top = place->inHost.y;
    WindowRectLeft = place->onScreen.left;
    WindowRectTop = place->onScreen.top;
}
