#pragma once

#include <QTextDocument>
#include <QTextTable>

#include <utility>
#include <vector>

namespace qtui {

// Where a note's pages break, decided on Qt's layout of the pages: a section that fits on the rest
// of the page before it follows there instead of starting a page of its own, and a table never
// carries its last row alone to a page (the row before it goes along).
class NotePageFlow {
public:
    // The block at that position starts a section; it was built to start a page.
    void AddSectionStart(int position) { sections_.push_back(position); }
    void AddTable(QTextTable* table) { tables_.push_back(table); }

    // Lays the text out for its page size anew; deviceScale is the device's dots per Qt layout pixel
    // (96 to the inch), in which a cell's padding is given.
    void Apply(QTextDocument& text, double deviceScale);

private:
    void Reset(QTextDocument& text);
    void PlaceSection(QTextDocument& text, size_t section);
    void KeepLastRowCompany(QTextDocument& text, QTextTable& table, double deviceScale);

    std::vector<int> sections_;
    std::vector<QTextTable*> tables_;
    // Cells whose padding was grown to push the rows after them to the next page, with their format.
    std::vector<std::pair<QTextTableCell, QTextCharFormat>> grown_;
};

}  // namespace qtui
