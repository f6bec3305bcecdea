#include <QApplication>
#include <QAction>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "NoteOutputFixture.h"
#include "platform/core/Error.h"
#include "platform/core/tests/WriteLimit.h"
#include "platform/qtui/NoteFont.h"
#include "platform/qtui/NotePreviewWindow.h"
#include "platform/qtui/WindowPlacement.h"
#include "platform/report/Rtf.h"

// The note's formats: the exports (HTML, RTF, ODF), the print (a PDF without a printer) and the
// preview; a note written whole or not at all, in its shipped font, each text once in the PDF.

TEST_F(NoteOutputTest, EveryFormatHoldsTheComposedNote) {
    ComposeNote();
    Engine().Layout();
    EXPECT_TRUE(Engine().Problems().empty()) << Engine().Problems().front();
    const auto reports = home.User() / "reports";

    Engine().Export(1);
    const std::string html = ReadFile(reports / "Hangar note.html");
    EXPECT_NE(html.find("<h1>Building Hangar</h1>"), std::string::npos);
    EXPECT_NE(html.find("With brackets."), std::string::npos);
    EXPECT_EQ(html.find("With a crane."), std::string::npos);
    EXPECT_EQ(Count(html, "Bay of width"), 3u);
    EXPECT_NE(html.find("Bay of width 13 m"), std::string::npos);
    EXPECT_EQ(Count(html, "<img "), 1u);
    EXPECT_NE(html.find("<tr><td>1</td><td style=\"text-align: left\">1 Dead</td><td>0.00</td><td>6.00</td><td>0.00</td></tr>"), std::string::npos);

    Engine().Export(2);
    EXPECT_EQ(report::ReadRtf(ReadFile(reports / "Hangar note.rtf")), Engine().Layout());

    Engine().Export(3);
    const std::string content = RunCommand("unzip -p '" + (reports / "Hangar note.odt").string() + "' content.xml");
    EXPECT_NE(content.find("Building Hangar"), std::string::npos);
    EXPECT_NE(content.find("Bay of width 12 m"), std::string::npos);
    EXPECT_NE(content.find("6.00"), std::string::npos);
    EXPECT_EQ(*opened, (std::vector<std::string>{(reports / "Hangar note.html").string(), (reports / "Hangar note.rtf").string(),
                                                 (reports / "Hangar note.odt").string()}));
}

