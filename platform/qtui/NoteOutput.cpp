#include "platform/qtui/NoteOutput.h"

#include "platform/qtui/NotePreviewWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextCursor>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/host/Project.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/HostTexts.h"
#include "platform/host/model/LabelServer.h"
#include "platform/qtui/ModelDrawing.h"
#include "platform/qtui/NoteFont.h"
#include "platform/qtui/NoteTextFlow.h"

#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <exception>
#include <future>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qtui {

namespace {

constexpr double kMarginMm = 20;
constexpr double kBandPt = 18;  // the height of the title line and of the page-number line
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

// The pictures of the views drawn last, each with the picture the note holds for it. A view is
// drawn on a thread of its own while the note is laid out; the pages take its pixmap from here
// when they are drawn, made once, instead of unpacking a PNG (unpacking it and making the pixmap
// took a tenth of a note's printing), so that a picture drawn for printing is never packed. A
// drawing is found for a copy of its own picture only, so that a note never shows another's; a
// few are kept, one for each note of a "Print all", without keeping their pictures.
class DrawnPictures {
    struct Kept {
        std::weak_ptr<const void> picture;
        std::shared_future<QImage> drawing;
        QPixmap pixmap;
    };

public:
    void Keep(const report::Picture& picture, std::shared_future<QImage> drawing) {
        if (kept_.size() == kKept) kept_.erase(kept_.begin());
        kept_.push_back(std::make_shared<Kept>(Kept{picture.Identity(), std::move(drawing), {}}));
    }
    void Clear() { kept_.clear(); }
    // The drawing of a picture: its pixmap, made when first asked for (on the thread that paints
    // the pages, which pixmaps belong to), waits for the drawing to end.
    class Drawing {
    public:
        explicit Drawing(std::shared_ptr<Kept> kept) : kept_(std::move(kept)) {}
        QPixmap Pixmap() const {
            if (kept_->pixmap.isNull()) kept_->pixmap = QPixmap::fromImage(kept_->drawing.get());
            return kept_->pixmap;
        }

    private:
        std::shared_ptr<Kept> kept_;
    };
    std::optional<Drawing> Find(const report::Picture& picture) const {
        const std::weak_ptr<const void> identity = picture.Identity();
        if (identity.expired()) return std::nullopt;
        for (const auto& kept : kept_) {
            if (!kept->picture.owner_before(identity) && !identity.owner_before(kept->picture)) return Drawing(kept);
        }
        return std::nullopt;
    }

private:
    static constexpr size_t kKept = 3;
    std::vector<std::shared_ptr<Kept>> kept_;
};

DrawnPictures& Drawn() {
    static DrawnPictures pictures;
    // Pixmaps go with the application that made them.
    static const bool cleared = [] {
        qAddPostRoutine([] { Drawn().Clear(); });
        return true;
    }();
    (void)cleared;
    return pictures;
}

QTextCharFormat CharFormat(const report::Run& run, const report::Paragraph& paragraph) {
    QTextCharFormat format;
    format.setFontFamilies({NoteFontFamily()});
    format.setFontPointSize(report::EffectivePointSize(run, paragraph));
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    return format;
}

Qt::Alignment Alignment(report::Align align) {
    switch (align) {
        case report::Align::Center: return Qt::AlignHCenter;
        case report::Align::Right: return Qt::AlignRight;
        case report::Align::Justify: return Qt::AlignJustify;
        case report::Align::Left: break;
    }
    return Qt::AlignLeft;
}

// The text from a place is a unit's symbol after "/ ": one to three letters ("m", "m²", "kN"),
// then no letter.
bool UnitSymbolAt(const QString& text, qsizetype from) {
    qsizetype end = from;
    while (end < text.size() && (text[end].isLetter() || text[end] == u'²' || text[end] == u'³')) ++end;
    return end > from && end - from <= 3 && text[from].isLetter();
}

// A unit stays whole on a line: Qt may break a line after the "/" of "kN/m²", and at any blank
// that is not a no-break space ("18 / m"). A word joiner (U+2060), which draws nothing and which a
// PDF's text does not hold, stands after a "/" between two words, and the blanks around a "/"
// before a unit's symbol become no-break spaces (U+00A0), which a PDF's text reads as blanks. A "/"
// between other words ("13,51 / 13,6", "Test / Dans") may still end a line.
QString KeepUnitsWhole(const QString& text) {
    constexpr char16_t kWordJoiner = 0x2060;
    constexpr char16_t kNoBreakSpace = 0x00A0;
    QString joined = text;
    for (qsizetype i = 1; i + 3 < text.size(); ++i) {
        const bool spacedSlash = text[i] == u' ' && text[i + 1] == u'/' && text[i + 2] == u' ' && !text[i - 1].isSpace();
        if (spacedSlash && UnitSymbolAt(text, i + 3)) joined[i] = joined[i + 2] = QChar(kNoBreakSpace);
    }
    QString result;
    result.reserve(joined.size() + 4);
    for (qsizetype i = 0; i < joined.size(); ++i) {
        result += joined[i];
        const bool slash = joined[i] == u'/' && i > 0 && i + 1 < joined.size() && !joined[i - 1].isSpace() && !joined[i + 1].isSpace();
        if (slash) result += QChar(kWordJoiner);
    }
    return result;
}

// Builds Qt's text document from the note, in one edit, so that Qt lays it out once when it is
// whole. A page break makes the next block start a page. For pages, the first block of a section
// that the composition starts on a new page is marked instead (kSectionStartProperty): the pages
// decide whether it starts one (NotePageFlow.h).
class TextBuilder {
public:
    TextBuilder(QTextDocument& text, bool forPages) : text_(text), forPages_(forPages), cursor_(&text) {}

