// The post-processing dialog after a frame Start of several plane kinds, through the embedded host:
// the models it opens, and "Print all" printing every note into its PDF file with continuous page
// numbers.
#include "frame/dialog/tests/SaveShot.h"
#include "frame/dialog/tests/StartedWizardFixture.h"

#include "frame/dialog/FrameWorkflow.h"
#include "frame/dialog/frmPostprocMngr.h"
#include "frame/dialog/modStages.h"
#include "framework/forms/frmTexts.h"
#include "framework/hostlink/rMain.h"
#include "framework/workflow/PostProcState.h"
#include "framework/workflow/ProgramWorkflow.h"
#include "framework/workflow/modCalculate.h"

#include "platform/core/Variant.h"
#include "platform/qtui/FormView.h"
#include "platform/qtui/NoteOutput.h"
#include "platform/ui/UserInput.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The desktop's note output without a printer, so each print is a PDF in the reports folder, and
// the prints it was asked for in order.
class PrintLog : public host::NoteOutput {
public:
    struct Printed {
        std::string file;
        int32_t firstPage = 0;
        std::optional<int32_t> pages;
    };

    std::optional<int32_t> Print(const report::Document& document, const host::PageFormat& format,
                                 const std::string& pdfPath) override {
        prints.push_back({fs::path(pdfPath).filename().string(), format.firstPageNumber, std::nullopt});
        prints.back().pages = qt.Print(document, format, pdfPath);
        return prints.back().pages;
    }
    void ShowPreview(const report::Document& document, const host::PageFormat& format) override {
        ++previews;
        qt.ShowPreview(document, format);
    }
    bool IsPreviewOpen() const override { return qt.IsPreviewOpen(); }
    void ClosePreview() override { qt.ClosePreview(); }
    void WriteOdf(const report::Document& document, const std::string& path) override { qt.WriteOdf(document, path); }
    bool OpenFile(const std::string&) override { return true; }
    std::optional<report::Picture> DrawView(const host::ProjectContext& project, int32_t projection,
                                            const std::map<int32_t, bool>& display) override {
        return qt.DrawView(project, projection, display);
    }

    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const Printed& printed : prints) files.push_back(printed.file);
        return files;
    }

    qtui::QtNoteOutput qt{qtui::QtNoteOutput::Desktop{false, {}}};
    std::vector<Printed> prints;
    int previews = 0;
};

