// The beam wizard as its program runs it: the host's window, the dialog docked in it with the
// desktop's services, filled from "__default" with its lists, twins and pictures set up, in English
// and in French, and the user going through every page with the tabs and the page buttons. Pictures
// of the whole window are kept in running-beam-shots/ of the test's folder.
#include "apps/DesktopViews.h"
#include "beam/dialog/frmBeam.h"
#include "beam/generator/BeamWorkflow.h"
#include "beam/generator/BeamServices.h"
#include "beam/generator/GeometryBeam.h"
#include "framework/forms/frmTexts.h"
#include "framework/forms/modBays.h"
#include "framework/forms/modMain.h"
#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/params/WizardProgram.h"
#include "framework/workflow/ProgramWorkflow.h"
#include "framework/workflow/clRStageProgress.h"
#include "framework/workflow/modCalculate.h"
#include "framework/workflow/modDocumentation.h"

#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/HostTexts.h"
#include "platform/host/notes/NoteOutput.h"
#include "platform/qtui/FormView.h"
#include "platform/qtui/HostWindow.h"
#include "platform/qtui/NoteOutput.h"
#include "platform/qtui/QtServices.h"
#include "platform/qtui/tests/DialogShots.h"
#include "platform/qtui/tests/PageWalk.h"
#include "platform/qtui/tests/TestDesktop.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/UserInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTimer>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class RunningBeamTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        Reset();
        SetRunningProgram(kBeamWizard);
        SetProgramArguments({});
        desktop = std::make_unique<TestDesktop>();
    }
    void TearDown() override {
        views.clear();
        Reset();
        window.reset();
        desktop.reset();
        SetWorkflow(nullptr);
        SetRunningProgram(kFrameWizard);
        HostLinkTest::TearDown();
    }
    static void Reset() {
        modMain::ResetState();
        GeometryBeam::ResetState();
        beam::ResetGeneratorServices();
        modBays::ResetState();
        frmTexts::Reset();
        modDocumentation::ResetState();  // the note's language, read once a program's life
    }

    // Starts the wizard in a host whose interface language is that one, as the program does.
    void StartIn(int32_t language) {
        views.clear();
        Reset();
        window.reset();
        app->Preferences().SetLanguage(host::ApplicationPreferences::kInterfaceLanguage, language);
        window = std::make_unique<qtui::HostWindow>(app);
        window->resize(QSize(1366, 740));
        window->show();
        apps::InstallDesktopViews(views);
        ASSERT_TRUE(modMain::Main([] { return std::make_unique<frmBeam>(); }));
        dialog = &modMain::state().MainForm->Form();
        view = qtui::FormView::Of(*dialog);
        ASSERT_NE(view, nullptr);
        QApplication::processEvents();
    }

    // A click on a button of the main dialog, through its widget, which the user sees.
    void ClickOnScreen(const char* button) {
        auto* widget = qobject_cast<QPushButton*>(view->WidgetOf(dialog->Item(button)));
        ASSERT_NE(widget, nullptr) << button;
        ASSERT_TRUE(widget->isVisible()) << button;
        ASSERT_TRUE(widget->isEnabled()) << button;
        widget->click();
        QApplication::processEvents();
    }
    // The button of the window that leads back to the wizard, clicked.
    void BackToTheWizard() {
        auto* progress = dynamic_cast<clRStageProgress*>(modMain::state().gStageProgress.get());
        ASSERT_NE(progress, nullptr);
        ui::Form* back = progress->BackToQVWindow();
        ASSERT_NE(back, nullptr);
        auto* button = qobject_cast<QPushButton*>(qtui::FormView::Of(*back)->WidgetOf(back->Item("cmdBackToQV")));
        ASSERT_NE(button, nullptr);
        button->click();
        QApplication::processEvents();
    }
    // The Calculations tab, then the sub page of that button.
    void ShowCalculationPage(int button) {
        auto& pages = dialog->Get<ui::MultiPage>("MultiPage1");
        for (int i = 0; i < pages.Pages().Count(); ++i) {
            if (pages.Pages().Item(i).Name() == "pageCalculations") ui::UserInput::ChoosePage(pages, i);
        }
        ui::UserInput::Click(dialog->Item("cmdBtnPage" + std::to_string(button)));
    }
    // Whether the back-to-host window alone of the program's windows is shown, over the host.
    bool EndsInTheBackToHostWindow() const {
        auto* progress = dynamic_cast<clRStageProgress*>(modMain::state().gStageProgress.get());
        if (!progress || !progress->BackToQVWindow()) return false;
        const qtui::FormView* back = qtui::FormView::Of(*progress->BackToQVWindow());
        return back && back->Window()->isVisible() && !back->Window()->isWindow() && !view->Window()->isVisible() &&
               !qtui::FormView::Of(*progress->ProgressWindow())->Window()->isVisible();
    }

    ProgramWorkflow workflow;
    std::unique_ptr<TestDesktop> desktop;
    std::unique_ptr<qtui::HostWindow> window;
    std::vector<std::unique_ptr<qtui::FormView>> views;
    ui::Form* dialog = nullptr;
    qtui::FormView* view = nullptr;
};

