// Where a Start leaves its user, as the program runs it: the host's window, the wizard docked in it
// with the desktop's views the program makes, and the Start button clicked on the Calculation page.
// Every mix of structure kinds ends in the window that leads back to the wizard (one kind or none)
// or in the post-processing dialog (several plane kinds), shown over the host; and no window of
// the program is left behind that nobody shows.
#include "apps/DesktopViews.h"
#include "frame/dialog/FrameWorkflow.h"
#include "frame/dialog/frmMain.h"
#include "frame/dialog/modStages.h"
#include "frame/dialog/tests/StartedWizardFixture.h"
#include "framework/forms/modBays.h"
#include "framework/workflow/PostProcState.h"
#include "framework/workflow/ProgramWorkflow.h"
#include "framework/workflow/clRStageProgress.h"
#include "framework/workflow/modCalculate.h"
#include "framework/workflow/tests/RunEndMessage.h"

#include "platform/qtui/FormView.h"
#include "platform/qtui/HostWindow.h"
#include "platform/qtui/tests/PageWalk.h"
#include "platform/qtui/tests/TestDesktop.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/UserInput.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct KindMix {
    const char* name;
    bool whole, frame, purlin, bracings;
    // The window the run ends in: "frmBackToQV" or "frmPostprocMngr".
    const char* endsIn;
    // The host's interface language.
    int32_t language = 44;
};

void PrintTo(const KindMix& mix, std::ostream* out) { *out << mix.name; }

class RunEndTest : public HostLinkTest, public ::testing::WithParamInterface<KindMix> {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        // The windows of the tests before are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (GetParam().language != 44) RestartHostIn(GetParam().language);
        ResetFrameProgram();
        modCalculate::ResetState();
        modPostproc::ResetState();
        modStages::InstallFrameStages(workflow);
        InstallFrameWorkflow(workflow);
        SetWorkflow(&workflow);
        desktop = std::make_unique<TestDesktop>();
        window = std::make_unique<qtui::HostWindow>(app);
        window->resize(1366, 740);
        window->show();
        apps::InstallDesktopViews(views);
        ASSERT_TRUE(modMain::Main([] { return std::make_unique<frmMain>(); }));
        dialog = &modMain::state().MainForm->Form();
        QApplication::processEvents();
    }
    void TearDown() override {
        // As the program ends: the views first, then the windows they show.
        views.clear();
        modMain::ResetState();
        window.reset();
        desktop.reset();
        ResetFrameProgram();
        generator::ResetGeneratorServices();
        modBays::ResetState();
        modCalculate::ResetState();
        modPostproc::ResetState();
        SetWorkflow(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HostLinkTest::TearDown();
    }

    // The kinds chosen on the Calculation page, which is shown; no note, no detailing.
    void Choose(const KindMix& mix) {
        auto& pages = dialog->Get<ui::MultiPage>("MultiPage1");
        for (int i = 0; i < pages.Pages().Count(); ++i) {
            if (pages.Pages().Item(i).Name() == "pageCalculations") ui::UserInput::ChoosePage(pages, i);
        }
        ui::UserInput::Click(dialog->Item("cmdBtnPage0"));
        dialog->Item(mix.whole ? "optionbuttonCalculations3D" : "optionbuttonCalculations2D").SetValue(true);
        dialog->Item("checkboxFrameCalc").SetValue(mix.frame);
        dialog->Item("checkboxPurlinCalc").SetValue(mix.purlin);
        dialog->Item("checkboxBracingsCalc").SetValue(mix.bracings);
        dialog->Item("checkboxNote").SetValue(false);
        dialog->Item("checkboxDvex").SetValue(false);
        QApplication::processEvents();
    }

    void ClickStart() {
        auto* button = qobject_cast<QPushButton*>(MainView().WidgetOf(dialog->Item("commandbuttonCalculate")));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        AnsweringTheRunEnd(desktop->messageBox, [&] { button->click(); });
        QApplication::processEvents();
    }

    qtui::FormView& MainView() const { return *qtui::FormView::Of(*dialog); }

    // The program's windows that the desktop shows now, by form name.
    static std::vector<std::string> ShownWindows() {
        std::vector<std::string> shown;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (!widget->isVisible()) continue;
            for (const auto& form : {"frmMain", "frmStageProgress", "frmBackToQV", "frmPostprocMngr"}) {
                if (Names(widget, form)) shown.push_back(form);
            }
        }
        return shown;
    }
    // Whether the widget is the window of a form of that name.
    static bool Names(QWidget* widget, const std::string& formName) {
        for (const ui::Form* form : Forms()) {
            const qtui::FormView* view = qtui::FormView::Of(*form);
            if (form->Name() == formName && view && view->Window() == widget) return true;
        }
        return false;
    }
    static std::vector<const ui::Form*> Forms() {
        std::vector<const ui::Form*> forms;
        modMain::State& s = modMain::state();
        if (s.MainForm) forms.push_back(&s.MainForm->Form());
        if (auto* progress = dynamic_cast<clRStageProgress*>(s.gStageProgress.get())) {
            forms.push_back(progress->ProgressWindow());
            forms.push_back(progress->BackToQVWindow());
            forms.push_back(&progress->TargetWindow());
        }
        return forms;
    }

    ProgramWorkflow workflow;
    std::unique_ptr<TestDesktop> desktop;
    std::unique_ptr<qtui::HostWindow> window;
    std::vector<std::unique_ptr<qtui::FormView>> views;
    ui::Form* dialog = nullptr;
};