std::string PdfText(const fs::path& pdf) {
    std::string text;
    if (FILE* pipe = popen(("pdftotext '" + pdf.string() + "' -").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        pclose(pipe);
    }
    std::erase(text, ' ');  // the spacing is the reader's guess
    return text;
}

class PostprocessingTest : public StartedWizardTest {
protected:
    void SetUp() override {
        modCalculate::ResetState();
        modPostproc::ResetState();
        frmTexts::Reset();
        modStages::InstallFrameStages(workflow);
        InstallFrameWorkflow(workflow);
        // The dialog the run makes, watched without keeping it alive.
        workflow.newPostProcessing = [this, make = workflow.newPostProcessing] {
            auto made = make();
            manager = std::dynamic_pointer_cast<frmPostprocMngr>(made);
            return made;
        };
        SetWorkflow(&workflow);
        StartedWizardTest::SetUp();
        host::InstallNoteOutput(printer);
    }
    void TearDown() override {
        StartedWizardTest::TearDown();
        SetWorkflow(nullptr);
        modCalculate::ResetState();
        modPostproc::ResetState();
        frmTexts::Reset();
    }

    void ChooseKinds(bool frame, bool purlin, bool bracings) {
        ChoosePlaneKinds(frame, purlin, bracings, false, true);
        dialog->Item("optionbuttonSimplifiedNote").SetValue(true);
    }
    frmPostprocMngr& Manager() {
        const auto made = manager.lock();
        if (!made) throw core::UiError("no post-processing dialog");
        return *made;
    }
    ui::Control& Control(const char* name) { return Manager().Window().Item(name); }
    bool Selected(const char* option) { return core::CBool(Control(option).Value()); }
    void Click(const char* button) { EXPECT_TRUE(ui::UserInput::Click(Control(button))) << button; }
    void OpenKind(const char* option) {
        Click(option);
        Click("cmdOpen");
    }

    static std::string ModelPath(int32_t kind) { return modCalculate::KindModelPath(kind); }
    std::string CurrentModel() const { return app->Project().FilePath(); }
    fs::path Reports() const { return ReportsFolder(); }

    ProgramWorkflow workflow;
    std::weak_ptr<frmPostprocMngr> manager;
    std::shared_ptr<PrintLog> printer = std::make_shared<PrintLog>();
};

TEST_F(PostprocessingTest, APreselectedKindFollowsTheLastKindOfTheRun) {
    const struct {
        bool frame, purlin, bracings;
        const char* preselected;
        int16_t type;
    } cases[] = {
        {true, true, true, "OptionButtonBracings", 2},
        {true, false, true, "OptionButtonBracings", 2},
        {true, true, false, "optionbuttonPurlin", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.preselected) + " " + std::to_string(c.frame) + std::to_string(c.purlin) + std::to_string(c.bracings));
        ChooseKinds(c.frame, c.purlin, c.bracings);
        ParamForm().ControlsToParams();
        modPostproc::ResetState();
        frmPostprocMngr made;
        EXPECT_TRUE(modPostproc::state().gIsMultiKTD);
        EXPECT_EQ(made.Window().Item("optionbuttonFrame").Enabled(), c.frame);
        EXPECT_EQ(made.Window().Item("optionbuttonPurlin").Enabled(), c.purlin);
        EXPECT_EQ(made.Window().Item("OptionButtonBracings").Enabled(), c.bracings);
        EXPECT_TRUE(core::CBool(made.Window().Item(c.preselected).Value()));
        EXPECT_EQ(modPostproc::state().g2DType, c.type);
        made.Unload();
        EXPECT_FALSE(modPostproc::state().gIsMultiKTD);
    }
}