TEST_F(RunningBeamTest, TheUserReachesEveryPageThroughTheTabsAndThePageButtonsInEnglishAndInFrench) {
    StartIn(44);
    EXPECT_EQ(dialog->Item("CommandButtonClose").Caption(), "Close");
    EXPECT_EQ(pagewalk::PageWalk(*dialog, *view, *window).EveryPage("running-beam-shots/english"), 10);
    StartIn(33);
    EXPECT_EQ(dialog->Item("CommandButtonClose").Caption(), "Fermer");
    EXPECT_EQ(pagewalk::PageWalk(*dialog, *view, *window).EveryPage("running-beam-shots/french"), 10);
}

// The units label names lengths, forces and moments; a value in another unit has its own label
// beside its box, in the host's unit, from the start.
TEST_F(RunningBeamTest, AValueWhoseUnitTheUnitsLabelDoesNotNameShowsItsOwnBesideItsBox) {
    StartIn(44);
    const struct {
        const char* label;
        const char* box;
        const char* unit;
    } cases[] = {
        {"labelUnitOfUniformValue1", "TextBoxUniformValue1", "kN/m"},
        {"labelUnitOfUniformValue3", "TextBoxUniformValue3", "kN/m"},
        {"labelUnitOfTrapezoidalValue1", "TextBoxTrapezoidalValue1", "kN/m"},
        {"labelUnitOfTrapezoidalValue2", "TextBoxTrapezoidalValue2", "kN/m"},
        {"labelUnitOfThermalLoad", "TextBoxThermalLoad", "°C"},
    };
    EXPECT_EQ(dialog->Item("LabelUnits").Caption(), " [m][kN][kNm]");
    for (const auto& row : cases) {
        EXPECT_EQ(dialog->Item(row.label).Caption(), row.unit) << row.label;
        const ui::Control& box = dialog->Item(row.box);
        EXPECT_NEAR(dialog->Item(row.label).Left(), box.Left() + box.Width(), 4) << row.label;
        EXPECT_NEAR(dialog->Item(row.label).Top(), box.Top(), 4) << row.label;
    }
}

