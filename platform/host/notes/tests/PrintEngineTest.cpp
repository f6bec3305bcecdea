/*
 * Exercises the print engine through a project: a composition session collects items, closing it
 * stores them as the note, and laying out, printing, previewing or exporting then turns the stored
 * note into a document. A recording output takes the place of the installed one, so the tests can
 * read what was printed, previewed or opened. Most layouts are compared as a list of short texts,
 * one for each block. The fragments are small files written into the test's own user folder, and
 * an extension that counts its questions shows when variables are asked for.
 */
#include "platform/host/tests/HostFixture.h"

#include "platform/host/model/Codes.h"
#include "platform/host/notes/NoteOutput.h"
#include "platform/host/notes/PrintEngine.h"

#include "platform/core/Error.h"
#include "platform/core/tests/WriteLimit.h"
#include "platform/report/Rtf.h"
#include "platform/core/NumberText.h"

#include <filesystem>
#include <fstream>
#include <functional>

using host::NoteItemKind;

namespace {

// Answers "QV_" names from a map and counts its questions; "BOOM" raises.
class MapExtension : public host::IKalvoVariableMngrExtension {
public:
    explicit MapExtension(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    bool GetValue(const std::string& name, std::string& value) override {
        // Counted before the lookup and before the throw, so a question that fails or finds
        // nothing counts as well. Indexed questions are not counted.
        ++questions;
        if (name == "BOOM") throw core::HostError("the dialog is gone");
        const auto found = values_.find(name);
        if (found == values_.end()) return false;
        value = found->second;
        return true;
    }
    // Answers from the current index alone, so index 3 gives "bay 3"; the last index is ignored.
    bool GetIndexedValue(const std::string& name, int32_t current, int32_t, std::string& value) override {
        if (name != "QV_BAYNAME") return false;
        value = "bay " + std::to_string(current);
        return true;
    }
    std::map<std::string, std::string> values_;
    int questions = 0;
};

// A rich-text file around a body in which "[[" and "]]" stand for the markup's braces, escaped as
// rich text escapes them.
std::string Rtf(std::string body) {
    // The first pair spells out its type so that the list's element type can be deduced; the
    // second pair then takes the same type.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"[[", "\\{\\{"}, {"]]", "\\}\\}"}}) {
        // The search goes on behind the inserted text. Each two-character mark becomes four
        // characters, so "[[X]]" grows from five characters to nine, and stepping by the old
        // length would land inside the replacement.
        for (size_t at = 0; (at = body.find(from, at)) != std::string::npos; at += to.size()) body.replace(at, from.size(), to);
    }
    return "{\\rtf1\\ansi " + body + "}";
}

// Gives one entry for each block in document order, with a marker in place of anything that is not
// a paragraph. A test can thus check the order and number of blocks as well as their words.
std::vector<std::string> Texts(const report::Document& document) {
    std::vector<std::string> texts;
    for (const report::Block& block : document.blocks) {
        if (const auto* paragraph = std::get_if<report::Paragraph>(&block)) texts.push_back(paragraph->Text());
        else if (std::holds_alternative<report::PageBreak>(block)) texts.push_back("<page>");
        else if (std::holds_alternative<report::Picture>(block)) texts.push_back("<picture>");
        else texts.push_back("<table>");
    }
    return texts;
}

}  // namespace

// Sets up a host with a recording note output for each test and offers short ways to the engine
// and to rich-text items.
class PrintEngineTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        output = std::make_shared<host::RecordingNoteOutput>();
        // The output that was installed before is kept, because TearDown has to put it back;
        // otherwise later tests would write into this test's recording.
        previous = host::InstallNoteOutput(output);
    }
    void TearDown() override {
        // Restored before the base class takes the host down, the reverse of the order in SetUp.
        host::InstallNoteOutput(previous);
        HostTest::TearDown();
    }

    host::PrintEngine& Engine() { return *app->Project().PrintEngine(); }

    std::string WriteFragment(const std::string& name, const std::string& rtf) {
        const auto path = home.User() / name;
        // An ofstream does not create folders, so without this the write would fail silently when
        // the user folder is not there yet.
        std::filesystem::create_directories(home.User());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before its path is returned and loaded.
        std::ofstream(path, std::ios::binary) << rtf;
        return path.string();
    }

    // Writes the body as a file, loads it and returns the item, ready to append. Using a name
    // again overwrites the earlier file, which does not change items already made from it.
    host::PrintableItem Fragment(const std::string& name, const std::string& body, bool newPage = false) {
        host::RichText text = app->CreateObject(40);
        text.Load(WriteFragment(name, Rtf(body)));
        host::PrintableItem item = text.Item();
        item.SetNewPage(newPage);
        return item;
    }

    std::shared_ptr<host::RecordingNoteOutput> output;
    std::shared_ptr<host::NoteOutput> previous;
};

