#include "platform/qtui/NotePageFlow.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace qtui {

namespace {

double PageHeight(const QTextDocument& text) { return text.pageSize().height(); }

int PageOf(double y, const QTextDocument& text) { return static_cast<int>(std::floor(y / PageHeight(text))); }

QRectF BlockRect(QTextDocument& text, const QTextBlock& block) { return text.documentLayout()->blockBoundingRect(block); }

// The block at that position starts a page.
void BreakBefore(QTextDocument& text, int position) {
    QTextCursor cursor(text.findBlock(position));
    QTextBlockFormat format = cursor.blockFormat();
    if (format.pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore) return;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.setBlockFormat(format);
}

QRectF RowRect(QTextDocument& text, const QTextTable& table, int row) {
    return BlockRect(text, table.cellAt(row, 0).firstCursorPosition().block());
}

// Where the lowest line of the row's cells ends.
double RowBottom(QTextDocument& text, const QTextTable& table, int row) {
    double bottom = RowRect(text, table, row).bottom();
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (cell.row() != row) continue;  // spanned from a row above
        bottom = std::max(bottom, BlockRect(text, cell.lastCursorPosition().block()).bottom());
    }
    return bottom;
}

// The height of the first line of the row's first cell.
double FirstLineHeight(QTextDocument& text, const QTextTable& table, int row) {
    const QTextBlock block = table.cellAt(row, 0).firstCursorPosition().block();
    const QRectF rect = BlockRect(text, block);  // lays the block out first
    const QTextLayout* layout = block.layout();
    return layout && layout->lineCount() > 0 ? layout->lineAt(0).height() : rect.height();
}

// Where a table that goes to the next page starts: at its heading when one stands at most two
// blocks before it on the same page (the group's heading and the line under it), so that no
// heading is left at a page's foot; else at the empty block before the table.
int TableGroupStart(QTextDocument& text, int anchor) {
    const QTextBlock table = text.findBlock(anchor);
    const int page = PageOf(BlockRect(text, table).top(), text);
    QTextBlock block = table.previous();
    for (int step = 0; step < 2 && block.isValid(); ++step, block = block.previous()) {
        if (PageOf(BlockRect(text, block).top(), text) != page) break;
        if (block.blockFormat().headingLevel() > 0) return block.position();
    }
    return anchor;
}

}  // namespace

void NotePageFlow::BeforeSection() {
    if (sections_.empty() || PageHeight(text_) <= 0) return;
    KeepTablesBefore(sections_.back());
    PlaceSection(sections_.size() - 1);
}

void NotePageFlow::Finish() {
    if (PageHeight(text_) <= 0) return;
    BeforeSection();
    KeepTablesBefore(INT_MAX);
    // Qt lays out again only the blocks whose format changed and moves the others; blocks moved
    // onto another page would keep lines laid out for the old one and draw nothing.
    if (grown_ || !sections_.empty()) text_.markContentsDirty(0, text_.characterCount());
}

void NotePageFlow::KeepTablesBefore(int position) {
    for (; placedTables_ < tables_.size() && tables_[placedTables_].table->firstPosition() < position; ++placedTables_) {
        KeepTableTogether(tables_[placedTables_]);
    }
}

// The section is the last one in the text, built to follow the text before it: it ends with the
// text.
void NotePageFlow::PlaceSection(size_t section) {
    const int start = sections_[section];
    const QTextBlock first = text_.findBlock(start);
    if (!first.previous().isValid()) return;
    const double top = BlockRect(text_, first).top();
    const double bottom = BlockRect(text_, text_.lastBlock()).bottom();
    // A section that runs onto another page starts one instead.
    if (PageOf(top, text_) != PageOf(std::max(top, bottom - 1), text_)) BreakBefore(text_, start);
}

void NotePageFlow::KeepTableTogether(const PlacedTable& placed) {
    KeepFirstRowCompany(placed);
    KeepLastRowCompany(*placed.table);
}

// A table whose first row would stand alone at the foot of a page under its header, or be cut
// there, starts on the next page instead, with its heading: the first row and the one after it end
// on the page where the first row begins.
void NotePageFlow::KeepFirstRowCompany(const PlacedTable& placed) {
    const QTextTable& table = *placed.table;
    const int first = table.format().headerRowCount();
    if (table.rows() <= first) return;
    const int company = std::min(first + 1, table.rows() - 1);
    const int page = PageOf(RowRect(text_, table, first).top(), text_);
    if (PageOf(RowBottom(text_, table, company) - 1, text_) == page) return;
    const int start = TableGroupStart(text_, placed.anchor);
    const double top = BlockRect(text_, text_.findBlock(start)).top();
    if (RowBottom(text_, table, company) - top >= PageHeight(text_) / 2) return;
    BreakBefore(text_, start);
}

void NotePageFlow::KeepLastRowCompany(QTextTable& table) {
    const int rows = table.rows();
    const int header = table.format().headerRowCount();
    // Taking the row before the last along leaves a row on the page before: three rows of body at
    // least (a table of two rows on two pages has a row on each).
    if (rows - header < 3) return;
    const int last = rows - 1;
    if (PageOf(RowRect(text_, table, last - 1).top(), text_) == PageOf(RowRect(text_, table, last).top(), text_)) return;
    PushRowToNextPage(table, last - 1);
}

// The row is pushed past the page's foot by a deeper padding below the row above it: Qt then starts
// it on the next page, under the repeated header, and draws the row above it down to the foot of
// the page, as it does for any row that does not fit. Its first line is aimed half a line before
// the foot, where it cannot fit.
void NotePageFlow::PushRowToNextPage(QTextTable& table, int row) {
    const QRectF first = RowRect(text_, table, row);
    const double foot = (PageOf(first.top(), text_) + 1) * PageHeight(text_);
    const double push = foot - first.top() - FirstLineHeight(text_, table, row) / 2;
    if (push <= 0) return;
    // Every cell of the row above grows, so that the row grows whatever cell is its deepest; the
    // table is laid out again once.
    QTextCursor edit(&text_);
    edit.beginEditBlock();
    for (int column = 0; column < table.columns(); ++column) {
        QTextTableCell above = table.cellAt(row - 1, column);
        if (above.column() != column) continue;  // spanned from a column before
        QTextTableCellFormat format = above.format().toTableCellFormat();
        const double padding =
            format.hasProperty(QTextFormat::TableCellBottomPadding) ? format.bottomPadding() : table.format().cellPadding();
        format.setBottomPadding(padding + push / deviceScale_);
        above.setFormat(format);
    }
    edit.endEditBlock();
    grown_ = true;
}

}  // namespace qtui
