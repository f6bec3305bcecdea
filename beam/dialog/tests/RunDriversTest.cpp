// Preview and Start from the running beam dialog on the shipped "__default", through the embedded
// host: what each writes into the host, in which project, what the dialog shows afterwards, and a
// run that fails.
#include "beam/dialog/tests/StartedBeamFixture.h"

#include "beam/dialog/modMain.h"
#include "framework/hostlink/ECKalvo.h"

#include "platform/core/Error.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/ProjectPreferences.h"
#include "platform/host/model/View.h"
#include "platform/ui/ListControls.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The beam's workflow, which notes at the composition of the note (after the model file was
// saved) what the dialog shows and whether the file is there.
class WatchedWorkflow : public ProgramWorkflow {
public:
    void ComposeNote(ParametersCollection& params) override {
        WizardDialog* dialog = modMain::state().MainForm;
        shownAtNote = dialog->Form().Item("ComboBoxBeamProfile").Text();
        modelSavedAtNote = fs::exists(core::Trim(dialog->Form().Item("textboxFileName").Text()));
        ProgramWorkflow::ComposeNote(params);
    }
    std::string shownAtNote;
    bool modelSavedAtNote = false;
};

class RunDriversTest : public StartedBeamTest {
protected:
    void SetUp() override {
        flow = &watched;
        StartedBeamTest::SetUp();
        // The generator's reads of the Preview flag, as the dialog answers them.
        const auto answer = beam::Services().previewOnly;
        beam::Services().previewOnly = [this, answer] {
            previewFlags.push_back(answer());
            return previewFlags.back();
        };
    }

    bool HasCodeCombinations() const {
        const host::CaseServer cases = Model().Cases();
        for (int32_t p = 1; p <= cases.Count(); ++p) {
            if (cases.GetByPosition(p).Type() == host::CaseType::CodeCombination) return true;
        }
        return false;
    }
    std::string BarSection(int32_t bar) const { return Model().Bars().Get(bar).LabelName(host::LabelKind::Section); }

    WatchedWorkflow watched;
    std::vector<bool> previewFlags;
};

