#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QAction>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "platform/core/Error.h"
#include "platform/core/tests/WriteLimit.h"
#include "platform/host/Application.h"
#include "platform/host/RunningHost.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/Codes.h"
#include "platform/host/notes/PrintEngine.h"
#include "platform/host/tests/HostHome.h"
#include "platform/qtui/ModelDrawing.h"
#include "platform/qtui/NoteFont.h"
#include "platform/qtui/NoteOutput.h"
#include "platform/qtui/NotePreviewWindow.h"
#include "platform/qtui/WindowPlacement.h"
#include "platform/report/Rtf.h"
#include "platform/core/NumberText.h"
#include "cmake/TestOutput.h"

namespace {

// The standard output of a command ("" when it cannot run).
std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
    return n;
}

// The wizard's side of the note variables, as small as the note below needs.
class BayVariables : public host::IKalvoVariableMngrExtension {
public:
    bool GetValue(const std::string& name, std::string& value) override {
        if (name == "QV_BAYCOUNT") value = " 3";
        else if (name == "QVX_ANYBRACKETS") value = "1";
        else if (name == "QVX_ANYCRANE") value = "0";
        else if (name == "QV_BUILDING") value = "Hangar";
        else return false;
        return true;
    }
    bool GetIndexedValue(const std::string& name, int32_t current, int32_t, std::string& value) override {
        if (name != "QV_BAYWIDTH") return false;
        value = std::to_string(10 + current) + " m";
        return true;
    }
};

class NoteOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = host::RunningHost::Start();
        opened = std::make_shared<std::vector<std::string>>();
        output = std::make_shared<qtui::QtNoteOutput>(
            qtui::QtNoteOutput::Desktop{false, [list = opened](const std::string& path) {
                list->push_back(path);
                return true;
            }});
        previous = host::InstallNoteOutput(output);
    }
    void TearDown() override {
        host::InstallNoteOutput(previous);
        host::RunningHost::Stop();
    }

    host::Structure Model() const { return app->Project().Structure(); }
    host::PrintEngine& Engine() { return *app->Project().PrintEngine(); }

    // A 6 m beam on a pinned support and a roller with 12 kN down at mid-span, calculated.
    void CalculatedBeam() {
        Model().Labels().Store(*Model().Labels().Create(host::LabelKind::Section, "IPE 300"));
        host::Label roller(host::LabelKind::Support, "Roller", host::SupportData{});
        roller.Support().UZ = 1;
        Model().Labels().Store(roller);
        host::StructureCache cache = Model().CreateCache();
        cache.AddBar(1, cache.AddNode(0, 0, 0), cache.AddNode(6, 0, 0), "IPE 300", "", 0.0);
        Model().Apply(cache);
        host::Selection first = Model().Selections().Create(host::SelectionKind::Nodes);
        first.ReadText("1");
        Model().Nodes().SetLabel(first, 0, "Pinned");
        host::Selection second = Model().Selections().Create(host::SelectionKind::Nodes);
        second.ReadText("2");
        Model().Nodes().SetLabel(second, 0, "Roller");
        host::LoadCase dead = Model().Cases().CreateSimpleCase(1, "Dead", host::CaseNature::Dead, 1);
        const host::LoadRecord load = dead.Record(dead.AddRecord(host::RecordKind::PointLoadOnBar));
        load.SetValue(2, -12e3);
        load.SetValue(6, 3.0);
        load.Objects().ReadText("1");
        app->Project().CalcEngine().GenerateModel();
        ASSERT_EQ(app->Project().CalcEngine().Calculate(), 1);
    }

    host::PrintableItem Fragment(const std::string& name, const std::string& body, bool newPage = false) {
        const auto path = home.User() / name;
        std::filesystem::create_directories(home.User());
        std::ofstream(path, std::ios::binary) << "{\\rtf1\\ansi " << body << "}";
        host::RichText text = app->CreateObject(40);
        text.Load(path.string());
        host::PrintableItem item = text.Item();
        item.SetNewPage(newPage);
        return item;
    }

    // Two fragments with variables, a repetition over the bays, conditions, the view and the
    // results table.
    void ComposeNote() {
        CalculatedBeam();
        Engine().PageSetup().Variables().AddExtension(std::make_shared<BayVariables>());
        Engine().PageSetup().Variables().SetVariable(8, "Hangar note");
        Engine().StartComposition();
        Engine().Append(Fragment("ac1_thipo.rtf", "\\pard\\outlinelevel0{\\b\\fs32 Building \\{\\{QV_BUILDING\\}\\}}\\par\\pard "
                                                  "\\{\\{#if QVX_ANYBRACKETS\\}\\}With brackets.\\{\\{/if\\}\\}"
                                                  "\\{\\{#if QVX_ANYCRANE\\}\\}With a crane.\\{\\{/if\\}\\}\\par"));
        // The fragment starts a page of its own: a break written in it.
        Engine().Append(Fragment("ac1_bays.rtf", "\\page \\{\\{#repeat QV_BAYCOUNT\\}\\}\\par "
                                                 "Bay of width \\{\\{QV_BAYWIDTH\\}\\}\\par \\{\\{/repeat\\}\\}\\par"));
        Engine().Append(app->Project().Views().Get(1).Item());
        host::ResultTable table = app->Project().CreateTable(11, 2);
        for (int32_t column : {801, 803, 805}) table.AddColumn(column);
        for (int32_t option : {11, 34, 35}) table.SetOption(option, -1);
        host::PrintableItem tableItem = table.Item();
        tableItem.SetNewPage(true);
        Engine().Append(tableItem);
        Engine().CloseComposition();
        Engine().UpdateComposition();
    }

    HostHome home;
    std::shared_ptr<host::Application> app;
    std::shared_ptr<std::vector<std::string>> opened;
    std::shared_ptr<qtui::QtNoteOutput> output;
    std::shared_ptr<host::NoteOutput> previous;
};

}  // namespace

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

