#include <QBuffer>
#include <QImage>
#include <QPrinter>
#include <QThreadPool>

#include <algorithm>
#include <cctype>
#include <map>

#include "NoteOutputFixture.h"
#include "platform/core/NumberText.h"

// The note's pages: where they break, what each holds, the borders they draw, and a long note laid
// out in parts.

// A table that runs over several pages is one table: every page of it starts with its header row,
// and each column keeps its place from the first page to the last, whatever the width of the
// values further down (rows of 4-digit values after rows of 1-digit ones used to widen only their
// own piece of the table).
TEST_F(NoteOutputTest, ALongTableKeepsOneColumnLayoutAndItsHeaderOnEveryPage) {
    report::Document document;
    report::Table table;
    table.header = true;
    table.rows.push_back({report::TextParagraph("Node"), report::TextParagraph("Case"), report::TextParagraph("FZ")});
    constexpr int kRows = 150;
    for (int r = 1; r <= kRows; ++r) {
        const std::string value = std::string((r / 10) % 2 == 0 ? "7" : "7777") + "." + std::to_string(r % 10);
        table.rows.push_back({report::TextParagraph(std::to_string(r)), report::TextParagraph("1"),
                              report::TextParagraph(value, report::Align::Right)});
    }
    document.blocks.push_back(table);
    const auto pdf = home.User() / "table.pdf";
    std::filesystem::create_directories(home.User());
    const int32_t pages = qtui::QtNoteOutput::WritePdf(document, host::PageFormat{}, pdf.string());
    ASSERT_GE(pages, 3);

    // pdftotext's word boxes: per page, the right edge of every value of the last column.
    const std::string boxes = RunCommand("pdftotext -bbox '" + pdf.string() + "' -");
    ASSERT_FALSE(boxes.empty()) << "pdftotext is needed";
    std::vector<std::vector<double>> valueEdges;
    std::vector<int> headersOnPage;
    std::istringstream lines(boxes);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<page ") != std::string::npos) {
            valueEdges.emplace_back();
            headersOnPage.push_back(0);
            continue;
        }
        const size_t open = line.find("\">");
        const size_t close = line.find("</word>");
        if (line.find("<word ") == std::string::npos || open == std::string::npos || close == std::string::npos) continue;
        const std::string word = line.substr(open + 2, close - open - 2);
        if (word == "FZ") ++headersOnPage.back();
        if (word.find('.') != std::string::npos) {
            const size_t at = line.find("xMax=\"");
            valueEdges.back().push_back(core::Val(line.substr(at + 6)));
        }
    }
    ASSERT_EQ(valueEdges.size(), static_cast<size_t>(pages));
    size_t values = 0;
    for (size_t page = 0; page < valueEdges.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_EQ(headersOnPage[page], 1);
        for (double edge : valueEdges[page]) EXPECT_NEAR(edge, valueEdges.front().front(), 0.5);
        values += valueEdges[page].size();
    }
    EXPECT_EQ(values, static_cast<size_t>(kRows));
}

// A table of many columns: each word of a cell stays whole on the page, however narrow the
// columns become (a case name cut in two reads as two words).
TEST_F(NoteOutputTest, NoWordOfATableCellIsCut) {
    report::Document document;
    report::Table table;
    table.header = true;
    const std::vector<std::string> words = {"Combination", "Superstructure", "Reactions", "Displacement", "Purlins"};
    std::vector<report::Paragraph> header;
    for (const std::string& word : words) header.push_back(report::TextParagraph(word));
    header.push_back(report::TextParagraph("the dead and the live loads of the building with the snow and the wind on the roof"));
    table.rows.push_back(header);
    table.rows.push_back({report::TextParagraph("1"), report::TextParagraph("2"), report::TextParagraph("3"),
                          report::TextParagraph("4"), report::TextParagraph("5"), report::TextParagraph("6")});
    document.blocks.push_back(table);
    const auto pdf = home.User() / "words.pdf";
    std::filesystem::create_directories(home.User());
    ASSERT_EQ(qtui::QtNoteOutput::WritePdf(document, host::PageFormat{}, pdf.string()), 1);
    const std::string text = RunCommand("pdftotext -raw '" + pdf.string() + "' -");
    ASSERT_FALSE(text.empty()) << "pdftotext is needed";
    for (const std::string& word : words) EXPECT_NE(text.find(word), std::string::npos) << word << " is cut:\n" << text;
}

