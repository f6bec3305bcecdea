/*
 * Runs each test against a freshly started host whose note output is swapped for one that records
 * the files it is asked to open. ComposeNote calculates a small beam, registers the note
 * variables, then appends two RTF fragments, a view and a reaction table between StartComposition
 * and CloseComposition. Tests then export, print or preview through Engine() and read the result
 * back with the free functions, which run command-line tools or load whole files. The table
 * builders are independent of the host and give row texts that can be counted in the PDF's text.
 */
#pragma once

// The note's Qt output installed in a running host of its own, a composed note to print, and the
// small readers the note tests share (PDF pages through pdftotext).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/Application.h"
#include "platform/host/RunningHost.h"
#include "platform/host/model/Codes.h"
#include "platform/host/notes/PrintEngine.h"
#include "platform/host/tests/HostHome.h"
#include "platform/qtui/NoteOutput.h"

// The standard output of a command ("" when it cannot run).
inline std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // Appending by byte count keeps zero bytes and the form feeds that PdfPages splits on.
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// Binary mode keeps the bytes as they are on disk, so two reads can be compared for equality; a
// file that does not open gives "".
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Matches do not overlap: "aa" is found twice in "aaaa". `what` must not be empty, or the search
// would never move forward.
inline size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
    return n;
}

// The wizard's side of the note variables, as small as the note below needs.
class BayVariables : public host::IKalvoVariableMngrExtension {
public:
    // An unknown name answers false and leaves `value` untouched.
    bool GetValue(const std::string& name, std::string& value) override {
        // The blank before the 3 is part of the value, so the repetition has to read its count
        // past it.
        if (name == "QV_BAYCOUNT") value = " 3";
        else if (name == "QVX_ANYBRACKETS") value = "1";
        else if (name == "QVX_ANYCRANE") value = "0";
        else if (name == "QV_BUILDING") value = "Hangar";
        else return false;
        return true;
    }
    bool GetIndexedValue(const std::string& name, int32_t current, int32_t, std::string& value) override {
        if (name != "QV_BAYWIDTH") return false;
        // The tests look for "13 m" among three bays, so `current` counts from 1: the widths are
        // 11, 12 and 13 m.
        value = std::to_string(10 + current) + " m";
        return true;
    }
};

// The text of each page of a PDF, blanks removed.
inline std::vector<std::string> PdfPages(const std::filesystem::path& pdf) {
    std::vector<std::string> pages;
    std::istringstream split(RunCommand("pdftotext '" + pdf.string() + "' -"));
    for (std::string page; std::getline(split, page, '\f');) {
        std::erase(page, ' ');
        // A page without text keeps its place here, so an index plus one is the page's number.
        pages.push_back(page);
    }
    // Only the last piece is dropped, when it is empty or holds nothing but line ends.
    if (!pages.empty() && pages.back().find_first_not_of("\n") == std::string::npos) pages.pop_back();
    return pages;
}

// The header says "Row" and the body "row1", "row2" and so on, so a case-sensitive count of "row"
// finds body rows only. The header comes on top of `rows`: 3 gives four table rows.
inline report::Table NumberedRows(int rows) {
    report::Table table;
    table.header = true;
    table.rows.push_back({report::TextParagraph("Row"), report::TextParagraph("Value")});
    for (int r = 1; r <= rows; ++r) {
        table.rows.push_back({report::TextParagraph("row" + std::to_string(r)), report::TextParagraph("1.00", report::Align::Right)});
    }
    return table;
}

// Rows of two lines (a member's case over its combination), as the design tables have them.
inline report::Table TwoLineRows(const std::string& name, int rows) {
    report::Table table;
    table.header = true;
    table.rows.push_back({report::TextParagraph("Member"), report::TextParagraph("Case")});
    for (int r = 1; r <= rows; ++r) {
        const std::string n = std::to_string(r);
        // U+2028 is a line separator: it breaks the line inside one paragraph, so the cell stays a
        // single block. Row 7 of "tie" reads "case7" over "tiecombination7".
        table.rows.push_back({report::TextParagraph(name + n), report::TextParagraph("case" + n + "\u2028" + name + "combination" + n)});
    }
    return table;
}

class NoteOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = host::RunningHost::Start();
        opened = std::make_shared<std::vector<std::string>>();
        // The callback holds its own share of the list, so the list lives as long as the output,
        // whatever becomes of the fixture's pointer.
        output = std::make_shared<qtui::QtNoteOutput>(
            qtui::QtNoteOutput::Desktop{false, [list = opened](const std::string& path) {
                list->push_back(path);
                return true;
            }});
        previous = host::InstallNoteOutput(output);
    }
    void TearDown() override {
        // The earlier output goes back before the host stops, so the next test does not inherit
        // this one's.
        host::InstallNoteOutput(previous);
        host::RunningHost::Stop();
    }

    host::Structure Model() const { return app->Project().Structure(); }
    host::PrintEngine& Engine() { return *app->Project().PrintEngine(); }

    // A 6 m beam on a pinned support and a roller with 12 kN down at mid-span, calculated.
    void CalculatedBeam() {
        // The section is stored under the name that AddBar gives below.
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
        // 12 kN at 3 m of the 6 m span puts 6 kN on each support, the "6.00" that the tests look
        // for in the exports.
        load.SetValue(2, -12e3);
        load.SetValue(6, 3.0);
        load.Objects().ReadText("1");
        app->Project().CalcEngine().GenerateModel();
        // A failed ASSERT leaves this function only; the caller goes on.
        ASSERT_EQ(app->Project().CalcEngine().Calculate(), 1);
    }

    // Wraps `body` in an RTF group, writes it under the user folder and loads it back as a
    // printable item. Braces meant as text must come escaped in `body`, and a name used twice
    // overwrites the earlier file.
    host::PrintableItem Fragment(const std::string& name, const std::string& body, bool newPage = false) {
        const auto path = home.User() / name;
        std::filesystem::create_directories(home.User());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before Load reads it.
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
        // This text is the base name of the exported files, as in "Hangar note.html", and stands
        // on every printed page.
        Engine().PageSetup().Variables().SetVariable(8, "Hangar note");
        Engine().StartComposition();
        // Outline level 0 comes out as an h1 in the HTML. With the values of BayVariables the
        // brackets sentence stays and the crane sentence goes.
        Engine().Append(Fragment("ac1_thipo.rtf", "\\pard\\outlinelevel0{\\b\\fs32 Building \\{\\{QV_BUILDING\\}\\}}\\par\\pard "
                                                  "\\{\\{#if QVX_ANYBRACKETS\\}\\}With brackets.\\{\\{/if\\}\\}"
                                                  "\\{\\{#if QVX_ANYCRANE\\}\\}With a crane.\\{\\{/if\\}\\}\\par"));
        // The fragment starts a page of its own: a break written in it.
        Engine().Append(Fragment("ac1_bays.rtf", "\\page \\{\\{#repeat QV_BAYCOUNT\\}\\}\\par "
                                                 "Bay of width \\{\\{QV_BAYWIDTH\\}\\}\\par \\{\\{/repeat\\}\\}\\par"));
        Engine().Append(app->Project().Views().Get(1).Item());
        host::ResultTable table = app->Project().CreateTable(host::ResultTableKind::SupportReactions, 2);
        // The column order is the order of the cells: node 1 reads 0.00, 6.00, 0.00.
        for (int32_t column : {host::ResultColumn::ReactionFX, host::ResultColumn::ReactionFZ, host::ResultColumn::ReactionMY}) table.AddColumn(column);
        for (int32_t option : {host::ResultTableOption::Extremes, host::ResultTableOption::CaseNames, host::ResultTableOption::Units}) table.SetOption(option, -1);
        host::PrintableItem tableItem = table.Item();
        tableItem.SetNewPage(true);
        Engine().Append(tableItem);
        Engine().CloseComposition();
        Engine().UpdateComposition();
    }

    // Declared first, so it is destroyed after the other members.
    HostHome home;
    std::shared_ptr<host::Application> app;
    std::shared_ptr<std::vector<std::string>> opened;
    std::shared_ptr<qtui::QtNoteOutput> output;
    std::shared_ptr<host::NoteOutput> previous;
};
