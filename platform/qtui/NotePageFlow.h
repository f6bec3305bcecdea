#pragma once

#include <QTextDocument>
#include <QTextTable>

#include <vector>

namespace qtui {

// Where a note's pages break, decided on Qt's layout of the pages while the text is built: a
// section that fits on the rest of the page before it follows there instead of starting a page of
// its own, and a table never carries its last row alone to a page (the row before it goes along).
//
// The text is built section by section into a document that already has its pages, and each
// section is placed as soon as it is whole, before the next one is added: Qt then lays out only
// the section just built (and again the one just placed), so the whole note is laid out a small
// number of times whatever its number of sections. A decision reads only the text before it, so
// it is the same as on the whole text.
class NotePageFlow {
public:
    // deviceScale is the device's dots per Qt layout pixel (96 to the inch), in which a cell's
    // padding is given; the text has its page size.
    NotePageFlow(QTextDocument& text, double deviceScale) : text_(text), deviceScale_(deviceScale) {}

    // The text is about to receive the first block of a section that was built to start a page:
    // the section before it is whole and is placed now.
    void BeforeSection();
    // That block, now in the text.
    void AddSectionStart(int position) { sections_.push_back(position); }
    void AddTable(QTextTable* table) { tables_.push_back(table); }
    // The whole text is built: the last section is placed and the tables after it kept whole.
    void Finish();

private:
    void PlaceSection(size_t section);
    void KeepTablesBefore(int position);
    void KeepLastRowCompany(QTextTable& table);

    QTextDocument& text_;
    double deviceScale_;
    std::vector<int> sections_;
    std::vector<QTextTable*> tables_;
    size_t placedTables_ = 0;
    bool grown_ = false;  // a cell's padding was grown to push rows to the next page
};

}  // namespace qtui