// A section that the composition starts on a new page follows on the page before it when it fits
// there; one that does not fit, and a break written in a fragment, start a page.
TEST_F(NoteOutputTest, ShortSectionsShareAPageAndLongOnesStartOne) {
    report::Document document;
    document.blocks.push_back(report::Heading("Codes", 2));
    document.blocks.push_back(report::TextParagraph("Steel design code"));
    document.blocks.push_back(report::PageBreak{.section = true});
    document.blocks.push_back(report::Heading("Structure", 2));
    document.blocks.push_back(report::TextParagraph("One bay"));
    document.blocks.push_back(report::PageBreak{.section = true});
    document.blocks.push_back(report::Heading("Results", 2));
    document.blocks.push_back(NumberedRows(3));
    for (int i = 1; i <= 40; ++i) document.blocks.push_back(report::TextParagraph("line" + std::to_string(i)));
    document.blocks.push_back(report::PageBreak{});
    document.blocks.push_back(report::TextParagraph("Signature"));
    document.blocks.push_back(report::PageBreak{.section = true});
    document.blocks.push_back(report::Heading("Design", 2));
    document.blocks.push_back(NumberedRows(2));
    for (int i = 1; i <= 5; ++i) document.blocks.push_back(report::TextParagraph("check" + std::to_string(i)));
    const auto pdf = home.User() / "sections.pdf";
    std::filesystem::create_directories(home.User());
    const int32_t count = qtui::QtNoteOutput::WritePdf(document, host::PageFormat{}, pdf.string());
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), static_cast<size_t>(count));
    ASSERT_EQ(count, 3) << "short sections on page 1, the long one on page 2, the written break and a short section on page 3";
    EXPECT_NE(pages[0].find("Codes"), std::string::npos);
    EXPECT_NE(pages[0].find("Structure\nOnebay"), std::string::npos) << pages[0];
    EXPECT_EQ(pages[1].find("Results"), 0u) << pages[1];
    EXPECT_EQ(pages[2].find("Signature"), 0u) << pages[2];
    // Every line is drawn, also those that the decisions moved to another page.
    for (int i = 1; i <= 40; ++i) EXPECT_NE(pages[1].find("line" + std::to_string(i) + "\n"), std::string::npos) << i;
    for (int i = 1; i <= 5; ++i) EXPECT_NE(pages[2].find("check" + std::to_string(i) + "\n"), std::string::npos) << i;
}

// A table whose last row would stand alone on a page takes the row before it along, under the
// repeated header; the row before it on the page before is drawn down to the page's foot.
TEST_F(NoteOutputTest, NoTableCarriesALoneRowToTheNextPage) {
    std::filesystem::create_directories(home.User());
    const auto pdf = home.User() / "rows.pdf";
    const auto rowsOn = [](const std::string& page) { return static_cast<int>(Count(page, "row")); };
    // The rows that one page holds, on this machine's fonts.
    report::Document probe;
    probe.blocks.push_back(report::TextParagraph("Results"));
    probe.blocks.push_back(NumberedRows(200));
    qtui::QtNoteOutput::WritePdf(probe, host::PageFormat{}, pdf.string());
    const int firstPage = rowsOn(PdfPages(pdf).at(0));
    ASSERT_GT(firstPage, 10);

    // One row more than the first page holds: without care, row firstPage + 1 alone on page 2.
    report::Document document;
    document.blocks.push_back(report::TextParagraph("Results"));
    document.blocks.push_back(NumberedRows(firstPage + 1));
    ASSERT_EQ(qtui::QtNoteOutput::WritePdf(document, host::PageFormat{}, pdf.string()), 2);
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(rowsOn(pages[0]), firstPage - 1);
    EXPECT_EQ(rowsOn(pages[1]), 2);
    EXPECT_EQ(pages[1].find("Row"), 0u) << "the header repeats:\n" << pages[1];
    EXPECT_NE(pages[1].find("row" + std::to_string(firstPage)), std::string::npos) << pages[1];
}