// Follows the two ways to end a session: CloseComposition makes the collected items the note,
// while UpdateComposition drops them and leaves the stored note as it was.
TEST_F(PrintEngineTest, ASessionReplacesTheNoteOnCloseAndUpdateEndsItWithoutCommitting) {
    host::PrintEngine& engine = Engine();
    EXPECT_THROW(engine.Append(Fragment("a.rtf", "A\\par")), core::HostError);  // no session

    engine.StartComposition();
    engine.Append(Fragment("a.rtf", "A\\par"));
    engine.Append(app->Project().Views().Get(1).Item());
    engine.AppendTemplate("Support reactions");
    host::ResultTable table = app->Project().CreateTable(host::ResultTableKind::SupportReactions, 2);
    table.AddColumn(host::ResultColumn::ReactionFX);
    table.SetOption(host::ResultTableOption::Extremes, -1);
    engine.Append(table.Item());
    EXPECT_EQ(engine.ItemCount(), 4);
    engine.CloseComposition();
    // With no session open, an update leaves the four stored items untouched.
    engine.UpdateComposition();

    // Items are numbered from 1, so Item(4) is the last one and Item(5) throws. The assertion
    // stops the test here if the count is wrong, before the items are read.
    ASSERT_EQ(engine.ItemCount(), 4);
    EXPECT_EQ(engine.Item(1).kind, NoteItemKind::RichText);
    EXPECT_EQ(engine.Item(1).name, (home.User() / "a.rtf").string());
    EXPECT_EQ(engine.Item(2).kind, NoteItemKind::ViewPicture);
    EXPECT_EQ(engine.Item(3).kind, NoteItemKind::HostTemplate);
    EXPECT_EQ(engine.Item(3).name, "Support reactions");
    EXPECT_EQ(engine.Item(4).columns, std::vector<int32_t>{host::ResultColumn::ReactionFX});
    EXPECT_THROW(engine.Item(5), core::HostError);

    engine.StartComposition();
    engine.Append(Fragment("b.rtf", "B\\par"));
    // While a session is open the count is that of the session, here 1, although the stored note
    // still has four items.
    EXPECT_EQ(engine.ItemCount(), 1);  // the session's
    engine.UpdateComposition();
    EXPECT_FALSE(engine.IsComposing());
    EXPECT_EQ(engine.ItemCount(), 4);  // the stored note stays

    EXPECT_THROW(app->Project().CreateTable(12, 2), core::HostError);
    EXPECT_THROW(table.AddColumn(807), core::HostError);
    EXPECT_THROW(app->CreateObject(41), core::HostError);
}

