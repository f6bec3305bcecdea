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

#include "platform/host/ApplicationPreferences.h"
#include "platform/host/Codes.h"
#include "platform/qtui/FormView.h"
#include "platform/qtui/HostWindow.h"
#include "platform/qtui/tests/PageWalk.h"
#include "platform/qtui/tests/TestDesktop.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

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
        widget->click();
        QApplication::processEvents();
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
    desktop->messageBox.answers = {ui::MessageResult::No};  // "Open the folder?"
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
