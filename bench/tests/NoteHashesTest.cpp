// The hash of a note or model file leaves out what differs from one run or machine to another (the
// date, the run's home folder, the pages' numbers) and nothing else.
#include "bench/NoteHashes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using report::Document;

// The start of a note as a Start prints it: its title and date, a number that only looks like a
// date, a results table, the model's view and its next section on a new page, numbered.
Document Note(const std::string& date) {
    Document note;
    note.blocks.push_back(report::Heading("Calculation note", 1));
    note.blocks.push_back(report::TextParagraph("Date: " + date));
    note.blocks.push_back(report::TextParagraph("References 115/12/2026, 15/12/20261"));
    report::Table table;
    table.header = true;
    table.rows = {{report::TextParagraph("Node"), report::TextParagraph("FX [kN]")}, {report::TextParagraph("1"), report::TextParagraph("0.22")}};
    note.blocks.push_back(table);
    note.blocks.push_back(report::Picture("", 481, 301));
    note.blocks.push_back(report::PageBreak{true});
    report::Paragraph page = report::TextParagraph("Page ");
    page.runs.push_back(report::Run{"3", false, false, 0, report::Field::PageNumber});
    note.blocks.push_back(page);
    return note;
}

uint64_t NoteHash(const Document& note, const std::string& home) {
    return bench::TextHash(bench::WithoutRunParts(bench::NoteText(note, host::PageFormat{}), home));
}

TEST(NoteHashesTest, ANoteOfAnotherDayOrPageNumberHasTheSameHashAndAnyOtherChangeAnother) {
    const uint64_t today = NoteHash(Note("15/12/2026"), "");
    const struct {
        const char* change;
        std::function<void(Document&)> make;
        bool same;
    } cases[] = {
        {"another date", [](Document& n) { n = Note("01/01/2027"); }, true},
        {"another page number", [](Document& n) { std::get<report::Paragraph>(n.blocks.back()).runs.back().text = "4"; }, true},
        {"a digit of a result", [](Document& n) { std::get<report::Table>(n.blocks[3]).rows[1][1] = report::TextParagraph("0.23"); }, false},
        {"a table without its header row", [](Document& n) { std::get<report::Table>(n.blocks[3]).header = false; }, false},
        {"a heading's level", [](Document& n) { std::get<report::Paragraph>(n.blocks[0]).headingLevel = 2; }, false},
        {"the picture's size", [](Document& n) { std::get<report::Picture>(n.blocks[4]).heightPt = 300.5; }, false},
        {"a page break that is not a section's", [](Document& n) { n.blocks[5] = report::PageBreak{false}; }, false},
        {"a number like a date after a digit", [](Document& n) { n.blocks[2] = report::TextParagraph("References 116/12/2026, 15/12/20261"); }, false},
        {"a number like a date before a digit", [](Document& n) { n.blocks[2] = report::TextParagraph("References 115/12/2026, 15/12/20271"); }, false},
    };
    for (const auto& c : cases) {
        Document note = Note("15/12/2026");
        c.make(note);
        EXPECT_EQ(NoteHash(note, "") == today, c.same) << c.change;
    }
}

TEST(NoteHashesTest, AModelFileSavedInAnotherHomeHasTheSameHashButNotAnotherFragment) {
    const auto file = [](const std::string& home, const std::string& fragment) {
        return bench::TextHash(bench::WithoutRunParts(
            "<item kind=\"richText\" name=\"" + home + "/data/notes/" + fragment + "\" />\n<note file=\"" + home + "/user/reports/Frame 3D.pdf\" />", home));
    };
    const uint64_t here = file("/tmp/zorvan-bench-start-14652", "ac1_thipo_044.rtf");
    EXPECT_EQ(file("/var/tmp/run/zorvan-bench-start-7", "ac1_thipo_044.rtf"), here);
    EXPECT_NE(file("/tmp/zorvan-bench-start-14652", "ac1_thipo_033.rtf"), here);
}

}  // namespace