TEST_F(NoteOutputTest, WithoutAPrinterThePrintIsAPdfNumberedFromTheFirstPageNumber) {
    ComposeNote();
    Engine().PageSetup().SetFirstPageNumber(5);
    Engine().Print();
    const auto pdf = home.User() / "reports" / "Hangar note.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = RunCommand("pdftotext '" + pdf.string() + "' -");
    std::vector<std::string> pages;
    std::istringstream split(text);
    for (std::string page; std::getline(split, page, '\f');) {
        std::erase(page, ' ');  // the layout's spacing is the reader's guess
        if (!page.empty()) pages.push_back(page);
    }
    ASSERT_GE(pages.size(), 2u);  // the bays start a page of their own
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_NE(pages[i].find("-" + std::to_string(5 + i) + "-"), std::string::npos) << pages[i];
        EXPECT_NE(pages[i].find("Hangarnote"), std::string::npos);
    }
    EXPECT_NE(pages.back().find("6.00"), std::string::npos);
    EXPECT_EQ(Engine().PageSetup().Variables().Value("REPORT_PAGE_COUNT"), std::to_string(pages.size()));
    // The picture of the view spans the text's width on paper: 170 mm, 482 points.
    std::istringstream images(RunCommand("pdfimages -list '" + pdf.string() + "'"));
    std::string line;
    std::getline(images, line);
    std::getline(images, line);
    int page = 0, number = 0, widthPx = 0, heightPx = 0, ppi = 0;
    std::string type, color, comp, bpc, enc, interp;
    ASSERT_TRUE(images >> page >> number >> type >> widthPx >> heightPx >> color >> comp >> bpc >> enc >> interp >> comp >> bpc >> ppi);
    EXPECT_NEAR(widthPx * 72.0 / ppi, 170 / 25.4 * 72, 2.0);
    // The view as it was drawn (on a thread of its own), not the stand-in the text is laid out with.
    EXPECT_EQ(std::make_pair(widthPx, heightPx), std::make_pair(1603, 1003));
    if (const char* keep = std::getenv("ZORVAN_KEEP_NOTE")) std::filesystem::copy_file(pdf, keep, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(NoteOutputTest, ThePreviewIsModelessAndClosesWhenAsked) {
    ComposeNote();
    Engine().PrintPreview();
    ASSERT_TRUE(Engine().IsPreviewOpen());
    QWidget* window = output->PreviewWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isModal());

    // The program's tick runs while the preview is open: a few ticks come, however loaded the
    // machine (the bound only ends a test that would otherwise hang).
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    // The program's tick runs while the preview is open: four ticks come, however loaded the
    // machine (the bound only ends a test that would otherwise wait for ever).
    QElapsedTimer clock;
    clock.start();
    while (ticks <= 3 && clock.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GT(ticks, 3);
    EXPECT_TRUE(Engine().IsPreviewOpen());
    if (const char* shot = std::getenv("ZORVAN_PREVIEW_SHOT")) window->grab().save(shot);

    Engine().ClosePreview();
    QApplication::processEvents();
    EXPECT_FALSE(Engine().IsPreviewOpen());
    EXPECT_EQ(output->PreviewWindow(), nullptr);
}

// The preview is a print preview: a tool bar that prints, zooms and steps through the pages with
// "Page n of N", in a window that the screen holds whole.
TEST_F(NoteOutputTest, ThePreviewHasItsToolBarAndFitsTheScreen) {
    ComposeNote();
    Engine().PrintPreview();
    auto* window = dynamic_cast<qtui::NotePreviewWindow*>(output->PreviewWindow());
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();  // the pages laid out in the window shown
    for (const char* name : {"PreviewPrint", "PreviewZoomIn", "PreviewZoomOut", "PreviewFitWidth", "PreviewFitPage", "PreviewPrevious",
                             "PreviewNext"}) {
        EXPECT_NE(window->findChild<QAction*>(name), nullptr) << name;
    }
    QPrintPreviewWidget& pages = window->Pages();
    ASSERT_GE(pages.pageCount(), 1);
    const QString count = QString::number(pages.pageCount());
    EXPECT_EQ(window->findChild<QLabel*>("PreviewPage")->text(), "Page 1 of " + count);
    EXPECT_TRUE(window->findChild<QLabel*>("PreviewPage")->isVisible()) << "not pushed out of the tool bar";
    const qreal zoom = pages.zoomFactor();
    window->findChild<QAction*>("PreviewZoomIn")->trigger();
    EXPECT_GT(pages.zoomFactor(), zoom);
    window->findChild<QAction*>("PreviewNext")->trigger();
    EXPECT_EQ(window->findChild<QLabel*>("PreviewPage")->text(),
              "Page " + QString::number(std::min(2, pages.pageCount())) + " of " + count);
    const QRect screen = qtui::AvailableScreenArea();
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << screen.width() << " x " << screen.height();
    Engine().ClosePreview();
}

// A note written over an older one: cut short half-way by the disk, the write fails and the older
// note stays whole, with no temporary file beside it.
TEST_F(NoteOutputTest, AWriteCutShortLeavesTheOldNoteWhole) {
    report::Document document;
    for (int i = 1; i <= 40; ++i) document.blocks.push_back(report::TextParagraph("Paragraph " + std::to_string(i)));
    std::filesystem::create_directories(home.User());
    const auto pdf = home.User() / "note.pdf";
    const auto odt = home.User() / "note.odt";
    qtui::QtNoteOutput output(qtui::QtNoteOutput::Desktop{false, {}});
    const struct {
        std::filesystem::path file;
        std::function<void()> write;
    } kinds[] = {
        {pdf, [&] { qtui::QtNoteOutput::WritePdf(document, host::PageFormat{}, pdf.string()); }},
        {odt, [&] { output.WriteOdf(document, odt.string()); }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.file.filename().string());
        k.write();
        const std::string before = ReadFile(k.file);
        ASSERT_GT(before.size(), 100u);
        {
            const WritesFailBeyond full(before.size() / 2);
            EXPECT_THROW(k.write(), core::IoError);
        }
        EXPECT_EQ(ReadFile(k.file), before);
    }
    for (const auto& entry : std::filesystem::directory_iterator(home.User())) {
        EXPECT_TRUE(entry.path() == pdf || entry.path() == odt || std::filesystem::is_directory(entry.path())) << entry.path();
    }
}

// The note is set in its shipped font, loaded from the package's files, whatever the machine's font
// configuration would answer for "Arial" (DejaVu Sans on a bare machine, Nimbus Sans where
// ghostscript's fonts are): every font of the PDF, the page number's too, is Liberation Sans.
TEST_F(NoteOutputTest, EveryStyleOfTheNoteIsInItsShippedFont) {
    for (const QString& file : qtui::NoteFontFiles()) {
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString() << " is missing: scripts/deps.sh installs fonts-liberation2";
    }
    const QFontInfo body(qtui::NoteFont(report::kBodyPointSize));
    EXPECT_EQ(body.family(), "Liberation Sans");

    report::Document document;
    document.blocks.push_back(report::Heading("Codes", 1));
    report::Paragraph styles = report::TextParagraph("regular ");
    styles.runs.push_back({.text = "bold ", .bold = true});
    styles.runs.push_back({.text = "italic ", .italic = true});
    styles.runs.push_back({.text = "both", .bold = true, .italic = true});
    document.blocks.push_back(styles);
    const auto pdf = home.User() / "fonts.pdf";
    std::filesystem::create_directories(home.User());
    ASSERT_EQ(qtui::QtNoteOutput::WritePdf(document, host::PageFormat{}, pdf.string()), 1);
    // pdffonts: two header lines, then one line per font whose first word is its name (after six
    // letters and "+" where the font is a subset).
    const std::string listing = RunCommand("pdffonts '" + pdf.string() + "'");
    std::istringstream lines(listing);
    std::vector<std::string> fonts;
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        if (++lineNumber <= 2) continue;
        std::string name = line.substr(0, line.find(' '));
        if (name.size() > 7 && name[6] == '+') name.erase(0, 7);
        fonts.push_back(name);
    }
    EXPECT_EQ(std::set<std::string>(fonts.begin(), fonts.end()),
              (std::set<std::string>{"LiberationSans", "LiberationSans-Bold", "LiberationSans-Italic", "LiberationSans-BoldItalic"}))
        << listing;
}