// Preview and Start, clicked on the screen, each end in the window that leads back to the wizard,
// and that window's button brings the wizard back; after Preview the host's view draws the beam
// with its supports at once.
TEST_F(RunningBeamTest, PreviewAndStartEndInTheWindowThatLeadsBackToTheWizard) {
    beam::InstallBeamWorkflow(workflow);
    SetWorkflow(&workflow);
    modCalculate::ResetState();
    StartIn(44);
    app->Project().Views().Get(1).SetParamsDisplay(host::DisplayAttribute::Supports, true);
    dialog->Item("checkboxNote").SetValue(false);

    ClickOnScreen("CommandButtonApply");
    EXPECT_TRUE(EndsInTheBackToHostWindow());
    window->Model().repaint();
    EXPECT_EQ(window->Model().Drawn().supports, 3);
    pagewalk::Shoot(*window, "running-beam-shots", "after-preview");

    auto* progress = dynamic_cast<clRStageProgress*>(modMain::state().gStageProgress.get());
    ASSERT_NE(progress, nullptr);
    auto* back = qobject_cast<QPushButton*>(
        qtui::FormView::Of(*progress->BackToQVWindow())->WidgetOf(progress->BackToQVWindow()->Item("cmdBackToQV")));
    ASSERT_NE(back, nullptr);
    back->click();
    QApplication::processEvents();
    EXPECT_TRUE(view->Window()->isVisible());

    auto& pages = dialog->Get<ui::MultiPage>("MultiPage1");
    for (int i = 0; i < pages.Pages().Count(); ++i) {
        if (pages.Pages().Item(i).Name() == "pageCalculations") ui::UserInput::ChoosePage(pages, i);
    }
    ui::UserInput::Click(dialog->Item("cmdBtnPage0"));
    desktop->messageBox.answers = {ui::MessageResult::OK};  // how the run went
    ClickOnScreen("commandbuttonCalculate");
    EXPECT_FALSE(modMain::HasEnded());
    EXPECT_TRUE(EndsInTheBackToHostWindow());
    // The host's list of cases offers the run's cases, the one drawn shown.
    window->Model().repaint();
    auto* cases = window->findChild<QComboBox*>("ShownCase");
    ASSERT_NE(cases, nullptr);
    EXPECT_GE(cases->count(), 2);
    EXPECT_EQ(cases->currentIndex(), 0);
    pagewalk::Shoot(*window, "running-beam-shots", "after-start");
}

namespace {

// Keeps pictures of the windows that a dialog of the program opens modally, each tab of a
// multi-page apart, then closes them as the window's close button does.
class ShootingModalRunner final : public ui::ModalRunner {
public:
    explicit ShootingModalRunner(std::string folder) : folder_(std::move(folder)) {}

    void RunModal(ui::Form& form) override {
        std::unique_ptr<qtui::FormView> own;
        qtui::FormView* view = qtui::FormView::Of(form);
        if (!view) view = (own = std::make_unique<qtui::FormView>(form)).get();
        form.Show();
        QApplication::processEvents();
        auto* tabs = dynamic_cast<ui::MultiPage*>(form.FindControl("MultiPage1"));
        for (int page = 0; page < (tabs ? tabs->Pages().Count() : 1); ++page) {
            std::string name = form.Name();
            if (tabs) {
                ui::UserInput::ChoosePage(*tabs, page);
                name += "-" + tabs->Pages().Item(page).Name();
            }
            for (const std::string& caption : dialogshots::CutCaptions(form, *view)) ADD_FAILURE() << name << ": " << caption << " is cut";
            pagewalk::Shoot(*view->Window(), folder_, name);
            ++shots;
        }
        if (form.IsLoaded()) ui::UserInput::CloseWindow(form);
    }

    int shots = 0;

private:
    std::string folder_;
};

// Runs `act` with the desktop's real message boxes, each answered as soon as it shows (No where it
// asks, else OK) and kept as the picture <folder>/<name>-<n>; answers their texts in order.
std::vector<std::string> WithRealMessageBoxes(const std::string& folder, const std::string& name, const std::function<void()>& act) {
    qtui::QtMessageBox realBox;
    ui::ServiceSet services = ui::Services::Current();
    services.messageBox = &realBox;
    const ui::ServiceSet previous = ui::Services::Install(services);
    std::vector<std::string> texts;
    QTimer answer;  // looks for a box at each turn of the event loop, as the run shows them late
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        texts.push_back(box->text().toStdString());
        pagewalk::Shoot(*box, folder, name + "-" + std::to_string(texts.size()));
        QAbstractButton* no = box->button(QMessageBox::No);
        (no ? no : box->button(QMessageBox::Ok))->click();
    });
    answer.start(0);
    act();
    answer.stop();
    ui::Services::Install(previous);
    return texts;
}