// Separates two moments: the text of a fragment is fixed when it is loaded, whereas the values of
// its variables are fetched at each layout.
TEST_F(PrintEngineTest, RichTextIsTakenWhenLoadedAndVariablesWhenLaidOut) {
    host::PrintEngine& engine = Engine();
    // The extension's own TITLE must not show up in the note, since the host answers that name
    // first from numbered variable 8.
    auto extension = std::make_shared<MapExtension>(std::map<std::string, std::string>{{"QV_X", "first"}, {"TITLE", "not asked"}});
    engine.PageSetup().Variables().AddExtension(extension);
    engine.PageSetup().Variables().AddExtension(extension);
    EXPECT_EQ(engine.PageSetup().Variables().ExtensionCount(), 1u);
    engine.PageSetup().Variables().SetVariable(8, "Hall");

    engine.StartComposition();
    engine.Append(Fragment("f.rtf", "[[TITLE]] [[QV_X]] [[BOOM]] [[QV_NONE]]\\par"));
    engine.Append(Fragment("g.rtf", "second\\par", true));
    engine.CloseComposition();
    EXPECT_EQ(extension->questions, 0);  // nothing asked while composing

    // Both the file and the extension's value change after the composition is closed. Only the
    // second change may show in the layout: the old body stays, with "later" in place of "first".
    WriteFragment("f.rtf", Rtf("changed\\par"));
    extension->values_["QV_X"] = "later";
    // BOOM throws and QV_NONE finds nothing, and both leave their bare name in the text. Neither
    // is listed as a problem. The page break comes from the second fragment's new-page flag.
    EXPECT_EQ(Texts(engine.Layout()), (std::vector<std::string>{"Hall later BOOM QV_NONE", "<page>", "second"}));
    EXPECT_TRUE(engine.Problems().empty());

    // Once per output: closing the composition asks nothing without an open preview, so that the
    // counters among the variables (block letters) move on once for a printed note.
    const int asked = extension->questions;
    // An empty session ended by an update, with no preview open, must not ask for a single
    // variable.
    engine.StartComposition();
    engine.UpdateComposition();
    EXPECT_EQ(extension->questions, asked);
    engine.Print();
    const int perOutput = extension->questions - asked;
    // Guards the last check, which would hold trivially if an output asked nothing at all.
    EXPECT_GT(perOutput, 0);
    engine.PrintPreview();
    engine.UpdateComposition();  // the open preview shows the note anew
    // Three outputs have been made since the count was taken: the print, the preview and the
    // preview shown again by the update. If one output asks n questions, the total must have grown
    // by exactly 3n.
    EXPECT_EQ(extension->questions, asked + 3 * perOutput);
}

// Five of the six parts fail, each for a different reason. Each must leave one line in its own
// place, so the indices below match the order of appending, and the sixth part must still come out
// whole.
TEST_F(PrintEngineTest, APartThatCannotBeMadeLeavesALineAndTheNoteIsMade) {
    host::PrintEngine& engine = Engine();
    host::RichText missing = app->CreateObject(40);
    // Load reports the failure by returning false, yet its item can still be appended; the failure
    // then shows up as a line in the note.
    EXPECT_FALSE(missing.Load((home.User() / "missing.rtf").string()));
    engine.StartComposition();
    engine.Append(missing.Item());
    engine.Append(Fragment("bad.rtf", "{unbalanced"));
    engine.Append(Fragment("open.rtf", "[[#if X]] never closed\\par"));
    engine.Append(app->Project().Views().Get(1).Item());  // the recording output draws no picture
    engine.AppendTemplate("No such template");
    engine.Append(Fragment("good.rtf", "still here\\par"));
    engine.CloseComposition();

    const auto texts = Texts(engine.Layout());
    // The texts are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_NE(texts[0].find("missing.rtf cannot be read"), std::string::npos);
    EXPECT_NE(texts[1].find("bad.rtf cannot be shown"), std::string::npos);
    EXPECT_NE(texts[2].find("open.rtf"), std::string::npos);
    // The message for an unclosed condition gives the place within the fragment, not only its
    // file.
    EXPECT_NE(texts[2].find("line 1"), std::string::npos);
    EXPECT_NE(texts[3].find("view cannot be drawn"), std::string::npos);
    EXPECT_NE(texts[4].find("No such template"), std::string::npos);
    EXPECT_EQ(texts[5], "still here");
    // One problem for each failed part and none for the good one.
    EXPECT_EQ(engine.Problems().size(), 5u);
}

// The note is composed once and laid out under several languages, which shows that the template's
// file is chosen at layout and not when it is appended.
TEST_F(PrintEngineTest, HostTemplatesFollowTheNoteLanguage) {
    host::PrintEngine& engine = Engine();
    ASSERT_EQ(engine.TemplateCount(), 3);
    EXPECT_EQ(engine.TemplateName(1), "Support reactions");
    EXPECT_THROW(engine.TemplateName(4), core::HostError);

    engine.StartComposition();
    engine.AppendTemplate("Support reactions");
    engine.CloseComposition();
    const struct {
        int32_t language;
        const char* heading;
    } cases[] = {{33, "Réactions aux appuis"}, {44, "Support reactions"}};
    for (const auto& c : cases) {
        app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, c.language);
        const auto texts = Texts(engine.Layout());
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], c.heading);
    }
    // No template file can be read for language 48. The note then holds a line naming the file,
    // with the number padded to three digits, instead of falling back to another language.
    app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, 48);
    EXPECT_NE(Texts(engine.Layout())[0].find("kv_reactions_048.rtf cannot be read"), std::string::npos);
}