// Frame, purlin and bracing: the dialog stands in for the back-to-host window; Open brings each
// model into the host; Print all prints the three notes one after the other on continuous pages
// and leaves the bracing model open; the return button ends the multi-model state.
TEST_F(PostprocessingTest, AStartOfThreeKindsOpensEachModelAndPrintsEveryNoteInOneSequence) {
    // The dialog has its desktop view, as in the program; the view ends with the dialog.
    modMain::state().makeOwnedView = [](ui::Form& form) -> std::unique_ptr<ui::FormObserver> {
        return std::make_unique<qtui::FormView>(form);
    };
    ChooseKinds(true, true, true);
    Start();
    EXPECT_TRUE(OtherMessages().empty());
    desktop.messageBox.calls.clear();
    ASSERT_TRUE(Manager().Visible());
    const qtui::FormView* view = qtui::FormView::Of(Manager().Window());
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(SaveShot(*view->Window(), "frmPostprocMngr-shots", "after-a-run"));
    EXPECT_TRUE(modPostproc::state().gIsMultiKTD);
    EXPECT_TRUE(Selected("OptionButtonBracings"));
    EXPECT_EQ(modPostproc::state().g2DType, 2);
    EXPECT_EQ(CurrentModel(), ModelPath(modCalculate::kKindBracing));
    EXPECT_TRUE(printer->prints.empty()) << "a run of several kinds prints nothing itself";

    // Open of each kind opens its model.
    const struct {
        const char* option;
        int32_t kind;
        int16_t type;
    } kinds[] = {{"optionbuttonFrame", modCalculate::kKindFrame, 0},
                 {"optionbuttonPurlin", modCalculate::kKindPurlin, 1},
                 {"OptionButtonBracings", modCalculate::kKindBracing, 2}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.option);
        OpenKind(kind.option);
        EXPECT_EQ(CurrentModel(), ModelPath(kind.kind));
        EXPECT_EQ(modPostproc::state().g2DType, kind.type);
        EXPECT_FALSE(Numbers(host::SelectionKind::Bars).empty());
    }

    // Open of the current model, under the same path however it is spelt, keeps the project:
    // its structure's handle still answers.
    const fs::path bracings = ModelPath(modCalculate::kKindBracing);
    const host::Structure open = Model();
    EXPECT_TRUE(Manager().OpenKTD(bracings.string(), false));
    EXPECT_TRUE(Manager().OpenKTD((bracings.parent_path() / "." / bracings.filename()).string(), false));
    EXPECT_NO_THROW(open.Bars().Count());
    // A path in other letters names another file.
    std::string upper = bracings.string();
    upper.replace(upper.size() - 4, 4, ".KTD");
    EXPECT_FALSE(Manager().OpenKTD(upper, false));
    EXPECT_EQ(CurrentModel(), bracings.string());

    // Print Preview opens the selected model and previews its note.
    Click("optionbuttonPurlin");
    Click("cmdPrintPreview");
    EXPECT_EQ(CurrentModel(), ModelPath(modCalculate::kKindPurlin));
    EXPECT_EQ(printer->previews, 1);
    printer->ClosePreview();

    // One message names the three files and offers their folder.
    desktop.messageBox.answers = {ui::MessageResult::No};
    Click("cmdPrintAll");
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_EQ(desktop.messageBox.calls[0].text, "The calculation notes were printed to:\n" + (Reports() / "Frame 2D.pdf").string() +
                                                    "\n" + (Reports() / "Purlin.pdf").string() + "\n" +
                                                    (Reports() / "Bracings.pdf").string() + "\n\nOpen the folder?");
    desktop.messageBox.calls.clear();
    ASSERT_EQ(printer->Files(), (std::vector<std::string>{"Frame 2D.pdf", "Purlin.pdf", "Bracings.pdf"}));
    // Each note names its own kind and its place in the series.
    const char* const kindTitles[] = {"Modeldata:planeframe", "Modeldata:purlins", "Modeldata:bracing"};
    // The series is lettered as one note: the first report's sections a) to e), each later report's
    // view and structure going on from there, no letter skipped or given twice.
    const std::vector<std::vector<std::string>> letters = {
        // (the PDF writes "fl" of "Deflection" as one glyph)
        {"a)Codes", "b)Material", "c)De", "d)Viewofthemodel", "e)Structure"},
        {"f)Viewofthemodel", "g)Structure"},
        {"h)Viewofthemodel", "i)Structure"}};
    int32_t next = 1;
    for (size_t i = 0; i < printer->prints.size(); ++i) {
        const PrintLog::Printed& printed = printer->prints[i];
        SCOPED_TRACE(printed.file);
        EXPECT_EQ(printed.firstPage, next) << "each report starts after the last page of the one before";
        ASSERT_TRUE(printed.pages.has_value());
        ASSERT_GT(*printed.pages, 0);
        // The file's pages carry the numbers.
        const std::string text = PdfText(Reports() / printed.file);
        EXPECT_NE(text.find("-" + std::to_string(next) + "-"), std::string::npos) << text.substr(0, 400);
        EXPECT_NE(text.find(kindTitles[i]), std::string::npos) << text.substr(0, 400);
        EXPECT_NE(text.find("Model" + std::to_string(i + 1) + "oftheprintedseries"), std::string::npos);
        size_t at = 0;
        for (const std::string& heading : letters[i]) {
            at = text.find(heading, at);
            EXPECT_NE(at, std::string::npos) << heading;
        }
        // A lettered heading starts a line, or a page ("\f") where its section starts one.
        for (char letter = 'a'; letter <= 'l'; ++letter) {
            const std::string mark = std::string(1, letter) + ")";
            const bool shown = text.find("\n" + mark) != std::string::npos || text.find("\f" + mark) != std::string::npos;
            const bool expected = std::any_of(letters[i].begin(), letters[i].end(), [&](const std::string& h) { return h[0] == letter; });
            EXPECT_EQ(shown, expected) << mark;
        }
        if (const char* keep = std::getenv("ZORVAN_KEEP_NOTES")) fs::copy_file(Reports() / printed.file, fs::path(keep) / printed.file, fs::copy_options::overwrite_existing);
        next += *printed.pages;
    }
    EXPECT_EQ(CurrentModel(), bracings.string());
    EXPECT_TRUE(Selected("OptionButtonBracings"));
    const modPostproc::State& post = modPostproc::state();
    EXPECT_EQ(post.g2DType, 2);
    EXPECT_EQ(post.gPrintIndex, 0);
    EXPECT_FALSE(post.gIsMultiPrint);
    EXPECT_FALSE(post.gIsFirstPrint);

    Click("cmdBackToQV");
    EXPECT_FALSE(post.gIsMultiKTD);
    EXPECT_TRUE(dialog->Visible());
    std::string answer;
    ASSERT_TRUE(rMain::state().gNoteVariables);
    ASSERT_TRUE(rMain::state().gNoteVariables->GetValue("QVX_ISMULTIKTD", answer));
    EXPECT_EQ(answer, "0");
}

