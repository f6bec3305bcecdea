#include "framework/workflow/DesignReport.h"
#include "framework/workflow/clRNoteVariables.h"
#include "framework/workflow/modCalculate.h"
#include "framework/workflow/modDocumentation.h"

#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/params/ParametersCollection.h"
#include "framework/params/clRParameter.h"

#include "platform/core/Error.h"
#include "platform/core/tests/ReadOnlyFolder.h"
#include "platform/core/tests/WriteLimit.h"
#include "platform/host/Project.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/notes/NoteOutput.h"
#include "platform/ui/RecordingServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The composition's frame and outputs, with the host's own note templates in place of a wizard's
// simplified note.
class NoteTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        modDocumentation::ResetState();
        output = std::make_shared<host::RecordingNoteOutput>();
        previous = host::InstallNoteOutput(output);
    }
    void TearDown() override {
        host::InstallNoteOutput(previous);
        modDocumentation::ResetState();
        HostLinkTest::TearDown();
    }

    clRParameter& Param(const std::string& name) {
        clRParameter* par = Params.Item(name);
        return par ? *par : Params.Add(name);
    }
    void Set(const std::string& name, bool value) { Param(name).SetValue1(value); }
    void SetText(const std::string& name, const std::string& value) { Param(name).SetValue4(value); }
    void ChooseTemplates(const std::vector<std::string>& names) {
        Set("NoteCustom", true);
        Param(ParametersCollection::SELECTED_TEMPLATE_COUNT()).SetValue2(static_cast<int16_t>(names.size()));
        for (size_t i = 0; i < names.size(); ++i) {
            SetText(ParametersCollection::SELECTED_TEMPLATE() + std::to_string(i + 1), names[i]);
        }
    }

    // Asks to print and to save the note.
    void ExpectNothingPrintedOrSaved() {
        Set("PrintNote", true);
        Set("SaveNote", true);
        SetText("NoteTitle", "note");
        modDocumentation::OutputNote(Params);
        EXPECT_TRUE(output->printed.empty());
        EXPECT_FALSE(fs::exists(fs::path(UserFilesFolder()) / "note.rtf"));
    }

    host::PrintEngine& Engine() const { return *app->Project().PrintEngine(); }
    std::vector<std::string> ItemNames() const {
        std::vector<std::string> names;
        for (int32_t i = 1; i <= Engine().ItemCount(); ++i) names.push_back(Engine().Item(i).name);
        return names;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ParametersCollection Params;
    std::shared_ptr<host::RecordingNoteOutput> output;
    std::shared_ptr<host::NoteOutput> previous;
};

TEST_F(NoteTest, TheChosenTemplatesAreAppendedAndABlankChoiceIsSkipped) {
    Set("Note", true);
    SetText("Title", "Hall 4");
    SetText("Address", "2 rue des Forges");
    SetText("City", "Lyon");
    ChooseTemplates({"Support reactions", "  ", "Nodal displacements"});
    modDocumentation::ComposeNote(Params, {});
    EXPECT_FALSE(Engine().IsComposing());
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Support reactions", "Nodal displacements"}));
    EXPECT_EQ(Engine().Item(1).kind, host::NoteItemKind::HostTemplate);
    const host::VariableManager& variables = Engine().PageSetup().Variables();
    EXPECT_EQ(variables.Variable(host::VariableManager::kTitle), "Hall 4");
    EXPECT_EQ(variables.Variable(host::VariableManager::kAddress), "2 rue des Forges Lyon");
}

// The composition registers the wizard's variable extension once and keeps it for the run, so
// that its counters carry over from note to note.
TEST_F(NoteTest, TheNoteVariablesAreMadeOnceAndRegistered) {
    Set("Note", true);
    modDocumentation::ComposeNote(Params, {});
    const auto made = rMain::state().gNoteVariables;
    ASSERT_NE(dynamic_cast<clRNoteVariables*>(made.get()), nullptr);
    modDocumentation::ComposeNote(Params, {});
    EXPECT_EQ(rMain::state().gNoteVariables, made);
    EXPECT_EQ(Engine().PageSetup().Variables().ExtensionCount(), 1u);
    EXPECT_TRUE(Engine().PageSetup().Variables().HasExtension(*made));
}

// Without "Note" neither the composition nor the output touches the print engine: the note of
// an earlier run stays as it was and nothing is printed or saved.
TEST_F(NoteTest, WithoutNoteNothingIsComposedOrOutput) {
    Set("Note", true);
    ChooseTemplates({"Support reactions"});
    modDocumentation::ComposeNote(Params, {});
    Set("Note", false);
    ChooseTemplates({"Nodal displacements"});
    bool simplified = false;
    modDocumentation::ComposeNote(Params, {[&simplified](ParametersCollection&) { simplified = true; }});
    EXPECT_FALSE(simplified);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Support reactions"}));
    ExpectNothingPrintedOrSaved();
}

