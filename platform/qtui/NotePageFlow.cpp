#include "platform/qtui/NotePageFlow.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>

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

void NotePageFlow::Reset(QTextDocument& text) {
    for (auto it = grown_.rbegin(); it != grown_.rend(); ++it) it->first.setFormat(it->second);
    grown_.clear();
    for (int position : sections_) BreakBefore(text, position, true);
}

void NotePageFlow::Apply(QTextDocument& text, double deviceScale) {
    Reset(text);
    if (PageHeight(text) <= 0) return;
    // In the order of the text: each decision moves only what follows it.
    size_t table = 0;
    for (size_t section = 0; section <= sections_.size(); ++section) {
        const int end = section < sections_.size() ? sections_[section] : text.characterCount();
        for (; table < tables_.size() && tables_[table]->firstPosition() < end; ++table) {
            KeepLastRowCompany(text, *tables_[table], deviceScale);
        }
        if (section < sections_.size()) PlaceSection(text, section);
    }
    // Qt lays out again only the blocks whose format changed and moves the others; blocks moved
    // onto another page would keep lines laid out for the old one and draw nothing.
    if (!grown_.empty() || !sections_.empty()) text.markContentsDirty(0, text.characterCount());
}

void NotePageFlow::PlaceSection(QTextDocument& text, size_t section) {
    const int start = sections_[section];
    const QTextBlock first = text.findBlock(start);
    if (!first.previous().isValid()) return;
    BreakBefore(text, start, false);
    const QTextBlock last = section + 1 < sections_.size() ? text.findBlock(sections_[section + 1]).previous() : text.lastBlock();
    const double top = BlockRect(text, first).top();
    const double bottom = BlockRect(text, last).bottom();
    // A section that runs onto another page starts one instead.
    if (PageOf(top, text) != PageOf(std::max(top, bottom - 1), text)) BreakBefore(text, start, true);
}

void NotePageFlow::KeepLastRowCompany(QTextDocument& text, QTextTable& table, double deviceScale) {
    const int rows = table.rows();
    const int header = table.format().headerRowCount();
    // Taking the row before the last along leaves a row on the page before: three rows of body at
    // least (a table of two rows on two pages has a row on each).
    if (rows - header < 3) return;
    const int last = rows - 1;
    const QRectF before = RowRect(text, table, last - 1);
    if (PageOf(before.top(), text) == PageOf(RowRect(text, table, last).top(), text)) return;
    // The row before the last is pushed past the page's foot by a deeper padding below the row
    // above it: Qt then starts it on the next page, under the repeated header, and draws the row
    // above it down to the foot of the page, as it does for any row that does not fit. Its first
    // line is aimed half a line before the foot, where it cannot fit.
    const double foot = (PageOf(before.top(), text) + 1) * PageHeight(text);
    const double push = foot - before.top() - before.height() / 2;
    if (push <= 0) return;
    QTextTableCell above = table.cellAt(last - 2, 0);
    QTextTableCellFormat format = above.format().toTableCellFormat();
    grown_.emplace_back(above, above.format());
    const double padding = format.hasProperty(QTextFormat::TableCellBottomPadding) ? format.bottomPadding() : table.format().cellPadding();
    format.setBottomPadding(padding + push / deviceScale);
    above.setFormat(format);
}

}  // namespace qtui