TEST_F(NoteOutputTest, TheViewPictureShowsWhatTheViewsDisplayAttributesSwitchOn) {
    CalculatedBeam();
    using namespace host::DisplayAttribute;
    const auto plain = output->DrawView(app->Project(), 1, {});
    const auto numbered = output->DrawView(app->Project(), 1, {{NodeNumbers, true}, {BarNumbers, true}, {Supports, true}});
    const auto switchedOff = output->DrawView(app->Project(), 1, {{NodeNumbers, false}, {BarNumbers, false}, {Supports, false}});
    ASSERT_TRUE(plain && numbered && switchedOff);
    EXPECT_NE(plain->Png(), numbered->Png());
    EXPECT_EQ(plain->Png(), switchedOff->Png());

    // On paper: as wide as the page's text (A4 less 2 × 20 mm), the beam a line of 1 to 3 points
    // and its node numbers readable (5 to 12 points high).
    EXPECT_NEAR(numbered->widthPt, (210.0 - 40.0) / 25.4 * 72.0, 1.0);
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(numbered->Png().data()), int(numbered->Png().size()));
    ASSERT_FALSE(image.isNull());
    const double pointsPerPixel = numbered->widthPt / image.width();
    const auto inked = [&](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    int line = 0;
    // (across the bar between its end and its middle, where its labels stand)
    for (int y = 0; y < image.height(); ++y) line += inked(image.width() * 3 / 8, y) ? 1 : 0;
    EXPECT_GE(line * pointsPerPixel, 1.0);
    EXPECT_LE(line * pointsPerPixel, 3.0);
    // The node number "1" by the left end: where the picture with node numbers differs from the
    // plain one in its left half. A digit stands about 0.7 of its font's size high.
    const auto withNumbers = output->DrawView(app->Project(), 1, {{NodeNumbers, true}});
    ASSERT_TRUE(withNumbers);
    const QImage numbers = QImage::fromData(reinterpret_cast<const uchar*>(withNumbers->Png().data()), int(withNumbers->Png().size()));
    const QImage bare = QImage::fromData(reinterpret_cast<const uchar*>(plain->Png().data()), int(plain->Png().size()));
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < bare.height(); ++y) {
        for (int x = 0; x < bare.width() / 2; ++x) {
            if (numbers.pixel(x, y) == bare.pixel(x, y)) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(bottom, top);
    const double digitPt = (bottom - top + 1) * pointsPerPixel;
    EXPECT_GE(digitPt, 4.5);
    EXPECT_LE(digitPt, 9.0);
}

// Bars between the points given (x, y, z), each with a section and a member type; the first
// and last points of `supported` rest on pinned supports.
void BuildFrame(const host::Structure& model, const std::vector<std::array<double, 3>>& points,
                const std::vector<std::pair<int, int>>& bars, const std::vector<std::string>& memberTypes,
                const std::vector<int>& supported) {
    model.Labels().Store(*model.Labels().Create(host::LabelKind::Section, "IPE 300"));
    for (const std::string& type : std::set<std::string>(memberTypes.begin(), memberTypes.end())) {
        model.Labels().Store(*model.Labels().Create(host::LabelKind::MemberType, type));
    }
    host::StructureCache cache = model.CreateCache();
    std::vector<int32_t> nodes;
    for (const auto& p : points) nodes.push_back(cache.AddNode(p[0], p[1], p[2]));
    for (size_t b = 0; b < bars.size(); ++b) {
        cache.AddBar(int32_t(b + 1), nodes[size_t(bars[b].first)], nodes[size_t(bars[b].second)], "IPE 300", "", 0.0);
    }
    model.Apply(cache);
    for (size_t b = 0; b < bars.size(); ++b) {
        host::Selection bar = model.Selections().Create(host::SelectionKind::Bars);
        bar.ReadText(std::to_string(b + 1));
        model.Bars().SetLabel(bar, host::LabelKind::MemberType, memberTypes[b]);
    }
    host::Selection feet = model.Selections().Create(host::SelectionKind::Nodes);
    std::string list;
    for (int n : supported) list += std::to_string(nodes[size_t(n)]) + " ";
    feet.ReadText(list);
    model.Nodes().SetLabel(feet, 0, "Pinned");
}

// The note's picture, with supports, sections and member types shown as the wizards' notes show
// them, keeps every text whole inside it and clear of the support symbols: a beam of three spans
// whose member types are long (their labels ran under the next support) and a 3D frame whose
// labels reach the picture's right side (they were cut there). The picture's edge holds nothing
// but its background, whatever the font measures.
TEST_F(NoteOutputTest, TheViewPicturesTextsStayWholeInsideItAndClearOfTheSupports) {
    using namespace host::DisplayAttribute;
    const std::map<int32_t, bool> shown{{Supports, true}, {SectionNames, true}, {MemberTypes, true}};
    const struct {
        const char* name;
        int32_t type;
        std::function<void()> build;
        bool everyText;
    } models[] = {
        {"beam of three spans", host::ProjectType::PlaneFrame,
         [&] {
             BuildFrame(Model(), {{0, 0, 0}, {6, 0, 0}, {12, 0, 0}, {18, 0, 0}}, {{0, 1}, {1, 2}, {2, 3}},
                        {"Continuous beam, first span", "Continuous beam, middle span", "Continuous beam, last span"}, {0, 1, 2, 3});
         },
         true},
        {"3D portal frames", host::ProjectType::Frame3D,
         [&] {
             std::vector<std::array<double, 3>> points;
             std::vector<std::pair<int, int>> bars;
             std::vector<std::string> types;
             std::vector<int> feet;
             for (int frame = 0; frame < 3; ++frame) {
                 const int at = int(points.size());
                 const double y = 6.0 * frame;
                 for (const auto& p : std::vector<std::array<double, 3>>{{0, y, 0}, {0, y, 6}, {10, y, 8}, {20, y, 6}, {20, y, 0}}) {
                     points.push_back(p);
                 }
                 for (int i = 0; i < 4; ++i) bars.emplace_back(at + i, at + i + 1);
                 types.insert(types.end(), {"Column of a portal frame", "Rafter of a portal frame", "Rafter of a portal frame",
                                            "Column of the right wall, braced"});
                 feet.insert(feet.end(), {at, at + 4});
             }
             BuildFrame(Model(), points, bars, types, feet);
         },
         false},
    };
    for (const auto& m : models) {
        SCOPED_TRACE(m.name);
        app->Project().NewProject(m.type);
        m.build();
        const qtui::NoteViewPicture picture =
            qtui::DrawNoteView(Model(), m.type == host::ProjectType::PlaneFrame ? 1 : 3, shown, host::ApplicationPreferences::kEnglish);
        const qtui::DrawnElements& drawn = picture.drawn;
        ASSERT_FALSE(drawn.textBoxes.empty());
        ASSERT_FALSE(drawn.supportBoxes.empty());
        if (m.everyText) {
            EXPECT_EQ(drawn.omittedTexts, 0);
        }
        for (const qtui::DrawnElements::Text& drawnText : drawn.textBoxes) {
            const QRectF& text = drawnText.box;
            EXPECT_TRUE(picture.window.contains(text)) << drawnText.text;
            for (const QRectF& support : drawn.supportBoxes) {
                EXPECT_FALSE(text.intersects(support)) << "a text at " << text.left() << ", " << text.top() << " over the support at "
                                                       << support.left() << ", " << support.top();
            }
        }
        const QImage& image = picture.image;
        constexpr int kEdge = 3;
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool edge = x < kEdge || y < kEdge || x >= image.width() - kEdge || y >= image.height() - kEdge;
                if (edge && image.pixel(x, y) != qtui::kModelBackground) ++inked;
            }
        }
        EXPECT_EQ(inked, 0) << "pixels drawn at the picture's edge, where a text would be cut";
        image.save(QString::fromStdString(TestOutputFolder("note-pictures") + "/" + m.name + ".png"));
    }
}