TEST_F(NoteTest, AnEmptyCompositionIsNeitherPrintedNorSaved) {
    Set("Note", true);
    modDocumentation::ComposeNote(Params, {});
    ASSERT_EQ(Engine().ItemCount(), 0);
    ExpectNothingPrintedOrSaved();
}

TEST_F(NoteTest, EachOutputOptionReachesItsOutput) {
    Set("Note", true);
    ChooseTemplates({"Support reactions"});
    modDocumentation::ComposeNote(Params, {});
    struct Case {
        const char* option;
        size_t printed, previews, opened;
        const char* openedExtension;
    };
    const Case cases[] = {
        {"PrintNote", 1, 0, 0, ""},        {"PreviewNote", 0, 1, 0, ""}, {"HTMLNote", 0, 0, 1, ".html"},
        {"DOCNote", 0, 0, 1, ".rtf"},      {"OONote", 0, 0, 1, ".odt"},  {"SaveNote", 0, 0, 0, ""},
    };
    ui::RecordingServices desktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        for (const char* option : {"PrintNote", "PreviewNote", "HTMLNote", "DOCNote", "OONote", "SaveNote"}) Set(option, false);
        Set(c.option, true);
        *output = host::RecordingNoteOutput();
        desktop.messageBox.answers = {ui::MessageResult::No};  // the printed note's folder stays closed
        modDocumentation::OutputNote(Params);
        EXPECT_EQ(output->printed.size(), c.printed);
        EXPECT_EQ(output->previews.size(), c.previews);
        ASSERT_EQ(output->opened.size(), c.opened);
        if (c.opened == 1) {
            EXPECT_EQ(fs::path(output->opened[0]).extension(), c.openedExtension);
        }
    }
}

// A printed note goes to a file: the user is told which, and its folder opens when asked for.
TEST_F(NoteTest, APrintedNoteNamesItsFileAndOpensItsFolderWhenAsked) {
    Set("Note", true);
    Set("PrintNote", true);
    SetText("Title", "Hall 2");
    ChooseTemplates({"Support reactions"});
    modDocumentation::ComposeNote(Params, {});
    const fs::path reports = fs::path(ReportsFolder());
    ui::RecordingServices desktop;
    for (const auto answer : {ui::MessageResult::No, ui::MessageResult::Yes}) {
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers = {answer};
        *output = host::RecordingNoteOutput();
        modDocumentation::OutputNote(Params);
        ASSERT_EQ(output->printed.size(), 1u);
        EXPECT_EQ(fs::path(output->printed[0].pdfPath), reports / "Hall 2.pdf");
        ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
        EXPECT_EQ(desktop.messageBox.calls[0].text,
                  "The calculation note was printed to:\n" + (reports / "Hall 2.pdf").string() + "\n\nOpen the folder?");
        EXPECT_EQ(desktop.messageBox.calls[0].buttons, ui::MessageButtons::YesNo);
        const std::vector<std::string> opened =
            answer == ui::MessageResult::Yes ? std::vector<std::string>{fs::path(output->printed[0].pdfPath).parent_path().string()}
                                             : std::vector<std::string>{};
        EXPECT_EQ(output->opened, opened);
    }
}

// No output replaces a file without asking: a note without a title is always "note.pdf", and the
// last one would go silently. No keeps the file and skips that output; Yes replaces it.
TEST_F(NoteTest, ANoteFileIsReplacedOnlyWhenTheUserAgrees) {
    Set("Note", true);
    ChooseTemplates({"Support reactions"});
    modDocumentation::ComposeNote(Params, {});
    const fs::path reports = fs::path(ReportsFolder());
    const fs::path folder10 = fs::path(UserFilesFolder());
    const struct {
        const char* option;
        fs::path file;
    } outputs[] = {{"PrintNote", reports / "note.pdf"}, {"HTMLNote", reports / "note.html"}, {"SaveNote", folder10 / "hall.rtf"}};
    SetText("NoteTitle", "hall");
    ui::RecordingServices desktop;
    for (const auto& o : outputs) {
        SCOPED_TRACE(o.option);
        for (const char* option : {"PrintNote", "HTMLNote", "SaveNote"}) Set(option, false);
        Set(o.option, true);
        fs::create_directories(o.file.parent_path());
        std::ofstream(o.file) << "the last note";
        for (const auto answer : {ui::MessageResult::No, ui::MessageResult::Yes}) {
            *output = host::RecordingNoteOutput();
            desktop.messageBox.calls.clear();
            desktop.messageBox.answers = {answer, ui::MessageResult::No};  // then the printed note's folder stays closed
            modDocumentation::OutputNote(Params);
            ASSERT_GE(desktop.messageBox.calls.size(), 1u);
            EXPECT_EQ(desktop.messageBox.calls[0].text, "A file named \"" + o.file.string() + "\" already exists. Do you want to replace it?");
            EXPECT_EQ(desktop.messageBox.calls[0].buttons, ui::MessageButtons::YesNo);
            const bool replaced = output->printed.size() + output->opened.size() > 0 || Read(o.file) != "the last note";
            EXPECT_EQ(replaced, answer == ui::MessageResult::Yes);
        }
    }
}