TEST_P(RunEndTest, StartEndsInTheWindowThatLeadsOnShownOverTheHost) {
    const KindMix& mix = GetParam();
    Choose(mix);
    ClickStart();
    EXPECT_FALSE(modMain::HasEnded());
    EXPECT_EQ(ShownWindows(), std::vector<std::string>{mix.endsIn});
    StageProgress& progress = *modMain::state().gStageProgress;
    EXPECT_TRUE(progress.IsBackToQVOn());
    EXPECT_FALSE(progress.IsProgressOn());

    pagewalk::Shoot(*window, "run-end-shots", mix.name);

    // Shown inside the host's window, not as a window of its own.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget == window.get()) continue;
        EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className() << " " << widget->windowTitle().toStdString();
        // Nothing made a window that nobody shows and nobody will (Qt's default 640 × 480).
        EXPECT_FALSE(widget->testAttribute(Qt::WA_WState_Created) && !widget->isVisible())
            << widget->metaObject()->className() << " " << widget->windowTitle().toStdString() << " "
            << widget->width() << "x" << widget->height();
    }

    // Its button leads back to the wizard, whole and usable.
    ui::Form* leading = nullptr;
    for (const ui::Form* form : Forms()) {
        if (form->Name() == mix.endsIn) leading = const_cast<ui::Form*>(form);
    }
    ASSERT_NE(leading, nullptr);
    auto* back = qobject_cast<QPushButton*>(qtui::FormView::Of(*leading)->WidgetOf(leading->Item("cmdBackToQV")));
    ASSERT_NE(back, nullptr);
    back->click();
    QApplication::processEvents();
    EXPECT_EQ(ShownWindows(), std::vector<std::string>{"frmMain"});
    EXPECT_EQ(dialog->WindowState(), ui::WindowState::Normal);
    EXPECT_TRUE(MainView().Window()->isVisible());
}

const KindMix kMixes[] = {
    {"Whole3D", true, false, false, false, "frmBackToQV"},
    {"Frame", false, true, false, false, "frmBackToQV"},
    {"Purlin", false, false, true, false, "frmBackToQV"},
    {"Bracings", false, false, false, true, "frmBackToQV"},
    {"FramePurlin", false, true, true, false, "frmPostprocMngr"},
    {"FrameBracings", false, true, false, true, "frmPostprocMngr"},
    {"PurlinBracings", false, false, true, true, "frmPostprocMngr"},
    {"FramePurlinBracings", false, true, true, true, "frmPostprocMngr"},
    {"NoKind", false, false, false, false, "frmBackToQV"},
    {"FramePurlinBracingsInFrench", false, true, true, true, "frmPostprocMngr", 33},
    {"FrameInFrench", false, true, false, false, "frmBackToQV", 33},
};

INSTANTIATE_TEST_SUITE_P(EveryKindMix, RunEndTest, ::testing::ValuesIn(kMixes),
                         [](const ::testing::TestParamInfo<KindMix>& info) { return std::string(info.param.name); });

}  // namespace