// A kind whose model file was not saved, or can no longer be opened, prints and previews nothing:
// neither its own note nor the one the print engine holds. Print all leaves it out of the sequence
// (it takes no number and not the first report's turn) and, like its preview, says why.
TEST_F(PostprocessingTest, AKindWithoutItsModelPrintsAndPreviewsNothing) {
    ChooseKinds(true, true, true);
    // The purlin model goes to a folder that does not exist: the host cannot save it.
    dialog->Item("checkboxSaveKTD").SetValue(true);
    dialog->Item("textboxPurlinName").SetText((home.Path() / "missing" / "purlin.ktd").string());
    desktop.messageBox.answers = {ui::MessageResult::OK, ui::MessageResult::OK};  // the run's end may say members fail
    Start();
    desktop.messageBox.answers.clear();
    // The one other message says that the purlin model was not saved, and where.
    for (const std::string& message : OtherMessages()) EXPECT_NE(message.find("purlin.ktd"), std::string::npos) << message;
    desktop.messageBox.calls.clear();
    ASSERT_EQ(ModelPath(modCalculate::kKindPurlin), "");

    const std::string bracingPdf = fs::path(ModelPath(modCalculate::kKindBracing)).stem().string() + ".pdf";
    desktop.messageBox.answers = {ui::MessageResult::OK, ui::MessageResult::No};
    Click("cmdPrintAll");
    ASSERT_EQ(printer->Files(),
              (std::vector<std::string>{fs::path(ModelPath(modCalculate::kKindFrame)).stem().string() + ".pdf", bracingPdf}));
    ASSERT_TRUE(printer->prints[0].pages.has_value());
    EXPECT_EQ(printer->prints[1].firstPage, 1 + *printer->prints[0].pages);
    ASSERT_EQ(desktop.messageBox.calls.size(), 2u);  // the kind left out, then the files printed
    EXPECT_EQ(desktop.messageBox.calls[0].text, frmTexts::Caption("lblPrintNoModel"));
    // The bracing note is the second of the series: the purlin model took no number.
    EXPECT_NE(PdfText(Reports() / bracingPdf).find("Model2oftheprintedseries"), std::string::npos);

    // The frame model is gone: the bracing note alone prints, as the first report of the sequence,
    // with the headings of a note of its own.
    printer->prints.clear();
    desktop.messageBox.calls.clear();
    // (the bracing note's PDF of the first Print all is replaced, as the user agrees)
    desktop.messageBox.answers = {ui::MessageResult::OK, ui::MessageResult::OK, ui::MessageResult::Yes, ui::MessageResult::No};
    fs::remove(ModelPath(modCalculate::kKindFrame));
    Click("cmdPrintAll");
    ASSERT_EQ(printer->Files(), std::vector<std::string>{bracingPdf});
    EXPECT_EQ(printer->prints[0].firstPage, 1);
    ASSERT_EQ(desktop.messageBox.calls.size(), 4u);
    EXPECT_EQ(desktop.messageBox.calls[3].text,
              "The calculation note was printed to:\n" + (Reports() / bracingPdf).string() + "\n\nOpen the folder?");
    EXPECT_EQ(desktop.messageBox.calls[0].text,
              frmTexts::Caption("lblPrintNoModel") + "\n" + ModelPath(modCalculate::kKindFrame));
    EXPECT_EQ(modPostproc::state().g2DType, 2);
    EXPECT_TRUE(Selected("OptionButtonBracings"));
    const std::string alone = PdfText(Reports() / bracingPdf);
    EXPECT_NE(alone.find("Calculationnote"), std::string::npos) << alone.substr(0, 400);
    EXPECT_NE(alone.find("Model1oftheprintedseries"), std::string::npos);

    // Open and Print Preview of either kind leave the bracing model open, and the note items
    // follow it; the preview shows no note and says why.
    const struct {
        const char* option;
        std::string path;  // named in the message; blank when the run saved none
    } missing[] = {{"optionbuttonPurlin", ""}, {"optionbuttonFrame", ModelPath(modCalculate::kKindFrame)}};
    for (const auto& kind : missing) {
        SCOPED_TRACE(kind.option);
        OpenKind(kind.option);
        EXPECT_EQ(CurrentModel(), ModelPath(modCalculate::kKindBracing));
        EXPECT_EQ(modPostproc::state().g2DType, 2);
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers = {ui::MessageResult::OK};
        Click("cmdPrintPreview");
        EXPECT_EQ(printer->previews, 0);
        EXPECT_EQ(CurrentModel(), ModelPath(modCalculate::kKindBracing));
        EXPECT_EQ(modPostproc::state().g2DType, 2);
        ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
        const std::string expected =
            frmTexts::Caption("lblPreviewNoModel") + (kind.path.empty() ? "" : "\n" + kind.path);
        EXPECT_EQ(desktop.messageBox.calls[0].text, expected);
    }
}