// "Open the folder?" answered Yes where the desktop has no program for folders: the user is told
// where the note is instead of being met by nothing.
TEST_F(NoteTest, AFolderNoProgramOpensIsNamedInAMessage) {
    Set("Note", true);
    Set("PrintNote", true);
    ChooseTemplates({"Support reactions"});
    modDocumentation::ComposeNote(Params, {});
    output->openable = false;
    ui::RecordingServices desktop;
    desktop.messageBox.answers = {ui::MessageResult::Yes, ui::MessageResult::OK};
    modDocumentation::OutputNote(Params);
    ASSERT_EQ(desktop.messageBox.calls.size(), 2u);
    EXPECT_EQ(desktop.messageBox.calls[1].text, "No program of this desktop opens folders. The note is in the folder:\n" +
                                                    fs::path(output->printed.at(0).pdfPath).parent_path().string());
}

// An export that no program of the desktop opens is written all the same, and the user is told
// where it went instead of waiting for a window.
TEST_F(NoteTest, AnExportNoProgramOpensIsNamedInAMessage) {
    Set("Note", true);
    ChooseTemplates({"Support reactions"});
    modDocumentation::ComposeNote(Params, {});
    const fs::path reports = fs::path(ReportsFolder());
    const struct {
        const char* option;
        const char* file;
    } exports[] = {{"HTMLNote", "note.html"}, {"DOCNote", "note.rtf"}, {"OONote", "note.odt"}};
    ui::RecordingServices desktop;
    for (const auto& e : exports) {
        SCOPED_TRACE(e.option);
        for (const char* option : {"PrintNote", "HTMLNote", "DOCNote", "OONote"}) Set(option, false);
        Set(e.option, true);
        *output = host::RecordingNoteOutput();
        output->openable = false;
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers = {ui::MessageResult::OK};
        modDocumentation::OutputNote(Params);
        EXPECT_EQ(output->opened, std::vector<std::string>{(reports / e.file).string()});
        ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
        EXPECT_EQ(desktop.messageBox.calls[0].text,
                  "No program of this desktop opens this kind of file. The note was exported as:\n" + (reports / e.file).string());
    }
}