namespace {

// The page (from 0) whose text holds the word, a whole word or followed by a blank; -1 when none.
int PageOfWord(const std::vector<std::string>& pages, const std::string& word) {
    for (size_t p = 0; p < pages.size(); ++p) {
        for (size_t at = pages[p].find(word); at != std::string::npos; at = pages[p].find(word, at + 1)) {
            const size_t end = at + word.size();
            const bool whole = (at == 0 || !std::isalnum(static_cast<unsigned char>(pages[p][at - 1]))) &&
                               (end == pages[p].size() || !std::isalnum(static_cast<unsigned char>(pages[p][end])));
            if (whole) return static_cast<int>(p);
        }
    }
    return -1;
}

}  // namespace

// Wherever a page's foot falls in a table, no row is cut across two pages, its first row never
// stands alone under its header at the foot and its last row never alone on the page after; a
// table of two rows stays whole. The tables are moved down a line at a time over a page, so that
// the foot falls at every place of a row.
TEST_F(NoteOutputTest, APageFootNeverLeavesATablesRowAlone) {
    std::filesystem::create_directories(home.User());
    const auto pdf = home.User() / "rows.pdf";
    for (int lines = 0; lines < 60; lines += 3) {
        SCOPED_TRACE(std::to_string(lines) + " lines before the tables");
        report::Document document;
        for (int i = 1; i <= lines; ++i) document.blocks.push_back(report::TextParagraph("line" + std::to_string(i)));
        document.blocks.push_back(TwoLineRows("bar", 40));
        document.blocks.push_back(TwoLineRows("tie", 2));
        qtui::QtNoteOutput::WritePdf(document, host::PageFormat{}, pdf.string());
        const std::vector<std::string> pages = PdfPages(pdf);
        for (int row = 1; row <= 40; ++row) {
            const std::string n = std::to_string(row);
            EXPECT_EQ(PageOfWord(pages, "case" + n), PageOfWord(pages, "barcombination" + n)) << "row " << n << " cut";
        }
        EXPECT_EQ(PageOfWord(pages, "bar1"), PageOfWord(pages, "barcombination2")) << "the first row alone";
        EXPECT_EQ(PageOfWord(pages, "bar39"), PageOfWord(pages, "bar40")) << "the last row alone";
        EXPECT_EQ(PageOfWord(pages, "tie1"), PageOfWord(pages, "tiecombination2")) << "a table of two rows cut";
    }
}

// A table row taller than a page goes on over the pages it needs, breaking between its lines:
// every line of its cells is on a page, once.
TEST_F(NoteOutputTest, ARowTallerThanAPageGoesOnOverPages) {
    report::Document document;
    report::Table table = NumberedRows(2);
    std::string tall;
    for (int line = 1; line <= 150; ++line) tall += (line > 1 ? "\u2028tall" : "tall") + std::to_string(line);
    table.rows.push_back({report::TextParagraph("long"), report::TextParagraph(tall)});
    table.rows.push_back({report::TextParagraph("after"), report::TextParagraph("1.00")});
    document.blocks.push_back(report::TextParagraph("Results"));
    document.blocks.push_back(table);
    std::filesystem::create_directories(home.User());
    const auto pdf = home.User() / "tall.pdf";
    ASSERT_GE(qtui::QtNoteOutput::WritePdf(document, host::PageFormat{}, pdf.string()), 3);
    std::istringstream words(RunCommand("pdftotext '" + pdf.string() + "' -"));
    std::map<std::string, int> seen;
    for (std::string word; words >> word;) ++seen[word];
    for (int line = 1; line <= 150; ++line) EXPECT_EQ(seen["tall" + std::to_string(line)], 1) << line;
    EXPECT_EQ(seen["after"], 1);
}

