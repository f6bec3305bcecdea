#include "platform/qtui/NoteOutput.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextOption>
#include <QThread>
#include <QThreadPool>
#include <QUrl>

#include "platform/qtui/NoteFont.h"
#include "platform/qtui/NoteText.h"
#include "platform/qtui/NoteTextFlow.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <future>
#include <vector>

namespace qtui {

namespace {

constexpr double kBandPt = 18;  // the height of the title line and of the page-number line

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
        BuildNoteText(*text_, document_.blocks, 0, document_.blocks.size(), false);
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
    std::vector<NoteDrawings> drawings(split.size());
    const auto layOut = [&](size_t k) {
        std::unique_ptr<QTextDocument> text = NewText();
        text->documentLayout()->setPaintDevice(&device);
        text->setDocumentMargin(0);
        text->setTextWidth(body_.width());
        drawings[k] = BuildNoteText(*text, document_.blocks, split[k].from, split[k].to, true);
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
            painter.drawText(QRectF(0, 0, page_.width(), bandHeight), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(format_.titleLine));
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

}  // namespace qtui
