#pragma once

#include <QTextDocument>
#include <QTextTable>

#include <vector>

namespace qtui {

// Where a note's pages break, decided on Qt's layout of the pages while the text is built: a
// section that fits on the rest of the page before it follows there instead of starting a page of
// its own; a table never leaves its first row alone (or cut) at the foot of a page and never
// carries its last row alone to a page (the row before it goes along).
//
// The text is built section by section into a document that already has its pages, each section
// following the text before it, and each is placed as soon as it is whole, before the next one is
// added: Qt then lays out only the section just built (and again a section that does not fit, once
// it starts a page), so the whole note is laid out a small number of times whatever its number of
// sections. A decision reads only the text before it, so it is the same as on the whole text.
class NotePageFlow {
public:
    // deviceScale is the device's dots per Qt layout pixel (96 to the inch), in which a cell's
    // padding is given; the text has its page size.
    NotePageFlow(QTextDocument& text, double deviceScale) : text_(text), deviceScale_(deviceScale) {}

    // The text is about to receive the first block of a section that the composition starts on a
    // new page, built to follow the text before it (unless it is the text's first): the section
    // before it is whole and is placed now.
    void BeforeSection();
    // That block, now in the text.
    void AddSectionStart(int position) { sections_.push_back(position); }
    // The table and the position of the empty block that stands before it.
    void AddTable(QTextTable* table, int anchor) { tables_.push_back({table, anchor}); }
    // The whole text is built: the last section is placed and the tables after it kept whole.
    void Finish();

private:
    void PlaceSection(size_t section);
    void KeepTablesBefore(int position);
    struct PlacedTable {
        QTextTable* table;
        int anchor;
    };
    void KeepTableTogether(const PlacedTable& placed);
    void KeepFirstRowCompany(const PlacedTable& placed);
    void KeepLastRowCompany(QTextTable& table);
    void PushRowToNextPage(QTextTable& table, int row);

    QTextDocument& text_;
    double deviceScale_;
    std::vector<int> sections_;
    std::vector<PlacedTable> tables_;
    size_t placedTables_ = 0;
    bool grown_ = false;  // a cell's padding was grown to push rows to the next page
};

}  // namespace qtui
