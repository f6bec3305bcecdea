// The run's windows drawn by the Qt view, in English and in French, with a frame Start list: a
// picture of each, kept in progress-shots/ of the test program's build folder, and every caption fits.
#include "frame/dialog/modStages.h"
#include "framework/forms/frmTexts.h"
#include "framework/forms/modMain.h"
#include "frame/dialog/tests/SaveShot.h"
#include "framework/hostlink/StageId.h"
#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/params/ParametersCollection.h"
#include "framework/params/modBays.h"
#include "framework/workflow/clRStageProgress.h"

#include "platform/qtui/FormView.h"
#include "platform/qtui/HostWindow.h"
#include "platform/qtui/QtServices.h"
#include "platform/qtui/tests/DialogShots.h"
#include "platform/ui/Form.h"
#include "platform/ui/RecordingServices.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the run's windows as real Qt widgets: a stage controller is made in a host restarted in
// the wanted language, filled with a fixed list of stages, and its forms are measured and
// photographed. A hook set before the controller exists gives each form passed to it a Qt view,
// which the tests then look up from the form. Those views are built on the controller's forms, so
// they are dropped before the controller, both between languages and at the end.
class ProgressShotTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        modBays::InitBays("Bay", nullptr, nullptr);
        modMain::state().makeView = [this](ui::Form& form) { views.push_back(std::make_unique<qtui::FormView>(form)); };
    }
    void TearDown() override {
        views.clear();
        progress.reset();
        modMain::ResetState();
        frmTexts::Reset();
        modBays::ResetState();
        HostLinkTest::TearDown();
    }

    // A new run of the host in that interface language, and the controller made in it.
    void MakeProgressIn(int32_t language) {
        views.clear();
        progress.reset();
        // The cached texts are reset after the restart and before the controller is made, so that
        // the French pass does not meet captions left from the English one.
        RestartHostIn(language);
        frmTexts::Reset();
        progress = std::make_unique<clRStageProgress>();
    }

    // Two bays of a plane frame with optimisation, the sections' replacement current.
    void FillStartList() {
        ParametersCollection params;
        params.Add("BayCount").SetValue2(2);
        params.Add("FrameCalc").SetValue1(true);
        params.Add("Optimization").SetValue1(true);
        int16_t kinds = 0;
        // The stages keep the order they are returned in, which the percentage depends on: the
        // current one is the 9th of 15, and 9 / 15 gives 60%.
        for (const auto& item : modStages::CalculationStages(params, kinds)) progress->AddItem(item.id, item.name, item.description);
        progress->SetCurSel(StageId::SectionsReplacement);
    }

    // The null check leaves only this helper, so a caller goes on after it fails.
    void Shoot(ui::Form& window, const std::string& name) {
        window.Show();
        QApplication::processEvents();
        qtui::FormView* view = qtui::FormView::Of(window);
        ASSERT_NE(view, nullptr);
        for (QLabel* label : view->Window()->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) {
                // A wrapping label is measured by the height its text needs at the present width,
                // with one pixel of tolerance; a single-line label by its preferred width.
                EXPECT_TRUE(label->wordWrap() ? label->heightForWidth(label->width()) <= label->height() + 1
                                              : label->sizeHint().width() <= label->width())
                    << name << ": \"" << label->text().toStdString() << "\" is cut";
            }
        }
        for (QPushButton* button : view->Window()->findChildren<QPushButton*>()) {
            // Eight pixels are kept beyond the text, so a caption 100 pixels wide needs a button
            // of at least 108.
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width())
                << name << ": \"" << button->text().toStdString() << "\" is cut";
        }
        for (const auto& [a, b] : dialogshots::Overlaps(window, *view)) ADD_FAILURE() << name << ": " << a << " lies over " << b;
        EXPECT_TRUE(SaveShot(*view->Window(), "progress-shots", name));
    }

    ui::RecordingServices desktop;
    // Members are destroyed in reverse order, the controller before the views, which is why
    // TearDown empties both by hand.
    std::vector<std::unique_ptr<qtui::FormView>> views;
    std::unique_ptr<clRStageProgress> progress;
};

TEST_F(ProgressShotTest, TheProgressAndBackToHostWindowsInEnglishAndInFrench) {
    struct Case {
        int32_t language;
        const char* name;
        const char* current;
        const char* button;
    };
    // The leading spaces and dash belong to the list item's text, so they are compared too.
    for (const Case& c : {Case{44, "english", "    - Sections replacement", "Return to Kalvo QV"},
                          Case{33, "french", "    - Remplacement des sections", "Retour à Kalvo QV"}}) {
        SCOPED_TRACE(c.name);
        MakeProgressIn(c.language);
        FillStartList();
        ui::Form& window = *progress->ProgressWindow();
        const auto* list = qtui::FormView::Of(window)->Window()->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_EQ(list->currentItem()->text().toStdString(), c.current);
        EXPECT_EQ(window.Item("Label1").Caption(), "60%");  // item 9 of 15
        Shoot(window, std::string("progress-") + c.name);
        // The current stage is in view, not only selected.
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->currentItem())));
        EXPECT_EQ(progress->BackToQVWindow()->Item("cmdBackToQV").Caption(), c.button);
        Shoot(*progress->BackToQVWindow(), std::string("back-") + c.name);
    }
}

// Docked over the host's window as the program shows it: at the top right of its client area.
TEST_F(ProgressShotTest, TheProgressWindowLiesDockedOverTheHostsView) {
    qtui::QtWindows qtWindows;
    ui::ServiceSet services = desktop.AsSet();
    // The installed set points to a local object, so the fixture's own set has to be back before
    // this test returns.
    services.windows = &qtWindows;
    ui::Services::Install(services);
    MakeProgressIn(44);
    FillStartList();
    qtui::HostWindow host(app);
    host.resize(900, 600);
    host.show();
    QApplication::processEvents();

    progress->Show();
    QApplication::processEvents();
    QWidget* window = qtui::FormView::Of(*progress->ProgressWindow())->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(host.isAncestorOf(window));
    EXPECT_TRUE(window->isVisible());
    // Both sides are in the parent's coordinates, and QRect's right edge is left + width - 1: in a
    // parent 900 wide, both would be 899.
    EXPECT_EQ(window->geometry().right(), window->parentWidget()->rect().right());
    EXPECT_EQ(window->geometry().top(), 0);
    EXPECT_TRUE(SaveShot(host, "progress-shots", "docked"));
    // The docked window is a child of the host window, which deletes its children when destroyed,
    // so the views go while it still stands.
    views.clear();
    ui::Services::Install(desktop.AsSet());
}

}  // namespace