// A list shows a template's title in the interface language; the name, which stored files keep,
// and every title find the template.
TEST_F(PrintEngineTest, HostTemplatesAreListedByTheirTitleAndFoundByAnyOfTheirNames) {
    host::PrintEngine& engine = Engine();
    // The templates are fetched once, before the language changes, so the titles must be worked
    // out at each call of TemplateTitle and not stored with the list.
    const std::vector<host::NoteTemplate> templates = engine.Templates();
    ASSERT_EQ(templates.size(), 3u);
    const struct {
        int32_t language;
        std::vector<std::string> titles;
    } cases[] = {{33, {"Réactions aux appuis", "Déplacements des nœuds", "Efforts internes des barres"}},
                 {1036, {"Réactions aux appuis", "Déplacements des nœuds", "Efforts internes des barres"}},
                 {44, {"Support reactions", "Nodal displacements", "Bar internal forces"}}};
    for (const auto& c : cases) {
        app->Preferences().SetLanguage(host::ApplicationPreferences::kInterfaceLanguage, c.language);
        for (size_t i = 0; i < templates.size(); ++i) EXPECT_EQ(engine.TemplateTitle(templates[i]), c.titles[i]) << c.language;
    }
    EXPECT_EQ(engine.TemplateName(1), "Support reactions");

    app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, 44);
    // The interface language is 44 by now, so the French title finds the template although no list
    // would show it at this point. Both names lead to the same heading, because the note language
    // decides the text.
    for (const char* name : {"Support reactions", "Réactions aux appuis"}) {
        engine.StartComposition();
        engine.AppendTemplate(name);
        engine.CloseComposition();
        EXPECT_EQ(Texts(engine.Layout()).at(0), "Support reactions") << name;
    }
}

// Saves a project with one item of each kind and changed page settings, empties it, opens it again
// and expects the same items and the same layout.
TEST_F(PrintEngineTest, TheModelFileKeepsTheNoteAndStartUpdateLaysItOutAgain) {
    AddBeam(2);
    host::PrintEngine& engine = Engine();
    engine.PageSetup().SetFirstPageNumber(5);
    engine.PageSetup().SetHeaderOption(host::PageSetup::kTitleLine, 0);
    engine.PageSetup().Variables().SetVariable(7, "1 rue Haute Lyon");
    engine.PageSetup().Variables().SetVariable(8, "Hall");
    auto extension = std::make_shared<MapExtension>(std::map<std::string, std::string>{{"QV_X", "x"}});
    engine.PageSetup().Variables().AddExtension(extension);
    // Changes the view from its default before its item is taken, so that the comparison of items
    // also covers the view's settings.
    app->Project().Views().Get(1).SetParamsDisplay(4, true);
    engine.StartComposition();
    engine.Append(Fragment("f.rtf", "{\\b [[TITLE]]} [[ADDRESS]] [[QV_X]]\\par"));
    engine.Append(app->Project().Views().Get(1).Item());
    host::ResultTable table = app->Project().CreateTable(host::ResultTableKind::SupportReactions, 2);
    table.AddColumn(host::ResultColumn::ReactionFX);
    table.AddColumn(host::ResultColumn::ReactionFZ);
    table.SetOption(host::ResultTableOption::CaseNames, -1);
    host::PrintableItem tableItem = table.Item();
    tableItem.SetNewPage(true);
    engine.Append(tableItem);
    engine.AppendTemplate("Bar internal forces");
    engine.CloseComposition();
    const auto items = engine.Items();
    // Laid out before saving and compared as a whole at the end. Title, address and extension
    // value are part of the text, so the comparison also fails if one of the numbered variables is
    // not restored.
    const report::Document before = engine.Layout();
    const std::string path = (home.User() / "hall.ktd").string();
    app->Project().SaveAs(path);
    // Without this the reopened note could read the fragment from the user folder, and the test
    // would pass even if the model file held no copy.
    std::filesystem::remove(home.User() / "f.rtf");  // the note keeps its own copy

    app->Project().NewProject(1);
    // The engine reference taken at the start is used on across NewProject and Open; the engine's
    // content changes, not the engine object.
    EXPECT_EQ(engine.ItemCount(), 0);
    EXPECT_EQ(engine.PageSetup().FirstPageNumber(), 1);
    EXPECT_EQ(engine.PageSetup().Variables().Variable(8), "");
    EXPECT_EQ(engine.PageSetup().Variables().ExtensionCount(), 1u);  // the extensions stay

    app->Project().Open(path);
    EXPECT_EQ(engine.Items(), items);
    EXPECT_EQ(engine.PageSetup().FirstPageNumber(), 5);
    EXPECT_EQ(engine.PageSetup().HeaderOption(host::PageSetup::kTitleLine), 0);
    // An empty session ended by an update must not clear the note that was just read from the
    // file.
    engine.StartComposition();
    engine.UpdateComposition();
    EXPECT_EQ(engine.Items(), items);
    EXPECT_EQ(engine.Layout(), before);
}

