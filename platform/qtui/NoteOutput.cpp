#include "platform/qtui/NoteOutput.h"

#include "platform/qtui/NotePreviewWindow.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocumentWriter>
#include <QUrl>

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/host/Project.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/HostTexts.h"
#include "platform/host/model/LabelServer.h"
#include "platform/qtui/ModelDrawing.h"
#include "platform/qtui/NoteText.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qtui {

namespace {

constexpr double kMarginMm = 20;
// The picture of the view fills the width of the page's text (A4 less its margins, 170 mm) and is
// drawn as a screen of 96 dots per inch would show it at that size, so that its lines and texts
// have the weights and sizes of the view on the screen: 1.5 pt for a bar, 9 pt for a text. The
// image holds 2.5 of its pixels for each of those dots.
constexpr double kViewWidthPt = 481;
constexpr double kViewHeightPt = 301;
constexpr double kScreenDotsPerPt = 96.0 / 72.0;
constexpr double kPixelsPerDot = 2.5;
constexpr int kViewWidthPx = 1603;   // kViewWidthPt × kScreenDotsPerPt × kPixelsPerDot, rounded
constexpr int kViewHeightPx = 1003;  // likewise
// Qt's PNG quality 89 is zlib's fastest compression (level 1): packing the picture at the default
// level took most of the time of the picture, and of a note's start.
constexpr int kPictureQuality = 89;

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QtNoteOutput::QtNoteOutput()
    : QtNoteOutput(Desktop{true, [](const std::string& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path))); }}) {}

QtNoteOutput::QtNoteOutput(Desktop desktop) : desktop_(std::move(desktop)) {}

QtNoteOutput::~QtNoteOutput() {
    if (preview_) delete preview_.data();
}

void SetUpNotePage(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

namespace {

// Qt's PDF writer reports no failed write: a file it could not finish (a full disk) lacks the
// end-of-file mark of its last lines.
bool IsWholePdf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size <= 0) return false;
    const std::streamoff tail = std::min<std::streamoff>(size, 64);
    std::string end(static_cast<size_t>(tail), '\0');
    in.seekg(size - tail);
    in.read(end.data(), tail);
    return in && end.find("%%EOF") != std::string::npos;
}

}  // namespace

int32_t QtNoteOutput::WritePdf(const report::Document& document, const host::PageFormat& format, const std::string& path) {
    int32_t count = 0;
    try {
        // A temporary file of this write alone, renamed over the note once whole.
        core::ReplaceFileAtomically(path, [&](const std::filesystem::path& temporary) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(temporary.string()));
            printer.setDocName(Q(format.titleLine));
            SetUpNotePage(printer);
            NotePages pages(document, format);
            pages.Paint(printer);
            count = pages.PageCount();
            if (!IsWholePdf(temporary)) throw core::IoError("the PDF could not be written whole");
        });
    } catch (const core::IoError& failure) {
        throw core::IoError("The note cannot be written as " + path + " (" + failure.what() + ")");
    }
    return count;
}

bool QtNoteOutput::PrintsToFile() const { return !desktop_.usePrinters || QPrinterInfo::defaultPrinter().isNull(); }

std::optional<int32_t> QtNoteOutput::Print(const report::Document& document, const host::PageFormat& format,
                                           const std::string& pdfPath) {
    const QPrinterInfo printerInfo = desktop_.usePrinters ? QPrinterInfo::defaultPrinter() : QPrinterInfo();
    if (printerInfo.isNull()) return WritePdf(document, format, pdfPath);
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setDocName(Q(format.titleLine));
    SetUpNotePage(printer);
    NotePages pages(document, format);
    pages.Paint(printer);
    return pages.PageCount();
}

void QtNoteOutput::ShowPreview(const report::Document& document, const host::PageFormat& format) {
    previewPages_ = std::make_shared<NotePages>(document, format);
    if (!preview_) {
        QPrinter page(QPrinter::ScreenResolution);
        SetUpNotePage(page);
        preview_ = new NotePreviewWindow(page.pageLayout(), [this](QPrinter& target) {
            if (previewPages_) previewPages_->Paint(target);
        });
    }
    auto* window = static_cast<NotePreviewWindow*>(preview_.data());
    window->Refresh();
    window->show();
    window->raise();
}

bool QtNoteOutput::IsPreviewOpen() const { return preview_ && preview_->isVisible(); }

void QtNoteOutput::ClosePreview() {
    if (preview_) preview_->close();
}