// The top-level window of that kind that is shown, if any.
template <class Window>
Window* ShownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible()) return window;
    }
    return nullptr;
}

}  // namespace

// The host's own windows as a beam's user meets them, in English and in French, kept in
// host-shots/<language>/ of the test's folder to be looked at: the host window after Preview and
// after Start, each of its menus opened, its lists of cases and of results, a result drawn, the
// note's preview, the message that names the printed file, each tab of Preferences and Help.
TEST_F(RunningBeamTest, TheHostsWindowsOfABeamRunInEnglishAndInFrench) {
    beam::InstallBeamWorkflow(workflow);
    SetWorkflow(&workflow);
    for (const auto& [language, name] : {std::pair{44, "english"}, std::pair{33, "french"}}) {
        SCOPED_TRACE(name);
        const std::string folder = std::string("host-shots/") + name;
        modCalculate::ResetState();
        app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, language);  // as the Options menu sets both
        StartIn(language);
        app->Project().Views().Get(1).SetParamsDisplay(host::DisplayAttribute::Supports, true);
        app->Project().Views().Get(1).SetParamsDisplay(host::DisplayAttribute::Loads, true);
        ClickOnScreen("CommandButtonApply");
        pagewalk::Shoot(*window, folder, "1-after-preview");
        BackToTheWizard();

        // Start with the note in its preview window.
        ShowCalculationPage(1);
        dialog->Item("checkboxNote").SetValue(true);
        dialog->Item("optionbuttonPreviewNote").SetValue(true);
        // The end of the Start says how the design went.
        const std::vector<std::string> said = WithRealMessageBoxes(folder, "2-message-run-summary", [&] { ClickOnScreen("CommandButtonCalc2"); });
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind(frmTexts::Caption("lblDesignSummary") + "\n", 0), 0u) << said[0];
        auto* output = dynamic_cast<qtui::QtNoteOutput*>(&host::CurrentNoteOutput());
        ASSERT_NE(output, nullptr);
        QWidget* preview = output->PreviewWindow();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->windowTitle().toStdString(), host::HostText("Print preview", language));
        pagewalk::Shoot(*preview, folder, "2-note-preview");
        app->Project().PrintEngine()->ClosePreview();
        modMain::CheckHostState();  // the program's tick, which gives the wizard back its input
        window->Model().repaint();
        pagewalk::Shoot(*window, folder, "3-after-start");

        // Each menu opened, the lists dropped down, a result chosen.
        int n = 0;
        for (QAction* action : window->menuBar()->actions()) {
            QMenu* menu = action->menu();
            menu->popup(window->mapToGlobal(QPoint(0, 20)));
            QApplication::processEvents();
            pagewalk::Shoot(*menu, folder, "4-menu-" + std::to_string(++n));
            for (QAction* item : menu->actions()) {
                if (!item->menu()) continue;
                item->menu()->popup(menu->mapToGlobal(QPoint(menu->width(), 0)));
                QApplication::processEvents();
                pagewalk::Shoot(*item->menu(), folder, "4-menu-" + std::to_string(n) + "-submenu");
                item->menu()->hide();
            }
            menu->hide();
        }
        for (const char* list : {"ShownCase", "ShownResult"}) {
            auto* box = window->findChild<QComboBox*>(list);
            ASSERT_NE(box, nullptr);
            box->showPopup();
            QApplication::processEvents();
            pagewalk::Shoot(*box->view()->window(), folder, std::string("5-list-") + list);
            box->hidePopup();
        }
        auto* results = window->findChild<QComboBox*>("ShownResult");
        results->setCurrentIndex(results->findData(static_cast<int>(qtui::ResultKind::My)));
        emit results->activated(results->currentIndex());
        window->Model().repaint();
        EXPECT_GT(window->Model().Drawn().diagrams, 0);
        pagewalk::Shoot(*window, folder, "6-result-My");
        BackToTheWizard();

        // Start with the note printed: the message names the file.
        dialog->Item("optionbuttonPrintNote").SetValue(true);
        std::filesystem::remove(app->Project().PrintEngine()->PrintFile());  // the other language's, not to be replaced
        const std::vector<std::string> messages = WithRealMessageBoxes(folder, "7-message-print", [&] { ClickOnScreen("CommandButtonCalc2"); });
        ASSERT_EQ(messages.size(), 2u) << "the file printed, then how the run went";
        EXPECT_NE(messages[0].find(app->Project().PrintEngine()->PrintedFile()), std::string::npos) << messages[0];
        BackToTheWizard();

        // Preferences, every tab; then Help.
        ShootingModalRunner runner(folder);
        ui::ServiceSet services = ui::Services::Current();
        services.modal = &runner;
        const ui::ServiceSet beforePreferences = ui::Services::Install(services);
        ClickOnScreen("commandbuttonPreferences");
        ui::Services::Install(beforePreferences);
        EXPECT_EQ(runner.shots, 3);
        ClickOnScreen("commandbuttonHelp");
        auto* help = ShownWindow<QTextBrowser>();
        ASSERT_NE(help, nullptr);
        pagewalk::Shoot(*help, folder, "9-help");
        help->close();
    }
}

