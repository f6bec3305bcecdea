#include "framework/hostlink/clRLayout.h"

#include "framework/hostlink/rMain.h"

void clRLayout::AlignDialogWithViewer(hostlink::DialogWindow& Dlg) {
    int32_t left = 0;
    int32_t top = 0;
    int32_t windowRectLeft = 0;
    int32_t windowRectTop = 0;
    AlignDialogWithViewerEx(Dlg, left, top, windowRectLeft, windowRectTop);
}

void clRLayout::AlignDialogWithViewerEx(hostlink::DialogWindow& Dlg, int32_t& Left, int32_t& top,
                                        int32_t& WindowRectLeft, int32_t& WindowRectTop) {
    ECKalvo& link = gKalvo();
    const auto app = link.GetKalvoApplication();
    if (!app) return;
    host::MainWindow& hostWindow = app->MainWindow();
    Dlg.SetParentWindow(hostWindow.Handle());
    const hostlink::WindowRect dialog = Dlg.WindowRectangle();
    if (hostWindow.IsMinimised()) hostWindow.ShowMaximised();
    link.ActivateKalvoApp();
    // Read once the host is shown: a minimised window has no client area, and a dialog placed by
    // it would land left of the window at x = -width.
    const hostlink::WindowRect client = hostlink::HostClientRect(hostWindow);
    const auto view = link.GetKalvoView();
    const int32_t viewTop = view ? view->ClientRect().top : 0;
    Left = client.Width() - dialog.Width();
    top = viewTop;
    Dlg.Move(Left, top, dialog.Width(), dialog.Height());
    const hostlink::WindowRect placed = Dlg.WindowRectangle();
    WindowRectLeft = placed.left;
    WindowRectTop = placed.top;
}