QWidget* QtNoteOutput::PreviewWindow() const { return preview_.data(); }

void QtNoteOutput::WriteOdf(const report::Document& document, const std::string& path) {
    NotePages pages(document, host::PageFormat{});
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(&pages.Text())) throw core::IoError("The note cannot be written as an ODF text document: " + path);
    core::WriteFileAtomically(path, [&](std::ostream& out) { out.write(bytes.constData(), static_cast<std::streamsize>(bytes.size())); });
}

bool QtNoteOutput::OpenFile(const std::string& path) { return desktop_.open && desktop_.open(path); }

namespace {

// The supports every structure is given are named in the interface's language when it is made; the
// note's picture names them in the note's, as the note's text does. Other names are the user's.
void NameDefaultSupportsIn(int32_t language, ModelSketch& sketch) {
    using host::ApplicationPreferences;
    const std::vector<host::DefaultSupport> wanted = host::DefaultSupports(language);
    std::unordered_map<std::string, std::string> renamed;
    for (const int32_t other : {ApplicationPreferences::kEnglish, ApplicationPreferences::kFrench}) {
        const std::vector<host::DefaultSupport> named = host::DefaultSupports(other);
        for (size_t i = 0; i < named.size() && i < wanted.size(); ++i) renamed.emplace(named[i].name, wanted[i].name);
    }
    for (ModelSketch::Node& node : sketch.nodes) {
        const auto found = renamed.find(node.support);
        if (found != renamed.end()) node.support = found->second;
    }
}

}  // namespace

namespace {

bool IsOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255) return false;
        }
    }
    return true;
}

}  // namespace

namespace {

// The picture of a structure's sketch as the note prints it.
NoteViewPicture DrawSketch(const ModelSketch& sketch, int32_t projection, const Display& display) {
    NoteViewPicture picture{QImage(kViewWidthPx, kViewHeightPx, QImage::Format_ARGB32), QRectF(), {}};
    QImage& image = picture.image;
    image.fill(QColor::fromRgba(kModelBackground));
    // Texts in points take the size a screen of 96 dots per inch gives them.
    constexpr int kDotsPerMetre = 3780;
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The window in whole dots: the drawing's area is the window itself, so that what it keeps
    // inside its area stays inside the picture.
    picture.window = QRectF(QRect(0, 0, qRound(kViewWidthPt * kScreenDotsPerPt), qRound(kViewHeightPt * kScreenDotsPerPt)));
    painter.setWindow(picture.window.toRect());
    picture.drawn = DrawModel(painter, sketch, ModelLayout(sketch, projection, picture.window), display);
    return picture;
}

ModelSketch NoteSketch(const host::Structure& structure, int32_t language) {
    ModelSketch sketch = ModelSketch::Of(structure);
    NameDefaultSupportsIn(language, sketch);
    return sketch;
}

}  // namespace

NoteViewPicture DrawNoteView(const host::Structure& structure, int32_t projection, const std::map<int32_t, bool>& display,
                             int32_t language) {
    return DrawSketch(NoteSketch(structure, language), projection, Display::Of(display));
}

std::optional<report::Picture> QtNoteOutput::DrawView(const host::ProjectContext& project, int32_t projection,
                                                      const std::map<int32_t, bool>& display) {
    const int32_t language = project.Owner().Preferences().Language(host::ApplicationPreferences::kNoteLanguage);
    // The view is drawn from its sketch, made here, on a thread of its own while the note goes on
    // being composed and laid out (a QImage may be painted on any thread; the pages make its pixmap
    // when they draw it).
    std::shared_future<QImage> drawing =
        std::async(std::launch::async, [sketch = NoteSketch(project.Structure(), language), projection, shown = Display::Of(display)] {
            QImage image = DrawSketch(sketch, projection, shown).image;
            // The drawing covers an opaque background: packed without its alpha byte, which is 255
            // in every pixel, the picture has the same pixels and a quarter less to compress.
            if (IsOpaque(image)) image.reinterpretAsFormat(QImage::Format_RGB32);
            return image;
        }).share();
    // Packed when an output asks for its bytes: the pages draw the drawing's pixmap, kept here.
    report::Picture picture = report::Picture::PackedWhenAsked(
        [drawing] {
            const QImage image = drawing.get();
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            if (!image.save(&buffer, "PNG", kPictureQuality)) return std::string();
            return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
        },
        kViewWidthPt, kViewHeightPt);
    Drawn().Keep(picture, std::move(drawing));
    return picture;
}

}  // namespace qtui