// Takes one note through printing, preview, export and saving, and checks what reaches the
// recording output and what lands in files.
TEST_F(PrintEngineTest, OutputsReachTheOutputAndTheFiles) {
    host::PrintEngine& engine = Engine();
    engine.PageSetup().Variables().SetVariable(8, "Hall");
    engine.PageSetup().Variables().SetVariable(7, "Lyon");
    engine.StartComposition();
    engine.Append(Fragment("f.rtf", "Body [[TITLE]]\\par"));
    engine.CloseComposition();

    EXPECT_FALSE(engine.PageSetup().Variables().IsKnown("REPORT_PAGE_COUNT"));
    // The recording output reports this many pages for the next print, which is where the expected
    // "12" comes from. Until then the variable is unknown, as checked just above.
    output->pageCount = 12;
    engine.Print();
    ASSERT_EQ(output->printed.size(), 1u);
    // The format's text joins title and address as "Hall - Lyon".
    EXPECT_EQ(output->printed[0].format, (host::PageFormat{1, "Hall - Lyon"}));
    // A project without a model file: the file takes the project's name, the note's title.
    EXPECT_EQ(output->printed[0].pdfPath, (home.User() / "reports" / "Hall.pdf").string());
    EXPECT_EQ(engine.PrintedFile(), output->printed[0].pdfPath);
    // The lower-case name also shows that host variables are found in any case.
    EXPECT_EQ(engine.PageSetup().Variables().Value("report_page_count"), "12");

    EXPECT_FALSE(engine.IsPreviewOpen());
    engine.PrintPreview();
    EXPECT_TRUE(engine.IsPreviewOpen());
    engine.StartComposition();
    engine.UpdateComposition();  // an open preview shows the note anew
    // One preview comes from PrintPreview and the second from the update while it was open.
    EXPECT_EQ(output->previews.size(), 2u);
    engine.ClosePreview();
    EXPECT_FALSE(engine.IsPreviewOpen());

    const auto reports = home.User() / "reports";
    engine.Export(1);
    EXPECT_NE(ReadAll(reports / "Hall.html").find("<p>Body Hall</p>"), std::string::npos);
    engine.Export(2);
    // The file is read back and compared with a fresh layout, so writing and reading rich text
    // must lose nothing of this note.
    EXPECT_EQ(report::ReadRtf(ReadAll(reports / "Hall.rtf")), engine.Layout());
    engine.Export(3);
    // The third format goes to the output to be made, while HTML and rich text are found on disk
    // as files. All three are then opened, in the order of export.
    EXPECT_EQ(output->odfFiles, std::vector<std::string>{(reports / "Hall.odt").string()});
    EXPECT_EQ(output->opened, (std::vector<std::string>{(reports / "Hall.html").string(), (reports / "Hall.rtf").string(),
                                                        (reports / "Hall.odt").string()}));
    EXPECT_THROW(engine.Export(4), core::HostError);

    const auto saved = home.User() / "files" / "saved.rtf";
    std::filesystem::create_directories(saved.parent_path());
    EXPECT_TRUE(engine.SaveToFile(saved.string(), 2));
    EXPECT_EQ(report::ReadRtf(ReadAll(saved)), engine.Layout());
    // SaveToFile answers false for a format it does not save and for a folder that does not exist,
    // where Export throws for an unknown format.
    EXPECT_FALSE(engine.SaveToFile(saved.string(), 1));
    EXPECT_FALSE(engine.SaveToFile((home.User() / "no folder" / "x.rtf").string(), 2));
}