    void Build(const report::Document& document) { Build(document.blocks, 0, document.blocks.size()); }

    // The blocks from one to another.
    void Build(const std::vector<report::Block>& blocks, size_t from, size_t to) {
        cursor_.beginEditBlock();
        for (size_t i = from; i < to; ++i) {
            const report::Block& block = blocks[i];
            if (const auto* paragraph = std::get_if<report::Paragraph>(&block)) {
                Paragraph(*paragraph);
            } else if (const auto* table = std::get_if<report::Table>(&block)) {
                Table(*table);
            } else if (const auto* picture = std::get_if<report::Picture>(&block)) {
                Picture(*picture);
            } else {
                breakBefore_ = true;
                sectionStart_ = std::get<report::PageBreak>(block).section;
            }
        }
        // A block's layout keeps the glyphs its text was shaped into when it is laid out (at the
        // end of the edit), so that drawing the pages does not shape every text again.
        if (forPages_) {
            for (QTextBlock block = text_.begin(); block.isValid(); block = block.next()) block.layout()->setCacheEnabled(true);
        }
        cursor_.endEditBlock();
    }

private:
    QTextBlockFormat BlockFormat(report::Align align) {
        QTextBlockFormat format;
        format.setAlignment(Alignment(align));
        format.setBottomMargin(4);
        if (breakBefore_) {
            if (sectionStart_ && forPages_) {
                format.setProperty(kSectionStartProperty, true);
            } else {
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            }
        }
        breakBefore_ = false;
        sectionStart_ = false;
        return format;
    }

    void NextBlock(const QTextBlockFormat& format) {
        if (first_) {
            cursor_.setBlockFormat(format);
            first_ = false;
        } else {
            cursor_.insertBlock(format);
        }
    }

    // On pages, units are kept whole on their lines.
    void Runs(QTextCursor& cursor, const report::Paragraph& paragraph) {
        for (const report::Run& run : paragraph.runs) {
            cursor.insertText(forPages_ ? KeepUnitsWhole(Q(run.text)) : Q(run.text), Format(run, paragraph));
        }
    }