// Print all asks before it replaces a note's PDF, as a single note does: Yes replaces it, No keeps
// it and ends the sequence there (the notes after it would number their pages on from it).
TEST_F(PostprocessingTest, PrintAllReplacesAPdfOnlyWhenTheUserAgrees) {
    ChooseKinds(true, true, false);
    Start();
    ASSERT_TRUE(OtherMessages().empty());
    const fs::path frame = Reports() / "Frame 2D.pdf";
    const fs::path purlin = Reports() / "Purlin.pdf";
    fs::create_directories(Reports());
    std::ofstream(frame) << "the last frame note";
    std::ofstream(purlin) << "the last purlin note";
    desktop.messageBox.calls.clear();
    desktop.messageBox.answers = {ui::MessageResult::Yes, ui::MessageResult::No, ui::MessageResult::No};
    Click("cmdPrintAll");
    ASSERT_EQ(desktop.messageBox.calls.size(), 3u);
    for (size_t i = 0; i < 2; ++i) {
        const fs::path& file = i == 0 ? frame : purlin;
        EXPECT_EQ(desktop.messageBox.calls[i].text, "A file named \"" + file.string() + "\" already exists. Do you want to replace it?");
        EXPECT_EQ(desktop.messageBox.calls[i].buttons, ui::MessageButtons::YesNo);
    }
    EXPECT_EQ(desktop.messageBox.calls[2].text, "The calculation note was printed to:\n" + frame.string() + "\n\nOpen the folder?");
    EXPECT_EQ(printer->Files(), std::vector<std::string>{"Frame 2D.pdf"});
    std::ifstream kept(purlin);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the last purlin note");
    EXPECT_FALSE(modPostproc::state().gIsMultiPrint);
}

// The host cannot write the first print (a folder stands where its PDF goes): one message names the
// failure and the sequence stops at the frame model.
TEST_F(PostprocessingTest, APrintTheHostCannotWriteStopsTheSequenceWithOneMessage) {
    ChooseKinds(true, true, false);
    Start();
    ASSERT_TRUE(OtherMessages().empty());
    desktop.messageBox.calls.clear();
    fs::create_directories(Reports() / "Frame 2D.pdf" / "in the way");
    desktop.messageBox.answers = {ui::MessageResult::OK};
    Click("cmdPrintAll");
    EXPECT_EQ(printer->prints.size(), 1u);
    EXPECT_EQ(CurrentModel(), ModelPath(modCalculate::kKindFrame));
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_EQ(desktop.messageBox.calls[0].text.find(frmTexts::Caption("lblPrintFailed") + "\n"), 0u);
    EXPECT_FALSE(modPostproc::state().gIsMultiPrint);
    EXPECT_EQ(modPostproc::state().gPrintIndex, 0);
}

}  // namespace