// "NoteTitle" holds the full path the note page shows, or a name typed by the user.
TEST_F(NoteTest, TheSavedNoteGoesWhereNoteTitleSays) {
    Set("Note", true);
    Set("SaveNote", true);
    ChooseTemplates({"Support reactions"});
    modDocumentation::ComposeNote(Params, {});
    const fs::path folder10 = fs::path(UserFilesFolder());
    const fs::path own = home.Path() / "notes";
    fs::create_directories(own);
    const struct {
        std::string title;
        fs::path saved;
    } cases[] = {
        {"  hall ", folder10 / "hall.rtf"},
        {"hall.RTF", folder10 / "hall.RTF"},
        {(own / "Hall 4.rtf").string(), own / "Hall 4.rtf"},
        {(own / "Hall 5").string(), own / "Hall 5.rtf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        SetText("NoteTitle", c.title);
        modDocumentation::OutputNote(Params);
        EXPECT_EQ(Read(c.saved).rfind("{\\rtf", 0), 0u);
    }
    EXPECT_FALSE(fs::exists(folder10 / "hall.RTF.rtf"));
}

// A PDF writer that fails as on a full disk.
class FullDiskNoteOutput : public host::RecordingNoteOutput {
public:
    std::optional<int32_t> Print(const report::Document&, const host::PageFormat&, const std::string& pdfPath) override {
        throw core::IoError("The note cannot be written as " + pdfPath + " (No space left on device)");
    }
};

// A note output that cannot be written is said with its path and the reason, another output is
// made all the same, and the run's end names the failed one among the outputs not made: a folder
// that does not exist, a read-only folder, a write that fails half-way, a PDF writer that fails.
TEST_F(NoteTest, ANoteThatCannotBeWrittenIsSaidWithItsPathAndWhy) {
    Set("Note", true);
    ChooseTemplates({"Support reactions"});
    modDocumentation::ComposeNote(Params, {});
    const fs::path reports = fs::path(ReportsFolder());
    const fs::path own = home.Path() / "own notes";
    fs::create_directories(own);
    struct Case {
        const char* option;
        fs::path path;
        const char* why;
        std::function<std::shared_ptr<void>()> arrange;
        const char* alsoOption;  // nullptr when every write fails
        fs::path alsoMade;
    };
    const auto nothing = [] { return std::shared_ptr<void>(); };
    const Case cases[] = {
        {"SaveNote", home.Path() / "no such folder" / "hall.rtf", "No such file or directory", nothing, "HTMLNote", reports / "note.html"},
        {"SaveNote", own / "hall.rtf", "Permission denied", [&] { return std::make_shared<ReadOnlyFolder>(own); }, "HTMLNote",
         reports / "note.html"},
        {"DOCNote", reports / "note.rtf", "Permission denied", [&] { return std::make_shared<ReadOnlyFolder>(reports); }, "SaveNote",
         own / "hall.rtf"},
        {"DOCNote", reports / "note.rtf", "File too large", [] { return std::make_shared<WritesFailBeyond>(64); }, nullptr, {}},
        {"PrintNote", reports / "note.pdf", "No space left on device",
         [&] {
             host::InstallNoteOutput(std::make_shared<FullDiskNoteOutput>());
             return std::shared_ptr<void>(nullptr, [&](void*) { host::InstallNoteOutput(output); });
         },
         "HTMLNote", reports / "note.html"},
    };
    ui::RecordingServices desktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + ", " + c.why);
        for (const char* option : {"PrintNote", "HTMLNote", "DOCNote", "SaveNote"}) Set(option, false);
        Set(c.option, true);
        if (c.alsoOption) Set(c.alsoOption, true);
        SetText("NoteTitle", std::string(c.option) == "SaveNote" ? c.path.string() : (own / "hall.rtf").string());
        fs::remove(reports / "note.html");
        fs::remove(own / "hall.rtf");
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers = {ui::MessageResult::OK};
        {
            const std::shared_ptr<void> failing = c.arrange();
            modDocumentation::OutputNote(Params);
        }
        ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
        const std::string said = desktop.messageBox.calls[0].text;
        EXPECT_EQ(said.rfind("The calculation note was not written as \"" + c.path.string() + "\": ", 0), 0u) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        EXPECT_EQ(desktop.messageBox.calls[0].icon, ui::MessageIcon::Warning);
        EXPECT_FALSE(fs::exists(c.path));
        if (c.alsoOption) {
            EXPECT_TRUE(fs::exists(c.alsoMade)) << c.alsoMade;
        }
        // The run's end says it again among what was not made.
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers = {ui::MessageResult::OK};
        modCalculate::ReportRunOutcome();
        ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
        EXPECT_EQ(desktop.messageBox.calls[0].text, "These outputs of the run were not made:\n" + said);
        EXPECT_EQ(desktop.messageBox.calls[0].icon, ui::MessageIcon::Warning);
    }
}

TEST_F(NoteTest, FragmentFilesCarryTheNoteLanguageUnlessFrench) {
    const std::string folder = gKalvo().PathTo(host::ApplicationPreferences::kNoteTemplates);
    for (const auto& [language, file] : {std::pair{33, "ac1_thipo.rtf"}, {48, "ac1_thipo_048.rtf"}, {44, "ac1_thipo_044.rtf"}}) {
        modDocumentation::ResetState();
        app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, language);
        EXPECT_EQ(modDocumentation::GetNoteTemplatePath("ac1_thipo"), folder + file);
    }
    // Worked out once for the run.
    app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, 33);
    EXPECT_EQ(modDocumentation::GetNoteTemplatePath("ac1_tres"), folder + "ac1_tres_044.rtf");
}

// The report and its numbered copies in the host's reports folder.
TEST_F(NoteTest, DesignReportCopiesAreKeptAndRestored) {
    const fs::path report = modNoteItems::GetDesignReportPath();
    const fs::path copy1 = modNoteItems::GetDesignReportBase() + "1.rtf";
    fs::create_directories(report.parent_path());
    const auto write = [](const fs::path& path, const char* text) { std::ofstream(path) << text; };

    write(report, "purlin report");
    write(copy1, "older purlin report");
    modNoteItems::KeepDesignReport(1);
    EXPECT_EQ(Read(copy1), "purlin report");

    write(report, "bracing report");
    modNoteItems::RestoreDesignReport(1);
    EXPECT_EQ(Read(report), "purlin report");

    // Without a report the old copy goes: a kind without a report must not show an earlier one.
    fs::remove(report);
    modNoteItems::KeepDesignReport(1);
    EXPECT_FALSE(fs::exists(copy1));
    EXPECT_FALSE(fs::exists(report));

    // Without the copy the report goes for the same reason.
    write(report, "bracing report");
    modNoteItems::RestoreDesignReport(1);
    EXPECT_FALSE(fs::exists(report));
    EXPECT_EQ(report.filename(), "rd_res.rtf");
}

}  // namespace