    void Paragraph(const report::Paragraph& paragraph) {
        QTextBlockFormat format = BlockFormat(paragraph.align);
        if (paragraph.headingLevel > 0) {
            format.setHeadingLevel(paragraph.headingLevel);
            format.setTopMargin(8);
        }
        NextBlock(format);
        Runs(cursor_, paragraph);
    }

    // One Qt table per note table: its columns keep one width from the first row to the last, and
    // a table that runs over several pages repeats its header row at the top of each. Qt lays out
    // and paints such a table in time linear in its rows (it finds the rows of a page by a binary
    // search of their positions; BM_NoteLayoutAndPdf prints a 2,000-row table).
    void Table(const report::Table& table) {
        size_t columns = 0;
        for (const auto& row : table.rows) columns = std::max(columns, row.size());
        if (columns == 0) return;
        NextBlock(BlockFormat(report::Align::Left));
        QTextTableFormat format;
        format.setBorder(1);
        // On pages, the borders are drawn with the pages (NotePages::DrawTableBorders): Qt takes
        // the border's width into the layout but draws no edge of it.
        format.setBorderStyle(forPages_ ? QTextFrameFormat::BorderStyle_None : QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(false);
        format.setCellSpacing(0);
        format.setCellPadding(3);
        format.setMargin(0);
        format.setHeaderRowCount(table.header ? 1 : 0);
        QTextTable* qtable = cursor_.insertTable(static_cast<int>(table.rows.size()), static_cast<int>(columns), format);
        for (size_t r = 0; r < table.rows.size(); ++r) {
            for (size_t c = 0; c < table.rows[r].size(); ++c) {
                QTextCursor cell = qtable->cellAt(static_cast<int>(r), static_cast<int>(c)).firstCursorPosition();
                report::Paragraph paragraph = table.rows[r][c];
                // Each cell as its paragraph says: numbers to the right, names and words to the left.
                // On pages, a cell to the left keeps the cell's own format, which the layout
                // aligns to the left (the text's default).
                if (!forPages_ || paragraph.align != report::Align::Left) {
                    QTextBlockFormat cellFormat;
                    cellFormat.setAlignment(Alignment(paragraph.align));
                    cell.setBlockFormat(cellFormat);
                }
                if (table.header && r == 0) {
                    for (report::Run& run : paragraph.runs) run.bold = true;
                }
                Runs(cell, paragraph);
            }
        }
        cursor_.movePosition(QTextCursor::End);
    }

    void Picture(const report::Picture& picture) {
        // On pages, the picture is kept as the pixmap that Qt's layout and drawing ask for (its
        // size and its pixels), made once: kept as an image, it was made again at each ask. A
        // view drawn for this note gives its pixmap as it was drawn, once its drawing has ended:
        // the text is laid out meanwhile with a stand-in of one pixel (the layout asks for a
        // picture only to know that there is one: its size is the format's), which the pages
        // replace before they draw (TakeDrawings).
        std::optional<DrawnPictures::Drawing> drawn = forPages_ ? Drawn().Find(picture) : std::nullopt;
        QImage image;
        if (!drawn && !image.loadFromData(reinterpret_cast<const uchar*>(picture.Png().data()), static_cast<int>(picture.Png().size()), "PNG")) {
            report::Paragraph message = report::Placeholder("A picture of the note cannot be read");
            Paragraph(message);
            return;
        }
        NextBlock(BlockFormat(report::Align::Center));
        const QString name = QString("note-picture-%1").arg(++pictures_);
        if (drawn) {
            QPixmap standIn(1, 1);
            standIn.fill(Qt::white);
            text_.addResource(QTextDocument::ImageResource, QUrl(name), standIn);
            drawings_.emplace_back(name, std::move(*drawn));
        } else if (forPages_) {
            text_.addResource(QTextDocument::ImageResource, QUrl(name), QPixmap::fromImage(std::move(image)));
        } else {
            text_.addResource(QTextDocument::ImageResource, QUrl(name), image);
        }
        QTextImageFormat format;
        format.setName(name);
        // Qt's text layout sizes an image in pixels of 96 to the inch, whatever its paint device.
        constexpr double kLayoutPixelsPerPt = 96.0 / 72.0;
        format.setWidth(picture.widthPt * kLayoutPixelsPerPt);
        format.setHeight(picture.heightPt * kLayoutPixelsPerPt);
        cursor_.insertImage(format);
    }

    // The format of a run, made once for each style of the note's text.
    const QTextCharFormat& Format(const report::Run& run, const report::Paragraph& paragraph) {
        const Style style{report::EffectivePointSize(run, paragraph), run.bold, run.italic};
        for (const auto& [made, format] : formats_) {
            if (made == style) return format;
        }
        return formats_.emplace_back(style, CharFormat(run, paragraph)).second;
    }
    struct Style {
        double pointSize = 0;
        bool bold = false, italic = false;
        bool operator==(const Style&) const = default;
    };
    std::vector<std::pair<Style, QTextCharFormat>> formats_;

public:
    // The views drawn for the note that the text holds, by the names of their pictures in it.
    std::vector<std::pair<QString, DrawnPictures::Drawing>> TakeDrawings() { return std::move(drawings_); }

private:
    QTextDocument& text_;
    bool forPages_;
    QTextCursor cursor_;
    std::vector<std::pair<QString, DrawnPictures::Drawing>> drawings_;
    bool first_ = true;
    bool breakBefore_ = false;
    bool sectionStart_ = false;
    int pictures_ = 0;
};

// Qt's text layout works in the units of its paint device; with a printer's or a PDF's device
// that is device pixels, and points convert at the device's resolution.
double PointsToDevice(double points, const QPaintDevice& device) { return points * device.logicalDpiY() / 72.0; }

}  // namespace

NotePages::NotePages(const report::Document& document, const host::PageFormat& format) : document_(document), format_(format) {}

std::unique_ptr<QTextDocument> NotePages::NewText() {
    auto text = std::make_unique<QTextDocument>();
    // Lines break between words only: a narrow table column widens to its longest word (a case
    // name, a section) instead of cutting it.
    QTextOption option = text->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    // Also the height of a line without text (an empty paragraph or cell) is the note's font's.
    text->setDefaultFont(NoteFont(report::kBodyPointSize));
    text->setDefaultTextOption(option);
    text->setUndoRedoEnabled(false);
    return text;
}

QTextDocument& NotePages::Text() {
    if (!text_) {
        text_ = NewText();
        TextBuilder(*text_, false).Build(document_);
    }
    return *text_;
}

namespace {

// About what laying out a block costs: each paragraph and each table cell as much as a few dozen
// letters, and each letter.
size_t LayoutCost(const report::Block& block) {
    constexpr size_t kPieceCost = 40;
    const auto paragraphCost = [](const report::Paragraph& paragraph) {
        size_t letters = 0;
        for (const report::Run& run : paragraph.runs) letters += run.text.size();
        return kPieceCost + letters;
    };
    if (const auto* paragraph = std::get_if<report::Paragraph>(&block)) return paragraphCost(*paragraph);
    if (const auto* table = std::get_if<report::Table>(&block)) {
        size_t cost = kPieceCost;
        for (const auto& row : table->rows) {
            for (const report::Paragraph& cell : row) cost += paragraphCost(cell);
        }
        return cost;
    }
    return kPieceCost;
}

// A paragraph with text: a part can begin with it as its lead-in (NoteTextFlow.h). Its lines are
// those of its runs alone; the height of an empty one would be that of the format of the text
// before it, which its part does not hold.
bool CanLeadIn(const report::Block& block) {
    const auto* paragraph = std::get_if<report::Paragraph>(&block);
    if (!paragraph) return false;
    return std::any_of(paragraph->runs.begin(), paragraph->runs.end(), [](const report::Run& run) { return !run.text.empty(); });
}

// The blocks of a part of the text: a part after the first begins with its lead-in, the paragraph
// that ends the part before it.
struct PartBlocks {
    size_t from = 0, to = 0;
    bool pictures = false;
};

// A short note is laid out whole; a long one in as many parts as there are threads to lay them out
// (at most kMostParts), of about the same cost, each after the first beginning at a paragraph that
// follows a paragraph with text.
std::vector<PartBlocks> SplitIntoParts(const std::vector<report::Block>& blocks, int threads) {
    constexpr size_t kLeastCostToSplit = 100000;  // a few hundred table cells
    constexpr int kMostParts = 4;
    size_t total = 0;
    std::vector<size_t> before;  // the cost of the blocks before each
    before.reserve(blocks.size() + 1);
    for (const report::Block& block : blocks) {
        before.push_back(total);
        total += LayoutCost(block);
    }
    const int parts = std::min(threads, kMostParts);
    std::vector<PartBlocks> split{{0, blocks.size(), false}};
    if (parts < 2 || total < kLeastCostToSplit) return split;
    size_t start = 0;
    for (int k = 1; k < parts; ++k) {
        const size_t target = total * static_cast<size_t>(k) / static_cast<size_t>(parts);
        size_t at = start + 2;
        while (at < blocks.size() && (before[at] < target || !std::holds_alternative<report::Paragraph>(blocks[at]) || !CanLeadIn(blocks[at - 1]))) ++at;
        if (at >= blocks.size()) break;
        split.back().to = at;
        split.push_back({at - 1, blocks.size(), false});
        start = at;
    }
    for (PartBlocks& part : split) {
        part.pictures = std::any_of(blocks.begin() + static_cast<std::ptrdiff_t>(part.from), blocks.begin() + static_cast<std::ptrdiff_t>(part.to),
                                    [](const report::Block& block) { return std::holds_alternative<report::Picture>(block); });
    }
    return split;
}

}  // namespace

// The text is built for the device at the width of its pages with no page height, laid out once,
// measured, and broken into pages. A long note is laid out in parts at once, each on a thread of
// Qt's pool but those with pictures (pixmaps belong to the thread of the application, which is the
// one that paints the pages); each text laid out goes to the thread that paints it. Measured
// together, the parts give the flow of the whole text, position for position.
int NotePages::Paginate(QPagedPaintDevice& device) {
    parts_.clear();
    page_ = QRectF(QPointF(0, 0), QSizeF(device.width(), device.height()));
    const double band = PointsToDevice(kBandPt, device);
    body_ = QRectF(0, band, page_.width(), page_.height() - 2 * band);
    NoteFontFamily();  // the note's font files are loaded once, here
    const std::vector<PartBlocks> split = SplitIntoParts(document_.blocks, QThreadPool::globalInstance()->maxThreadCount());
    parts_.resize(split.size());
    QThread* const painting = QThread::currentThread();
    std::vector<std::vector<std::pair<QString, DrawnPictures::Drawing>>> drawings(split.size());
    const auto layOut = [&](size_t k) {
        std::unique_ptr<QTextDocument> text = NewText();
        text->documentLayout()->setPaintDevice(&device);
        text->setDocumentMargin(0);
        text->setTextWidth(body_.width());
        TextBuilder builder(*text, true);
        builder.Build(document_.blocks, split[k].from, split[k].to);
        drawings[k] = builder.TakeDrawings();
        text->documentLayout()->documentSize();  // the whole text laid out
        if (text->thread() != painting) text->moveToThread(painting);
        parts_[k] = std::move(text);
    };
    // The parts without pictures go to the pool's free threads; the others, and any part no thread
    // is free for, are laid out here meanwhile.
    std::vector<bool> here(split.size(), true);
    std::vector<std::future<void>> laidOut;
    for (size_t k = 0; k < split.size() && split.size() > 1; ++k) {
        if (split[k].pictures) continue;
        auto task = std::make_shared<std::packaged_task<void()>>([&layOut, k] { layOut(k); });
        std::future<void> done = task->get_future();
        if (!QThreadPool::globalInstance()->tryStart([task] { (*task)(); })) continue;
        laidOut.push_back(std::move(done));
        here[k] = false;
    }
    std::exception_ptr failed;
    try {
        for (size_t k = 0; k < split.size(); ++k) {
            if (here[k]) layOut(k);
        }
    } catch (...) {
        failed = std::current_exception();
    }
    // The threads use this frame's parts until they end.
    for (std::future<void>& part : laidOut) part.wait();
    if (failed) std::rethrow_exception(failed);
    for (std::future<void>& part : laidOut) part.get();
    // The pictures drawn meanwhile take the place of their stand-ins (on this thread, which the
    // pixmaps belong to).
    for (size_t k = 0; k < parts_.size(); ++k) {
        for (const auto& [name, drawing] : drawings[k]) parts_[k]->addResource(QTextDocument::ImageResource, QUrl(name), drawing.Pixmap());
    }
    flow_ = MeasureFlow(*parts_[0], FlowPart());
    double shift = 0;
    for (size_t k = 1; k < parts_.size(); ++k) {
        shift += LastBlockTop(*parts_[k - 1]) - FirstBlockTop(*parts_[k]);
        AppendFlow(flow_, MeasureFlow(*parts_[k], FlowPart{static_cast<int>(k), shift, true}));
    }
    const QSizeF lastSize = parts_.back()->documentLayout()->documentSize();
    textSize_ = QSizeF(0, shift + lastSize.height());
    for (const auto& part : parts_) textSize_.setWidth(std::max(textSize_.width(), part->documentLayout()->documentSize().width()));
    pages_ = BreakIntoPages(flow_, body_.height());
    return PageCount();
}

void NotePages::Paint(QPrinter& printer) {
    const int pages = Paginate(printer);
    QPainter painter(&printer);
    const QFont band = NoteFont(8);
    for (int i = 0; i < pages; ++i) {
        if (i > 0) printer.newPage();
        painter.setFont(band);
        painter.setPen(Qt::black);
        const double bandHeight = body_.top();
        if (!format_.titleLine.empty()) {
            painter.drawText(QRectF(0, 0, page_.width(), bandHeight), Qt::AlignLeft | Qt::AlignTop, Q(format_.titleLine));
        }
        const QString number = QString("- %1 -").arg(format_.firstPageNumber + i);
        painter.drawText(QRectF(0, body_.bottom(), page_.width(), bandHeight), Qt::AlignHCenter | Qt::AlignBottom, number);
        DrawBody(painter, static_cast<size_t>(i));
    }
}

namespace {

// Qt draws every block and line that touches the rectangle it is given: a piece of the text is
// drawn with a rectangle a little inside it, so that a line at a piece's edge is drawn (and written
// into a PDF's text) by the one piece that holds it.
constexpr double kInside = 1.0 / 32;

}  // namespace

// The page's piece of the text under the repeated header of the table it continues.
void NotePages::DrawBody(QPainter& painter, size_t page) {
    const NotePage& at = pages_[page];
    const double end = page + 1 < pages_.size() ? pages_[page + 1].top : textSize_.height() + 1;
    double y = body_.top();
    if (at.repeatedHeader >= 0) {
        const NoteFlow::Table& table = flow_.tables[static_cast<size_t>(at.repeatedHeader)];
        DrawPiece(painter, table.top, table.headerBottom, y);
        DrawTableBorders(painter, table.top, table.headerBottom, y, Piece::Header);
        y += table.headerBottom - table.top;
    }
    const double from = DrawCutParagraph(painter, page, y);
    DrawPiece(painter, from, end, y + from - at.top);
    DrawTableBorders(painter, at.top, end, y, at.repeatedHeader >= 0 ? Piece::UnderHeader : Piece::Body);
}

// A page that starts inside a paragraph draws the paragraph's lines on it one by one: Qt draws a
// paragraph from the line before the rectangle it is given, which would write the last line of the
// page before into this page's text as well. Answers where the rest of the page starts.
double NotePages::DrawCutParagraph(QPainter& painter, size_t page, double at) {
    const NotePage& start = pages_[page];
    if (start.firstRow >= flow_.rows.size()) return start.top;
    const size_t index = flow_.rows[start.firstRow].element;
    const NoteFlow::Element& element = flow_.elements[index];
    if (element.table >= 0) return DrawCutRow(painter, page, at);
    if (element.firstRow == start.firstRow) return start.top;
    const QTextBlock block = parts_[static_cast<size_t>(element.part)]->findBlock(element.position);
    const QTextLayout& lines = *block.layout();
    const QPointF origin(0, element.shift);
    const size_t end = page + 1 < pages_.size() ? pages_[page + 1].firstRow : flow_.rows.size();
    painter.save();
    painter.setPen(QAbstractTextDocumentLayout::PaintContext().palette.color(QPalette::Text));
    painter.translate(0, at - start.top);
    for (size_t row = start.firstRow; row < end && flow_.rows[row].element == index; ++row) {
        lines.lineAt(static_cast<int>(row - element.firstRow)).draw(&painter, origin + lines.position());
    }
    painter.restore();
    return element.shift + lines.position().y() + lines.boundingRect().bottom();
}

// A page that starts inside a table row taller than a page draws the row's lines on it one by one,
// for the same reason. Answers where the rest of the page starts.
double NotePages::DrawCutRow(QPainter& painter, size_t page, double at) {
    const NotePage& start = pages_[page];
    const NoteFlow::Row& row = flow_.rows[start.firstRow];
    if (start.top <= row.top || start.firstRow >= flow_.rowLines.size()) return start.top;
    const double end = page + 1 < pages_.size() ? pages_[page + 1].top : row.bottom;
    painter.save();
    painter.setPen(QAbstractTextDocumentLayout::PaintContext().palette.color(QPalette::Text));
    painter.translate(0, at - start.top);
    for (const NoteFlow::Line& line : flow_.rowLines[start.firstRow]) {
        if (line.top < start.top || line.top >= end) continue;
        parts_[static_cast<size_t>(line.part)]->findBlock(line.block).layout()->lineAt(line.index).draw(&painter, QPointF(line.x, line.y));
    }
    painter.restore();
    return start.firstRow + 1 < flow_.rows.size() ? flow_.rows[start.firstRow + 1].top : row.bottom;
}

// The text from one place to another, drawn at a place of the page.
void NotePages::DrawPiece(QPainter& painter, double from, double to, double at) {
    const double bottom = std::min(at + (to - from), body_.bottom());
    if (bottom <= at) return;
    painter.save();
    painter.setClipRect(QRectF(0, at, page_.width(), bottom - at));
    painter.translate(0, at - from);
    painter.setPen(QAbstractTextDocumentLayout::PaintContext().palette.color(QPalette::Text));
    // Qt's drawing gives the lines of each block the rectangle it is given within the text's own.
    const QRectF text(QPointF(0, 0), textSize_);
    DrawBlocks(painter, QRectF(0, from + kInside, body_.width(), to - from - 2 * kInside) & text);
    painter.restore();
}

// The blocks that reach into a rectangle of the text, each drawn as Qt's drawing of the whole text
// draws it: from the origin Qt places its layout from, with the rectangle. Qt's drawing sought each table cell in the
// text again, several times, for every page: that took half the time of the pages. The rows and
// cells of the measure say where the blocks are.
void NotePages::DrawBlocks(QPainter& painter, const QRectF& clip) {
    const std::vector<NoteFlow::Row>& rows = flow_.rows;
    // A row starts below the one before it, and reaches no further down than the ones after it.
    size_t row = static_cast<size_t>(
        std::partition_point(rows.begin(), rows.end(), [&](const NoteFlow::Row& r) { return r.top < clip.top(); }) - rows.begin());
    while (row > 0 && rows[row - 1].bottom >= clip.top() - 1) --row;
    // A layout given a rectangle draws the line before it too: a block is drawn only when its
    // bounds reach into the rectangle.
    const auto draw = [&](int part, int position, int last, QPointF origin) {
        for (QTextBlock block = parts_[static_cast<size_t>(part)]->findBlock(position); block.isValid() && block.position() <= last; block = block.next()) {
            const QTextLayout& layout = *block.layout();
            const QRectF bounds = layout.boundingRect().translated(origin + layout.position());
            if (bounds.bottom() < clip.top() || bounds.top() > clip.bottom()) continue;
            layout.draw(&painter, origin, {}, clip);
        }
    };
    size_t drawnParagraph = flow_.elements.size();
    for (; row < rows.size() && rows[row].top <= clip.bottom() + 1; ++row) {
        const size_t index = rows[row].element;
        const NoteFlow::Element& element = flow_.elements[index];
        if (element.table < 0) {
            if (index != drawnParagraph) draw(element.part, element.position, element.position, QPointF(0, element.shift));
            drawnParagraph = index;
            continue;
        }
        const auto cell = std::partition_point(flow_.cells.begin(), flow_.cells.end(), [&](const NoteFlow::Cell& c) { return c.row < row; });
        for (auto it = cell; it != flow_.cells.end() && it->row == row; ++it) draw(it->part, it->first, it->last, QPointF(it->x, it->y));
    }
}

// The borders of the tables in a piece of the text: Qt's own drawing of them, four edges for each
// cell, each in a painter state of its own, took half the time of the pages. Each cell has a border
// inside the table's, so that a band two borders wide stands between two cells and at the table's
// edges; a table cut at a page's foot is closed there by such a band, and a page that continues it
// under its repeated header joins the header's bottom border.
void NotePages::DrawTableBorders(QPainter& painter, double from, double to, double at, Piece piece) const {
    const QBrush brush = QTextTableFormat().borderBrush();
    painter.save();
    painter.setClipRect(body_);
    const auto first = std::partition_point(flow_.tables.begin(), flow_.tables.end(), [&](const NoteFlow::Table& t) { return t.bottom <= from; });
    for (auto table = first; table != flow_.tables.end() && table->top < to; ++table) {
        const double top = std::max(from, table->top), bottom = std::min(to, table->bottom), border = table->border;
        if (bottom <= top) continue;
        const double left = table->columns.front(), right = table->columns.back();
        const auto band = [&](double x0, double x1, double y0, double y1) {
            painter.fillRect(QRectF(std::round(x0), std::round(at + y0 - from), x1 - x0, y1 - y0), brush);
        };
        for (size_t i = 0; i < table->columns.size(); ++i) {
            const double x = table->columns[i];
            const double x0 = i == 0 ? x : i + 1 == table->columns.size() ? x - 2 * border : x - border;
            band(x0, x0 + 2 * border, top, bottom);
        }
        const double edge = piece == Piece::UnderHeader ? border : 2 * border;
        if (from <= table->top) band(left, right, table->top, table->top + 2 * border);
        else band(left, right, from, from + edge);
        const size_t firstRow = flow_.elements[table->element].firstRow;
        const size_t endRow = table->element + 1 < flow_.elements.size() ? flow_.elements[table->element + 1].firstRow : flow_.rows.size();
        const auto rowAfter = std::partition_point(flow_.rows.begin() + static_cast<std::ptrdiff_t>(firstRow) + 1,
                                                   flow_.rows.begin() + static_cast<std::ptrdiff_t>(endRow),
                                                   [&](const NoteFlow::Row& row) { return row.top <= from; });
        for (auto row = rowAfter; row != flow_.rows.begin() + static_cast<std::ptrdiff_t>(endRow) && row->top < to; ++row) {
            band(left, right, row->top - border, row->top + border);
        }
        if (table->bottom <= to) band(left, right, table->bottom - 2 * border, table->bottom);
        else band(left, right, to - (piece == Piece::Header ? border : 2 * border), to);
    }
    painter.restore();
}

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