// The starting building started with its simplified note printed, as its user does, in each design
// code and in French: the printed note states the site as the loads were made from it (the altitude
// to the metre, q10 and s0 of the regions), its lengths to the centimetre, and leaves no variable
// unfilled; the French design report gives its clauses in French too.
// ZORVAN_KEEP_NOTES=folder keeps each PDF there to look at.
TEST_F(PostprocessingTest, TheStartingBuildingsPrintedNoteStatesItsSiteAndLengthsToTheirPrecision) {
    const struct {
        const char* code;
        int32_t language;
        const char* designHeading;  // where the note's own text ends and the design report starts
        std::vector<const char*> note;
        std::vector<const char*> report;
        std::vector<const char*> neverInReport;
        std::vector<const char*> neverInNote = {};  // texts of the interface's language (English here)
    } notes[] = {
        {"CM66", 44, "Memberdesign",
         {"altitude200m;windregion", "basicdynamicpressureq10=0.60kN/m²,sitefactorks=1.00", "groundsnowloads0=",
          "bucklinglengthsLy=6.00m,Lz="}, {"CM6613,51"}, {}},
        {"EC3 - French NAD", 44, "Memberdesign",
         {"altitude200m;windregion", "basicdynamicpressureq10=0.60kN/m²,sitefactorks=1.00", "groundsnowloads0=",
          "bucklinglengthsLy=6.00m,Lz="}, {"6.3.2.2(curve"}, {}},
        {"EC3 - French NAD", 33, "Dimensionnement",
         // (the PDF writes "ffi" of "coefficient" and "fl" of "flambement" as one glyph)
         {"altitude200m;ventrégion2,pressiondynamiquedebaseq10=0.60kN/m²,coe", "desiteks=1.00",
          "chargedeneigeausols0=", "Ly=6.00m,Lz="}, {"6.3.2.2(courbe", "Stabilitédel'ossature"},
         {"curve", "passes", "Frame"},
         // A French note from an English interface: the supports, cases and bracing kinds that the
         // wizard names are French too.
         {"Pinned", "Fixed", "Self-weight", "Deadload", "Liveload", "bracingtype", "Bay1", "Allcantons"}},
    };
    for (const auto& note : notes) {
        SCOPED_TRACE(std::string(note.code) + " in language " + std::to_string(note.language));
        app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, note.language);
        modDocumentation::ResetState();  // the note language is read once a run
        dialog->Item("comboboxStandard").SetText(note.code);
        dialog->Item("checkboxNote").SetValue(true);
        dialog->Item("optionbuttonSimplifiedNote").SetValue(true);
        dialog->Item("optionbuttonPrintNote").SetValue(true);
        desktop.messageBox.answers = {ui::MessageResult::No};  // "Open the folder?"
        const size_t before = printer->prints.size();
        Start();
        ASSERT_EQ(printer->prints.size(), before + 1);
        const fs::path pdf = Reports() / printer->prints.back().file;
        if (const char* keep = std::getenv("ZORVAN_KEEP_NOTES")) {
            const std::string name = std::string(note.code).substr(0, 4) + " " + std::to_string(note.language) + " frame.pdf";
            fs::copy_file(pdf, fs::path(keep) / name, fs::copy_options::overwrite_existing);
        }
        // Read across the lines the page breaks the text into. The note's own text ends where the
        // design report starts (which writes its values to four digits).
        std::string text = PdfText(pdf);
        std::erase(text, '\n');
        const size_t design = text.find(note.designHeading);
        ASSERT_NE(design, std::string::npos) << text;
        const std::string own = text.substr(0, design);
        const std::string report = text.substr(design);
        for (const char* line : note.note) EXPECT_NE(own.find(line), std::string::npos) << line << "\n" << own;
        for (const char* never : {"QV", ".000m"}) EXPECT_EQ(own.find(never), std::string::npos) << never << "\n" << own;
        for (const char* never : note.neverInNote) EXPECT_EQ(text.find(never), std::string::npos) << never;
        for (const char* line : note.report) EXPECT_NE(report.find(line), std::string::npos) << line;
        for (const char* never : note.neverInReport) EXPECT_EQ(report.find(never), std::string::npos) << never;
        desktop.messageBox.calls.clear();
        fs::remove(pdf);  // the next note is not asked about replacing this one
    }
}