namespace {

// The lines of a page's picture that run across at least nine tenths of the longest one, counted
// once for each group of neighbouring rows (or columns) of pixels: the borders of a table.
int LongLines(const QImage& page, bool across) {
    const int length = across ? page.width() : page.height(), count = across ? page.height() : page.width();
    std::vector<int> longest(static_cast<size_t>(count));
    for (int line = 0; line < count; ++line) {
        for (int at = 0, run = 0; at < length; ++at) {
            const QRgb pixel = across ? page.pixel(at, line) : page.pixel(line, at);
            run = qGray(pixel) < 200 ? run + 1 : 0;
            longest[static_cast<size_t>(line)] = std::max(longest[static_cast<size_t>(line)], run);
        }
    }
    const int most = *std::max_element(longest.begin(), longest.end());
    int lines = 0;
    for (size_t line = 0; line < longest.size(); ++line) {
        const bool isLong = longest[line] >= most * 9 / 10;
        if (isLong && (line == 0 || longest[line - 1] < most * 9 / 10)) ++lines;
    }
    return lines;
}

}  // namespace

// The pages draw the borders of a note's tables: a line above the table, between its rows and
// below it, and one beside each column; also on the page a table runs onto, under its repeated
// header, and at the foot of the page it leaves.
TEST_F(NoteOutputTest, EveryTableIsDrawnWithItsBorders) {
    report::Document document;
    for (int i = 1; i <= 30; ++i) document.blocks.push_back(report::TextParagraph("line" + std::to_string(i)));
    document.blocks.push_back(NumberedRows(40));
    std::filesystem::create_directories(home.User());
    const auto pdf = home.User() / "borders.pdf";
    ASSERT_EQ(qtui::QtNoteOutput::WritePdf(document, host::PageFormat{}, pdf.string()), 2);
    const std::vector<std::string> text = PdfPages(pdf);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const auto png = home.User() / ("borders-" + std::to_string(page));
        RunCommand("pdftoppm -r 72 -png -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf.string() + "' '" + png.string() + "'");
        const QImage picture(QString::fromStdString(png.string() + ".png"));
        ASSERT_FALSE(picture.isNull()) << "pdftoppm is needed";
        const int rows = static_cast<int>(Count(text[static_cast<size_t>(page - 1)], "row")) + 1;  // and the header
        EXPECT_EQ(LongLines(picture, true), rows + 1);
        EXPECT_EQ(LongLines(picture, false), 3);
    }
}

// A unit stays whole at a line's end, as the text before it grows a word at a time: "kN/m²" and
// "18 / m" are never broken after their "/".
TEST_F(NoteOutputTest, AUnitIsNeverBrokenAtALinesEnd) {
    report::Document document;
    std::string before;
    for (int words = 0; words < 40; ++words) {
        before += "word ";
        for (const char* unit : {"s0 = 0.45 kN/m²", "sway 18 / m"}) document.blocks.push_back(report::TextParagraph(before + unit + " end"));
    }
    std::filesystem::create_directories(home.User());
    const auto pdf = home.User() / "units.pdf";
    qtui::QtNoteOutput::WritePdf(document, host::PageFormat{}, pdf.string());
    const std::string text = RunCommand("pdftotext -raw '" + pdf.string() + "' -");
    ASSERT_FALSE(text.empty()) << "pdftotext is needed";
    EXPECT_EQ(Count(text, "\u2060"), 0u) << "the joiners are no text";
    EXPECT_EQ(Count(text, "kN/m²"), 40u) << text;
    EXPECT_EQ(Count(text, "18 / m"), 40u) << text;
}