// The supports every structure is given bear the interface's names; a French note's picture names
// them in French, as the note's text does, and a support the user named keeps its name.
TEST_F(NoteOutputTest, TheViewPictureNamesTheGivenSupportsInTheNotesLanguage) {
    BuildFrame(Model(), {{0, 0, 0}, {6, 0, 0}}, {{0, 1}}, {"Beam"}, {0});
    host::Label own(host::LabelKind::Support, "Wall anchor", host::SupportData{});
    own.Support().UZ = 1;
    Model().Labels().Store(own);
    host::Selection end = Model().Selections().Create(host::SelectionKind::Nodes);
    end.ReadText("2");
    Model().Nodes().SetLabel(end, 0, "Wall anchor");
    using namespace host::DisplayAttribute;
    const auto supportNames = [&](int32_t language) {
        std::set<std::string> names;
        for (const auto& t : qtui::DrawNoteView(Model(), 1, {{Supports, true}}, language).drawn.textBoxes) names.insert(t.text);
        return names;
    };
    EXPECT_EQ(supportNames(host::ApplicationPreferences::kFrench), (std::set<std::string>{"Articulé", "Wall anchor"}));
    EXPECT_EQ(supportNames(host::ApplicationPreferences::kEnglish), (std::set<std::string>{"Pinned", "Wall anchor"}));
}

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