// The starting beam started with its note printed, as the user does: the PDF letters the note's
// sections once, the spans going on after "Structure", and writes each load position as a plain
// number in the length unit.
TEST_F(RunningBeamTest, TheStartingBeamsPrintedNoteLettersItsSectionsOnce) {
    beam::InstallBeamWorkflow(workflow);
    SetWorkflow(&workflow);
    modCalculate::ResetState();
    StartIn(44);
    dialog->Item("checkboxNote").SetValue(true);
    dialog->Item("optionbuttonSimplifiedNote").SetValue(true);
    dialog->Item("optionbuttonPrintNote").SetValue(true);
    desktop->messageBox.answers = {ui::MessageResult::No, ui::MessageResult::OK};  // "Open the folder?", how it went
    auto& pages = dialog->Get<ui::MultiPage>("MultiPage1");
    for (int i = 0; i < pages.Pages().Count(); ++i) {
        if (pages.Pages().Item(i).Name() == "pageCalculations") ui::UserInput::ChoosePage(pages, i);
    }
    ui::UserInput::Click(dialog->Item("cmdBtnPage0"));
    ClickOnScreen("commandbuttonCalculate");
    const std::string pdf = app->Project().PrintEngine()->PrintedFile();
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
    if (const char* keep = std::getenv("ZORVAN_KEEP_NOTES")) {
        std::filesystem::copy_file(pdf, std::filesystem::path(keep) / "Beam.pdf", std::filesystem::copy_options::overwrite_existing);
    }
    std::string text;
    if (FILE* pipe = popen(("pdftotext '" + pdf + "' -").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        pclose(pipe);
    }
    std::erase(text, ' ');
    ASSERT_FALSE(text.empty()) << "pdftotext is needed";
    // The sections lettered once, the spans going on after "Structure"; every line drawn.
    size_t at = 0;
    for (const char* line : {"a)Codes", "b)Material", "c)De", "d)Viewofthemodel", "e)Structure", "f)Span1",
                             "LengthL=6.00m,section", "Leftend:Pinned.Rightend:Movable.",
                             "-deaduniformload:q1=5.00kN/mfromx=0mtox=6m(wholespan)", "g)Span2", "Results",
                             "Memberdesign", "Ratiosareactionsoverresistances"}) {
        at = text.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << text;
    }
    for (const char* never : {"\na)Span", "\nh)", "QV"}) EXPECT_EQ(text.find(never), std::string::npos) << never;
}

}  // namespace