namespace {

// A note written as a PDF with the threads of Qt's pool at most `threads`; answers its parts.
int WriteInParts(const report::Document& document, int threads, const std::filesystem::path& pdf) {
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int before = pool.maxThreadCount();
    pool.setMaxThreadCount(threads);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    qtui::SetUpNotePage(printer);
    qtui::NotePages pages(document, host::PageFormat{});
    pages.Paint(printer);
    pool.setMaxThreadCount(before);
    return pages.PartCount();
}

}  // namespace

// A long note is laid out in parts on several threads: its pages are those of the note laid out
// whole, word for word at the same places and pixel for pixel, with sections that start pages,
// headings, empty paragraphs, tables over pages and a picture in a later part.
TEST_F(NoteOutputTest, ANoteLaidOutInPartsIsTheNoteLaidOutWhole) {
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    report::Document document;
    for (int section = 1; section <= 12; ++section) {
        const std::string n = std::to_string(section);
        if (section % 3 == 0) document.blocks.push_back(report::PageBreak{true});
        report::Paragraph heading = report::TextParagraph("Section " + n);
        heading.headingLevel = 1;
        document.blocks.push_back(heading);
        std::string words;
        for (int w = 1; w <= 60; ++w) words += "s" + n + "w" + std::to_string(w) + " ";
        document.blocks.push_back(report::TextParagraph(words));
        document.blocks.push_back(report::TextParagraph(""));
        document.blocks.push_back(report::TextParagraph("before the tables " + n));
        if (section == 8) document.blocks.push_back(report::Picture{std::string(png.constData(), static_cast<size_t>(png.size())), 200, 130});
        document.blocks.push_back(NumberedRows(50));
        document.blocks.push_back(report::TextParagraph("between the tables " + n, report::Align::Right));
        document.blocks.push_back(TwoLineRows("m" + n + "_", 50));
        document.blocks.push_back(report::TextParagraph("after the tables " + n));
    }
    std::filesystem::create_directories(home.User());
    const auto whole = home.User() / "whole.pdf", inParts = home.User() / "parts.pdf";
    ASSERT_EQ(WriteInParts(document, 1, whole), 1);
    ASSERT_GT(WriteInParts(document, 4, inParts), 1) << "the note is long enough to be laid out in parts";
    const auto words = [](const std::filesystem::path& pdf) {
        std::string text = RunCommand("pdftotext -bbox '" + pdf.string() + "' -");
        const size_t body = text.find("<doc>");
        return body == std::string::npos ? std::string() : text.substr(body);
    };
    const std::string wholeWords = words(whole);
    ASSERT_FALSE(wholeWords.empty()) << "pdftotext is needed";
    EXPECT_EQ(words(inParts), wholeWords);
    const std::vector<std::string> pages = PdfPages(whole);
    ASSERT_GE(pages.size(), 20u);
    for (const auto& [pdf, name] : {std::pair{whole, "whole"}, std::pair{inParts, "parts"}}) {
        RunCommand("pdftoppm -r 36 -png '" + pdf.string() + "' '" + (home.User() / name).string() + "'");
    }
    for (size_t page = 1; page <= pages.size(); ++page) {
        // pdftoppm numbers the pages with as many digits as the last one has.
        std::string number = std::to_string(page);
        number = "-" + std::string(std::to_string(pages.size()).size() - number.size(), '0') + number + ".png";
        const QImage a(QString::fromStdString((home.User() / "whole").string() + number));
        const QImage b(QString::fromStdString((home.User() / "parts").string() + number));
        ASSERT_FALSE(a.isNull()) << "pdftoppm is needed";
        EXPECT_TRUE(a == b) << "page " << page;
    }
}