namespace {

// The text of each page of a PDF, blanks removed.
std::vector<std::string> PdfPages(const std::filesystem::path& pdf) {
    std::vector<std::string> pages;
    std::istringstream split(RunCommand("pdftotext '" + pdf.string() + "' -"));
    for (std::string page; std::getline(split, page, '\f');) {
        std::erase(page, ' ');
        pages.push_back(page);
    }
    if (!pages.empty() && pages.back().find_first_not_of("\n") == std::string::npos) pages.pop_back();
    return pages;
}

report::Table NumberedRows(int rows) {
    report::Table table;
    table.header = true;
    table.rows.push_back({report::TextParagraph("Row"), report::TextParagraph("Value")});
    for (int r = 1; r <= rows; ++r) {
        table.rows.push_back({report::TextParagraph("row" + std::to_string(r)), report::TextParagraph("1.00", report::Align::Right)});
    }
    return table;
}

}  // namespace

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

// Rows of two lines (a member's case over its combination), as the design tables have them.
report::Table TwoLineRows(const std::string& name, int rows) {
    report::Table table;
    table.header = true;
    table.rows.push_back({report::TextParagraph("Member"), report::TextParagraph("Case")});
    for (int r = 1; r <= rows; ++r) {
        const std::string n = std::to_string(r);
        table.rows.push_back({report::TextParagraph(name + n), report::TextParagraph("case" + n + "\u2028" + name + "combination" + n)});
    }
    return table;
}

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