// Every piece of text is written once in the PDF's text: the first line of a page, which touches
// the foot of the page before, the lines of paragraphs that a page's foot cuts, and the rows of
// tables of several lines.
TEST_F(NoteOutputTest, ThePdfHoldsEachTextOnce) {
    report::Document document;
    for (int i = 1; i <= 150; ++i) document.blocks.push_back(report::TextParagraph("line" + std::to_string(i) + "."));
    document.blocks.push_back(NumberedRows(120));
    // Paragraphs of about eight lines of words found nowhere else.
    for (int p = 1; p <= 30; ++p) {
        std::string words;
        for (int w = 1; w <= 100; ++w) words += "p" + std::to_string(p) + "w" + std::to_string(w) + " ";
        document.blocks.push_back(report::TextParagraph(words));
    }
    document.blocks.push_back(TwoLineRows("tie", 90));
    std::filesystem::create_directories(home.User());
    const auto pdf = home.User() / "once.pdf";
    ASSERT_GE(qtui::QtNoteOutput::WritePdf(document, host::PageFormat{}, pdf.string()), 8);
    std::string text;
    for (const std::string& page : PdfPages(pdf)) text += page;
    for (int i = 1; i <= 150; ++i) EXPECT_EQ(Count(text, "line" + std::to_string(i) + ".\n"), 1u) << i;
    for (int r = 1; r <= 120; ++r) EXPECT_EQ(Count(text, "row" + std::to_string(r) + "\n"), 1u) << r;
    std::istringstream words(RunCommand("pdftotext '" + pdf.string() + "' -"));
    std::map<std::string, int> seen;
    for (std::string word; words >> word;) ++seen[word];
    for (int p = 1; p <= 30; ++p) {
        for (int w = 1; w <= 100; ++w) EXPECT_EQ(seen["p" + std::to_string(p) + "w" + std::to_string(w)], 1) << p << " " << w;
    }
    for (int r = 1; r <= 90; ++r) EXPECT_EQ(seen["tiecombination" + std::to_string(r)], 1) << r;
}