// Every file the host writes for the user: a write that the disk cuts short half-way (a full disk)
// fails and leaves the file that was there whole, with no temporary file beside it.
TEST_F(PrintEngineTest, AWriteCutShortLeavesEachKindOfFileWhole) {
    host::PrintEngine& engine = Engine();
    engine.StartComposition();
    engine.Append(Fragment("f.rtf", "A note long enough to be cut short half-way through its file\\par"));
    engine.CloseComposition();
    const auto reports = home.User() / "reports";
    const auto files = home.User() / "files";
    std::filesystem::create_directories(files);
    const struct {
        const char* kind;
        std::filesystem::path file;
        std::function<void()> save;
    } kinds[] = {
        {"note saved as rich text", files / "note.rtf",
         [&] {
             // SaveToFile reports failure by its result, so the lambda turns false into an
             // exception; the loop can then expect a throw from each kind alike.
             if (!engine.SaveToFile((files / "note.rtf").string(), 2)) throw core::IoError("not saved");
         }},
        {"note exported as HTML", reports / "note.html", [&] { engine.Export(1); }},
        {"note exported as rich text", reports / "note.rtf", [&] { engine.Export(2); }},
        {"host preferences", home.User() / "host-preferences.xml", [&] { app->Preferences().Save(); }},
        // Last: a saved project names the exported notes after its file.
        {"model file", files / "hall.ktd", [&] { app->Project().SaveAs((files / "hall.ktd").string()); }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // The first save runs without a limit and provides the content that the failing second
        // save must leave in place.
        k.save();
        const std::string before = ReadAll(k.file);
        // Makes sure there is something to cut: half of an almost empty file would be hardly any
        // limit.
        ASSERT_GT(before.size(), 10u);
        {
            // The limit is half the size of the good file, so for 400 bytes writing fails beyond
            // 200. The inner block ends the limit's life before the files are read and checked.
            const WritesFailBeyond full(before.size() / 2);
            EXPECT_THROW(k.save(), core::Error);
        }
        EXPECT_EQ(ReadAll(k.file), before);
        for (const auto& entry : std::filesystem::directory_iterator(k.file.parent_path())) {
            EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
        }
    }
}

// The printed file is named after the project: its model file, else its title made a file name,
// else "note".
TEST_F(PrintEngineTest, ThePrintedFileTakesTheProjectsName) {
    host::PrintEngine& engine = Engine();
    engine.StartComposition();
    engine.Append(Fragment("f.rtf", "Body\\par"));
    engine.CloseComposition();
    const auto reports = home.User() / "reports";
    const struct {
        const char* title;
        // Outer blanks are dropped and the slash, which would name a folder, becomes an
        // underscore. A title that is blank or ".." gives no usable file name and falls back to
        // "note"; accented letters stay.
        const char* file;
    } cases[] = {{"  Hall A/B  ", "Hall A_B.pdf"}, {" ", "note.pdf"}, {"..", "note.pdf"}, {"Entrepôt 3", "Entrepôt 3.pdf"}};
    for (const auto& c : cases) {
        engine.PageSetup().Variables().SetVariable(host::VariableManager::kTitle, c.title);
        engine.Print();
        EXPECT_EQ(engine.PrintedFile(), (reports / c.file).string()) << c.title;
    }
    const auto model = home.User() / "files" / "Beam 1.ktd";
    std::filesystem::create_directories(model.parent_path());
    app->Project().SaveAs(model.string());
    engine.Print();
    // The title is still "Entrepôt 3" from the last case, so this shows that the model file's name
    // goes before it.
    EXPECT_EQ(engine.PrintedFile(), (reports / "Beam 1.pdf").string());
}

// A simple beam of 6 m on a pinned support and a roller with 12 kN down at mid-span: each support
// takes 6 kN up; the beam's ends turn by P L^2 / (16 E I).
TEST_F(PrintEngineTest, TheResultsTableHoldsTheReactionsOfTheCalculation) {
    app->Project().NewProject(host::ProjectType::PlaneFrame);
    Model().Labels().Store(*Model().Labels().Create(host::LabelKind::Section, "IPE 300"));
    host::Label roller(host::LabelKind::Support, "Roller", host::SupportData{});
    // The roller holds the vertical direction, which lets the beam's second end take its half of
    // the load.
    roller.Support().UZ = 1;
    Model().Labels().Store(roller);
    host::StructureCache cache = Model().CreateCache();
    cache.AddBar(1, cache.AddNode(0, 0, 0), cache.AddNode(6, 0, 0), "IPE 300", "", 0.0);
    Model().Apply(cache);
    Model().Nodes().SetLabel(Select(host::SelectionKind::Nodes, "1"), 0, "Pinned");
    Model().Nodes().SetLabel(Select(host::SelectionKind::Nodes, "2"), 0, "Roller");
    host::LoadCase dead = Model().Cases().CreateSimpleCase(1, "Dead", host::CaseNature::Dead, 1);
    const host::LoadRecord load = dead.Record(dead.AddRecord(host::RecordKind::PointLoadOnBar));
    // Value 2 is the force in newtons, negative for downwards, and value 6 the distance along the
    // bar: 3 m is the middle of the 6 m span.
    load.SetValue(2, -12e3);
    load.SetValue(6, 3.0);
    load.Objects().ReadText("1");

    host::PrintEngine& engine = Engine();
    host::ResultTable reactions = app->Project().CreateTable(host::ResultTableKind::SupportReactions, 2);
    for (int32_t column : {host::ResultColumn::ReactionFX, host::ResultColumn::ReactionFZ, host::ResultColumn::ReactionMY}) reactions.AddColumn(column);
    for (int32_t option : {host::ResultTableOption::Extremes, host::ResultTableOption::CaseNames, host::ResultTableOption::Units}) reactions.SetOption(option, -1);
    engine.StartComposition();
    engine.Append(reactions.Item());
    engine.CloseComposition();
    // Before a calculation the table has nothing to show, so a line takes its place, as for other
    // parts that cannot be made.
    EXPECT_NE(Texts(engine.Layout())[0].find("no valid results"), std::string::npos);

    app->Project().CalcEngine().GenerateModel();
    // The assertion prints the engine's own message on failure; the checks below would otherwise
    // fail without telling why.
    ASSERT_EQ(app->Project().CalcEngine().Calculate(), 1) << app->Project().CalcEngine().Message();
    const report::Document note = engine.Layout();
    ASSERT_EQ(note.blocks.size(), 1u);
    const auto& table = std::get<report::Table>(note.blocks[0]);
    std::vector<std::vector<std::string>> cells;
    for (const auto& row : table.rows) {
        cells.emplace_back();
        for (const auto& cell : row) cells.back().push_back(cell.Text());
    }
    EXPECT_TRUE(table.header);
    // Half of 12 kN at each support gives 6.00, converted from newtons. The options, switched on
    // with -1, add the case name, the units in the headings and the two closing rows, which are
    // equal here because both supports carry the same.
    EXPECT_EQ(cells, (std::vector<std::vector<std::string>>{{"Node", "Case", "FX [kN]", "FZ [kN]", "MY [kN.m]"},
                                                           {"1", "1 Dead", "0.00", "6.00", "0.00"},
                                                           {"2", "1 Dead", "0.00", "6.00", "0.00"},
                                                           {"Max", "", "0.00", "6.00", "0.00"},
                                                           {"Min", "", "0.00", "6.00", "0.00"}}));

    // A displacement column is accepted in a table of support reactions. No option is set this
    // time, so there are no extreme rows.
    host::ResultTable moves = app->Project().CreateTable(host::ResultTableKind::SupportReactions, 2);
    moves.AddColumn(host::ResultColumn::DisplacementRY);
    engine.StartComposition();
    engine.Append(moves.Item());
    engine.CloseComposition();
    const report::Document moved = engine.Layout();
    const auto& rotations = std::get<report::Table>(moved.blocks[0]);
    const host::SectionData s = Model().Labels().Get(host::LabelKind::Section, "IPE 300").Section();
    const double E = Model().Labels().Get(host::LabelKind::Material, "S235").Material().youngModulus;
    // With P = 12e3 N and L^2 = 36 m2 this is 27000 / (E I) radians; the factor 1000 brings it to
    // thousandths of a radian, the scale of the table's cell.
    const double turn = 12e3 * 36 / (16 * E * s.values.at(host::SectionValue::SecondMomentY)) * 1000;
    // The heading and one row for each of the two supports.
    ASSERT_EQ(rotations.rows.size(), 3u);
    // Row 1 is the first support and column 2 follows the node and the case. The sign is dropped
    // because only the size of the turn is compared.
    EXPECT_NEAR(std::abs(core::Val(rotations.rows[1][2].Text())), turn, 1e-3);
}
