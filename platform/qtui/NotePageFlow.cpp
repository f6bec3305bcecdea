#include "platform/qtui/NotePageFlow.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <climits>
#include <cmath>

namespace qtui {

namespace {

double PageHeight(const QTextDocument& text) { return text.pageSize().height(); }

int PageOf(double y, const QTextDocument& text) { return static_cast<int>(std::floor(y / PageHeight(text))); }

QRectF BlockRect(QTextDocument& text, const QTextBlock& block) { return text.documentLayout()->blockBoundingRect(block); }

void BreakBefore(QTextDocument& text, int position, bool on) {
    QTextCursor cursor(text.findBlock(position));
    QTextBlockFormat format = cursor.blockFormat();
    const auto policy = on ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto;
    if (format.pageBreakPolicy() == policy) return;
    format.setPageBreakPolicy(policy);
    cursor.setBlockFormat(format);
}

QRectF RowRect(QTextDocument& text, const QTextTable& table, int row) {
    return BlockRect(text, table.cellAt(row, 0).firstCursorPosition().block());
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
    for (; placedTables_ < tables_.size() && tables_[placedTables_]->firstPosition() < position; ++placedTables_) {
        KeepLastRowCompany(*tables_[placedTables_]);
    }
}

// The section is the last one in the text: it ends with the text.
void NotePageFlow::PlaceSection(size_t section) {
    const int start = sections_[section];
    const QTextBlock first = text_.findBlock(start);
    if (!first.previous().isValid()) return;
    BreakBefore(text_, start, false);
    const double top = BlockRect(text_, first).top();
    const double bottom = BlockRect(text_, text_.lastBlock()).bottom();
    // A section that runs onto another page starts one instead.
    if (PageOf(top, text_) != PageOf(std::max(top, bottom - 1), text_)) BreakBefore(text_, start, true);
}

void NotePageFlow::KeepLastRowCompany(QTextTable& table) {
    const int rows = table.rows();
    const int header = table.format().headerRowCount();
    // Taking the row before the last along leaves a row on the page before: three rows of body at
    // least (a table of two rows on two pages has a row on each).
    if (rows - header < 3) return;
    const int last = rows - 1;
    const QRectF before = RowRect(text_, table, last - 1);
    if (PageOf(before.top(), text_) == PageOf(RowRect(text_, table, last).top(), text_)) return;
    // The row before the last is pushed past the page's foot by a deeper padding below the row
    // above it: Qt then starts it on the next page, under the repeated header, and draws the row
    // above it down to the foot of the page, as it does for any row that does not fit. Its first
    // line is aimed half a line before the foot, where it cannot fit.
    const double foot = (PageOf(before.top(), text_) + 1) * PageHeight(text_);
    const double push = foot - before.top() - before.height() / 2;
    if (push <= 0) return;
    QTextTableCell above = table.cellAt(last - 2, 0);
    QTextTableCellFormat format = above.format().toTableCellFormat();
    const double padding = format.hasProperty(QTextFormat::TableCellBottomPadding) ? format.bottomPadding() : table.format().cellPadding();
    format.setBottomPadding(padding + push / deviceScale_);
    above.setFormat(format);
    grown_ = true;
}

}  // namespace qtui
