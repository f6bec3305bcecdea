/*
 * Shows the pages that a paint function lays out on a screen-resolution printer, with a tool bar
 * acting on them. The preview widget asks for its pages by a signal, which runs that function on
 * the printer it hands over; printing runs the same function on a separate high-resolution
 * printer. Page turns, refreshes and preview changes end by rewriting the page label from the
 * widget's current page and page count.
 */
#include "platform/qtui/NotePreviewWindow.h"

#include "platform/host/model/HostTexts.h"
#include "platform/qtui/WindowPlacement.h"

#include <QAction>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace qtui {

namespace {

QString Text(std::string_view english) { return QString::fromStdString(host::HostText(english)); }

// An A4 page and its tool bar, as the preview would like to show them when the screen has room.
constexpr int kWantedWidth = 800;
constexpr int kWantedHeight = 900;

}  // namespace

NotePreviewWindow::NotePreviewWindow(const QPageLayout& page, std::function<void(QPrinter&)> paint)
    : QWidget(nullptr, Qt::Window), paint_(std::move(paint)), screenPrinter_(new QPrinter(QPrinter::ScreenResolution)) {
    screenPrinter_->setPageLayout(page);
    // Closing deletes the window, so it must be created with new, and a pointer kept to it is
    // dangling after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Text("Print preview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pages_ = new QPrintPreviewWidget(screenPrinter_, this);
    pages_->setObjectName("PreviewPages");
    QObject::connect(pages_, &QPrintPreviewWidget::paintRequested, pages_, [this](QPrinter* target) { paint_(*target); });
    QObject::connect(pages_, &QPrintPreviewWidget::previewChanged, pages_, [this] { followPage(); });
    // Needs the layout and pages_ to exist already, and makes the label that followPage writes to
    // without a null test. The bar stands above the pages because it enters the layout first.
    addToolBar();
    layout->addWidget(pages_);
    resize(SizeWithinScreen(QSize(kWantedWidth, kWantedHeight)));
    CentreOverHostWindow(*this);
}

NotePreviewWindow::~NotePreviewWindow() {
    // The pages paint on the printer until they end.
    delete pages_;
    delete screenPrinter_;
}

void NotePreviewWindow::addToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName("PreviewToolBar");
    // A button shows its text, or a symbol where the text is long (zoom, pages) with the text as
    // its tip: the tool bar keeps room for "Page n of N" in every language.
    const auto add = [&](const char* name, std::string_view text, const char* symbol, QKeySequence key, std::function<void()> act) {
        QAction* action = bar->addAction(symbol ? QString::fromUtf8(symbol) : Text(text));
        action->setObjectName(name);
        action->setToolTip(Text(text));
        if (!key.isEmpty()) action->setShortcut(key);
        // The action is captured by copy because the parameter ends with this call, while the
        // button may be pressed much later.
        QObject::connect(action, &QAction::triggered, this, [act] { act(); });
    };
    add("PreviewPrint", "Print...", nullptr, QKeySequence::Print, [this] { printPages(); });
    bar->addSeparator();
    add("PreviewZoomIn", "Zoom in", "+", QKeySequence::ZoomIn, [this] { pages_->zoomIn(); });
    add("PreviewZoomOut", "Zoom out", "\u2212", QKeySequence::ZoomOut, [this] { pages_->zoomOut(); });
    add("PreviewFitWidth", "Fit width", nullptr, {}, [this] { pages_->fitToWidth(); });
    add("PreviewFitPage", "Whole page", nullptr, {}, [this] { pages_->fitInView(); });
    bar->addSeparator();
    // From page 1 this asks for page 0: turnTo passes the number on unchecked and leaves the range
    // to the preview widget.
    add("PreviewPrevious", "Previous page", "\u25C0", QKeySequence::MoveToPreviousPage, [this] { turnTo(pages_->currentPage() - 1); });
    add("PreviewNext", "Next page", "\u25B6", QKeySequence::MoveToNextPage, [this] { turnTo(pages_->currentPage() + 1); });
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName("PreviewPage");
    pageLabel_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(pageLabel_);
    layout()->addWidget(bar);
}

void NotePreviewWindow::Refresh() {
    pages_->updatePreview();
    followPage();
}

QString NotePreviewWindow::PageText() const {
    QString text = Text("Page {} of {}");
    // Each replacement takes the first "{}" left, so page 2 of 7 goes through "Page 2 of {}" to
    // "Page 2 of 7". A translation must keep both marks, the page before the count.
    text.replace(text.indexOf("{}"), 2, QString::number(pages_->currentPage()));
    text.replace(text.indexOf("{}"), 2, QString::number(pages_->pageCount()));
    return text;
}

void NotePreviewWindow::followPage() { pageLabel_->setText(PageText()); }

void NotePreviewWindow::turnTo(int page) {
    pages_->setCurrentPage(page);
    followPage();
}

void NotePreviewWindow::printPages() {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts from the preview's page layout. What is
    // chosen there changes this local printer alone, and a cancel paints nothing.
    printer.setPageLayout(screenPrinter_->pageLayout());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(Text("Print the note"));
    if (dialog.exec() != QDialog::Accepted) return;
    paint_(printer);
}

}  // namespace qtui
