#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPageLayout;
class QPrinter;
class QPrintPreviewWidget;

namespace qtui {

// The note's print preview: its pages under a tool bar that prints them (through the desktop's
// print dialog, which also writes a PDF), zooms in and out, fits the page's width or the whole
// page, and steps from page to page with "Page n of N"; sized to the screen and opened over the
// host's window. It deletes itself when closed.
class NotePreviewWindow final : public QWidget {
public:
    // The pages have the layout given; `paint` lays the note out on a printer's pages and paints
    // them, for the preview and for a print alike.
    NotePreviewWindow(const QPageLayout& page, std::function<void(QPrinter&)> paint);
    ~NotePreviewWindow() override;

    // Lays the pages out anew (the note changed) and shows them.
    void Refresh();
    QPrintPreviewWidget& Pages() const { return *pages_; }
    // "Page n of N" of the page in view.
    QString PageText() const;

private:
    void addToolBar();
    void printPages();
    void followPage();
    void turnTo(int page);

    std::function<void(QPrinter&)> paint_;
    QPrinter* screenPrinter_;
    QPrintPreviewWidget* pages_;
    QLabel* pageLabel_ = nullptr;
};

}  // namespace qtui