TEST_F(RunDriversTest, PreviewWritesTheWholeBeamIntoTheOpenProjectWithoutCombinations) {
    // A plane-frame project with an earlier model in it.
    beam::modMain::PreviewStructure();
    AddBeam(5);
    previewFlags.clear();
    output->previewOpen = true;
    app->SetInteractive(false);
    beam::modMain::PreviewStructure();

    EXPECT_FALSE(output->previewOpen);
    ASSERT_FALSE(previewFlags.empty());
    EXPECT_EQ(std::count(previewFlags.begin(), previewFlags.end(), false), 0);
    EXPECT_FALSE(modMain::state().gPreviewOnly);
    EXPECT_EQ(app->Project().Type(), 1);
    EXPECT_EQ(Numbers(host::SelectionKind::Bars), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(BarSection(1), "IPE 270");
    EXPECT_GT(Model().Cases().Count(), 0);
    EXPECT_FALSE(HasCodeCombinations());
    EXPECT_TRUE(app->Interactive());
    EXPECT_TRUE(modMain::state().gStageProgress->IsBackToQVOn());
    EXPECT_FALSE(modMain::state().gStageProgress->IsProgressOn());
    EXPECT_TRUE(desktop.messageBox.calls.empty());
}

TEST_F(RunDriversTest, StartCalculatesDesignsShowsSavesAndDocumentsTheBeam) {
    host::ProjectPreferences& codes = app->Project().Preferences();
    const std::string snowWind = codes.CurrentCode(host::CodeKind::SnowAndWind);
    const fs::path model = home.Path() / "beam.ktd";
    const fs::path note = home.Path() / "beam.rtf";
    // Span 1 in a section heavier than it needs, so that the optimisation changes it.
    ShowPage(2, 0);
    dialog->Get<ui::ComboBox>("ComboBoxSpanID").SetListIndex(0);
    Item("ComboBoxBeamProfile").SetText("IPE 400");
    Item("checkboxOptimization").SetValue(true);
    Item("checkboxSaveKTD").SetValue(true);
    Item("textboxFileName").SetText(model.string());
    Item("checkboxNote").SetValue(true);
    Item("optionbuttonSimplifiedNote").SetValue(true);
    Item("OptionButtonSaveNote").SetValue(true);
    Item("TextBoxNoteTitle").SetText(note.string());
    output->previewOpen = true;
    ShowPage(4, 0);
    Start();

    EXPECT_TRUE(OtherMessages().empty());
    EXPECT_FALSE(output->previewOpen);
    // A new project: the generator never took the Preview road.
    ASSERT_FALSE(previewFlags.empty());
    EXPECT_EQ(std::count(previewFlags.begin(), previewFlags.end(), true), 0);
    // The design and combination codes, and no other.
    EXPECT_EQ(codes.CurrentCode(host::CodeKind::Design), Param("Standard"));
    EXPECT_EQ(codes.CurrentCode(host::CodeKind::Combinations), Param("Combinations"));
    EXPECT_EQ(codes.CurrentCode(host::CodeKind::SnowAndWind), snowWind);
    EXPECT_TRUE(HasCodeCombinations());
    // Calculated and designed: the designed section is shown before the model file is saved.
    EXPECT_GE(app->AddIn(host::kDesignServerName).Engine().Results().RunCount(), 1u);
    EXPECT_EQ(watched.shownAtNote, BarSection(1));
    EXPECT_TRUE(ParamForm().Params().Item("1BeamProfile")->CalculatedValue());
    EXPECT_TRUE(watched.modelSavedAtNote);
    EXPECT_TRUE(fs::exists(model));
    EXPECT_TRUE(fs::exists(note));
    // The host is the user's again, with the window that leads back to the wizard; the dialog is
    // shown again after the run.
    EXPECT_TRUE(app->Interactive());
    EXPECT_TRUE(modMain::state().gStageProgress->IsBackToQVOn());
    EXPECT_TRUE(dialog->Visible());
}

// The view's display switches are the user's: a Start, which writes the beam into a new project,
// keeps them, where the first generation of the program's run switched on those of a model.
TEST_F(RunDriversTest, StartKeepsTheDisplaySwitchesTheUserChose) {
    using namespace host::DisplayAttribute;
    beam::modMain::PreviewStructure();
    for (int32_t shown : {Releases, SectionNames, Supports, MemberTypes}) {
        EXPECT_TRUE(app->Project().Views().Get(1).ParamsDisplay(shown)) << shown;
    }
    app->Project().Views().Get(1).SetParamsDisplay(NodeNumbers, true);
    app->Project().Views().Get(1).SetParamsDisplay(MemberTypes, false);
    for (int run = 0; run < 2; ++run) {
        ShowPage(4, 0);
        Start();
        const host::View view = app->Project().Views().Get(1);
        EXPECT_TRUE(view.ParamsDisplay(NodeNumbers)) << "run " << run;
        EXPECT_FALSE(view.ParamsDisplay(MemberTypes)) << "run " << run;
        EXPECT_TRUE(view.ParamsDisplay(Supports)) << "run " << run;
    }
}

// The run's error is met in the driver: one message, and nothing is left as the run set it.
TEST_F(RunDriversTest, ARunThatFailsHandsEverythingBack) {
    beam::Services().previewOnly = []() -> bool { throw core::HostError("the host refused the beam"); };
    for (void (*run)() : {beam::modMain::PreviewStructure, beam::modMain::RunCalculation}) {
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers = {ui::MessageResult::OK};
        app->SetInteractive(false);
        run();
        ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
        EXPECT_EQ(desktop.messageBox.calls[0].text, "the host refused the beam");
        EXPECT_FALSE(modMain::state().gPreviewOnly);
        EXPECT_TRUE(app->Interactive());
        EXPECT_FALSE(modMain::state().gStageProgress->IsProgressOn());
    }
}

TEST_F(RunDriversTest, TickingSaveToKtdNamesTheModelAfterTheTitleOrTheStem) {
    const std::string folder = gKalvo().PathTo(host::ApplicationPreferences::kUserFiles);
    struct Case {
        const char* title;
        const char* typed;
        std::string expected;
    };
    const Case cases[] = {{"", "", folder + "QVBeam.ktd"},
                          {" Bridge ", "  ", folder + "Bridge.ktd"},
                          {"Bridge", "/tmp/mine.ktd", "/tmp/mine.ktd"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Item("checkboxSaveKTD").SetValue(false);
        Item("textboxTemplateTitle").SetText(c.title);
        Item("textboxFileName").SetText(c.typed);
        Item("checkboxSaveKTD").SetValue(true);
        EXPECT_EQ(Item("textboxFileName").Text(), c.expected);
    }
}

TEST_F(RunDriversTest, TheHelpFileFollowsTheHostLanguage) {
    for (const auto& [language, digits] : std::vector<std::pair<int32_t, std::string>>{{33, "033"}, {7, "007"}, {1036, "1036"}}) {
        app->Preferences().SetLanguage(host::ApplicationPreferences::kInterfaceLanguage, language);
        EXPECT_EQ(modMain::HostHelpFile(), gKalvo().PathTo(host::ApplicationPreferences::kHelp) + "tarnixbeam" + digits + ".chm");
    }
    EXPECT_EQ(fs::path(modMain::state().helpFile).filename().string().substr(0, 10), "tarnixbeam");
    Press("commandbuttonHelp");
    ASSERT_EQ(desktop.help.calls.size(), 1u);
    EXPECT_EQ(desktop.help.calls[0].helpFile, modMain::state().helpFile);
    EXPECT_TRUE(fs::exists(fs::path(desktop.help.calls[0].helpFile).replace_extension(".html")));
}

}  // namespace

namespace {

// "Profiles...": a section added in the browser is offered in the profile list afterwards, which
// still shows the section chosen before; the material list is not refilled. The dialog is out of
// the top-most windows only while the browser is up.
TEST_F(RunDriversTest, ProfilesOffersTheSectionsAddedInTheBrowser) {
    const ui::ComboBox& profiles = dialog->Get<ui::ComboBox>("ComboBoxBeamProfile");
    ui::ComboBox& materials = dialog->Get<ui::ComboBox>("comboboxBeamMat");
    const std::string chosen = profiles.Text();
    materials.AddItem("kept");
    using Change = ui::RecordingWindows::OrderChange;
    using Order = std::vector<ui::RecordingWindows::OrderStep>;
    // The dialog leaves the top-most windows while the browser is up and is top-most again after.
    const Order steppedBack{{dialog->hWnd(), Change::NotTopMost}};
    Order atBrowser;
    desktop.modal.Queue("frmSectionBrowser", [&](ui::Form& browser) {
        atBrowser = desktop.windows.order;
        ui::ListBox& families = browser.Get<ui::ListBox>("ListBoxFamilies");
        for (int i = 0; i < families.ListCount(); ++i) {
            if (families.List(i) == "IPE") ui::UserInput::ChooseRow(families, i);
        }
        ui::ListBox& sections = browser.Get<ui::ListBox>("ListBoxSections");
        for (int i = 0; i < sections.ListCount(); ++i) {
            if (sections.List(i) == "IPE 360") ui::UserInput::ChooseRow(sections, i);
        }
        ui::UserInput::Click(browser.Item("CmdAddSections"));
        ui::UserInput::Click(browser.Item("CmdClose"));
    });
    ShowPage(2, 0);
    desktop.windows.order.clear();
    Press("commandbuttonNewProfile");
    EXPECT_EQ(desktop.modal.shownForms, (std::vector<std::string>{"frmSectionBrowser"}));
    EXPECT_EQ(atBrowser, steppedBack);
    EXPECT_EQ(desktop.windows.order, (Order{{dialog->hWnd(), Change::NotTopMost}, {dialog->hWnd(), Change::TopMost}}));
    std::vector<std::string> offered;
    for (int i = 0; i < profiles.ListCount(); ++i) offered.push_back(profiles.List(i));
    EXPECT_NE(std::find(offered.begin(), offered.end(), "IPE 360"), offered.end());
    EXPECT_EQ(profiles.Text(), chosen);
    EXPECT_EQ(materials.List(materials.ListCount() - 1), "kept");
}

}  // namespace

namespace {

// The beam wizard started over a French host: the shipped "__default", written with the English
// item texts, shows and generates the French items, so that every span's supports hold.
class FrenchRunTest : public RunDriversTest {
protected:
    void SetUp() override {
        language = 33;
        RunDriversTest::SetUp();
    }
};

TEST_F(FrenchRunTest, TheEnglishDefaultGivesEverySpanItsSupports) {
    EXPECT_EQ(Item("comboboxSupportLeft").Text(), Item("LabelSupportPinned").Caption());
    EXPECT_NE(Item("LabelSupportPinned").Caption(), "Pinned") << "the dialog was not translated";
    beam::modMain::PreviewStructure();
    ASSERT_TRUE(desktop.messageBox.calls.empty());
    // Every node of the two spans is held vertically; the first also horizontally.
    const std::vector<int32_t> nodes = Numbers(host::SelectionKind::Nodes);
    ASSERT_EQ(nodes.size(), 3u);
    for (int32_t node : nodes) {
        SCOPED_TRACE(node);
        const std::string support = Model().Nodes().Get(node).SupportName();
        ASSERT_FALSE(support.empty());
        EXPECT_EQ(Model().Labels().Get(host::LabelKind::Support, support).Support().UZ, 1);
    }
    EXPECT_EQ(Model().Labels().Get(host::LabelKind::Support, Model().Nodes().Get(nodes[0]).SupportName()).Support().UX, 1);
    EXPECT_FALSE(ParamForm().IsModified);
}

}  // namespace
