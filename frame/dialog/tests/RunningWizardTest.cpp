// The frame wizard as its program runs it: the host's window, the main dialog docked in it with the
// desktop's services, and the user going through every page with the tabs and the page buttons.
// Pictures of the whole window are kept in running-shots/ of the test program's build folder.
#include "frame/dialog/frmMain.h"
#include "frame/dialog/modMain.h"
#include "frame/dialog/tests/StartedWizardFixture.h"
#include "framework/forms/modBays.h"
#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/params/WizardProgram.h"

#include "platform/qtui/FormView.h"
#include "platform/qtui/HostWindow.h"
#include "platform/qtui/tests/PageWalk.h"
#include "platform/qtui/tests/TestDesktop.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/UserInput.h"

#include <QApplication>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class RunningWizardTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        ResetFrameProgram();
        desktop = std::make_unique<TestDesktop>();
        window = std::make_unique<qtui::HostWindow>(app);
    }
    void TearDown() override {
        views.clear();
        modMain::ResetState();
        window.reset();
        desktop.reset();
        modBays::ResetState();
        HostLinkTest::TearDown();
    }

    // Starts the wizard over a host window of that size, as the program does.
    void Start(QSize size) {
        window->resize(size);
        window->show();
        modMain::state().makeView = [this](ui::Form& form) { views.push_back(std::make_unique<qtui::FormView>(form)); };
        ASSERT_TRUE(modMain::Main([] { return std::make_unique<frmMain>(); }));
        dialog = &modMain::state().MainForm->Form();
        view = qtui::FormView::Of(*dialog);
        ASSERT_NE(view, nullptr);
        QApplication::processEvents();
    }

    // Ends the running wizard and its window and starts them again with the host in that language.
    void StartIn(int32_t language, QSize size) {
        views.clear();
        modMain::ResetState();
        window.reset();
        modBays::ResetState();
        RestartHostIn(language);
        ResetFrameProgram();
        window = std::make_unique<qtui::HostWindow>(app);
        Start(size);
    }

    void Shoot(const std::string& name) const { pagewalk::Shoot(*window, "running-shots", name); }

    std::unique_ptr<TestDesktop> desktop;
    std::unique_ptr<qtui::HostWindow> window;
    std::vector<std::unique_ptr<qtui::FormView>> views;
    ui::Form* dialog = nullptr;
    qtui::FormView* view = nullptr;
};

TEST_F(RunningWizardTest, TheUserReachesEveryPageThroughTheTabsAndThePageButtonsAndNoPictureIsMissing) {
    Start(QSize(1366, 740));
    Shoot("start");
    EXPECT_EQ(pagewalk::PageWalk(*dialog, *view, *window).EveryPage("running-shots"), 21);
}

// The load rows of the Dead & live load page as the slabs ticked on the Slab page show them, in
// English and in French: each row shown is named by its label, and nothing on the page lies over
// anything else shown.
TEST_F(RunningWizardTest, EachLoadRowShownIsNamedAndNothingOverlaps) {
    struct State {
        const char* what;
        bool slab, left, right;
        std::vector<std::string> labels;
    };
    const State states[] = {
        {"left and right slabs", false, true, true, {"LabelLoadRoof", "LabelLoadLeftSlab", "LabelLoadRightSlab"}},
        {"one slab over the width", true, false, false, {"LabelLoadRoof", "LabelLoadSlab"}},
        {"right slab", false, false, true, {"LabelLoadRoof", "LabelLoadRightSlab"}},
    };
    const std::vector<std::string> rowLabels = {"LabelLoadRoof", "LabelLoadSlab", "LabelLoadLeftSlab", "LabelLoadRightSlab",
                                                "LabelLoadEaves"};
    for (const auto& [language, name] : {std::pair{44, "english"}, std::pair{33, "french"}}) {
        SCOPED_TRACE(name);
        StartIn(language, QSize(1366, 740));
        for (const State& state : states) {
            SCOPED_TRACE(state.what);
            dialog->Item("checkboxSlab").SetValue(state.slab);
            dialog->Item("checkboxLeftSlab").SetValue(state.left);
            dialog->Item("checkboxRightSlab").SetValue(state.right);
            dialog->Item("checkboxLeftEaves").SetValue(true);
            ui::UserInput::ChoosePage(dialog->Get<ui::MultiPage>("MultiPage1"), 4);
            ui::UserInput::Click(dialog->Item("cmdBtnPage0"));
            pagewalk::Shoot(*window, "running-shots", std::string("dead-live-load-") + name + "-" + state.what);
            for (const std::string& label : rowLabels) {
                const bool expected = label == "LabelLoadEaves" ||
                                      std::find(state.labels.begin(), state.labels.end(), label) != state.labels.end();
                EXPECT_EQ(dialog->Item(label).Visible(), expected) << label;
                EXPECT_FALSE(dialog->Item(label).Caption().empty()) << label;
            }
            const auto& page = dynamic_cast<const ui::Container&>(dialog->Item("pageDeadLiveLoad"));
            for (const auto& [a, b] : pagewalk::OverlapsOn(page, *view)) ADD_FAILURE() << a << " lies over " << b;
            for (const std::string& caption : dialogshots::CutCaptions(*dialog, *view)) ADD_FAILURE() << caption << " is cut";
        }
    }
}

// The pages whose boxes show each their own unit, and the crane page with the reason for its
// disabled catalogue, in English and in French: every page is shot, and on these nothing lies over
// anything else shown and no caption is cut.
TEST_F(RunningWizardTest, ThePagesWithUnitsBesideTheirBoxesHoldTogetherInEnglishAndFrench) {
    for (const auto& [language, name] : {std::pair{44, "english"}, std::pair{33, "french"}}) {
        SCOPED_TRACE(name);
        StartIn(language, QSize(1366, 740));
        for (const char* bracket : {"checkboxBracket1", "checkboxBracket2", "checkboxLeftEaves", "checkboxRightEaves"}) {
            dialog->Item(bracket).SetValue(true);
        }
        EXPECT_EQ(pagewalk::PageWalk(*dialog, *view, *window).EveryPage(std::string("running-shots-") + name), 21);
        for (const char* pageName : {"pageBrackets", "pageEaves", "pageSnowWindLoad", "pageSnowWindAdvanced", "pageCrane"}) {
            const auto& page = dynamic_cast<const ui::Container&>(dialog->Item(pageName));
            for (const auto& [a, b] : pagewalk::OverlapsOn(page, *view)) ADD_FAILURE() << pageName << ": " << a << " lies over " << b;
        }
        for (const std::string& caption : dialogshots::CutCaptions(*dialog, *view)) ADD_FAILURE() << caption << " is cut";
    }
}

// The optional parts of a frame turned on one after the other as a user does, in English and in
// French: each page that a choice changes is checked as the page walk checks it and shot.
TEST_F(RunningWizardTest, EachPartTurnedOnKeepsItsPageTogether) {
    struct Choice {
        int mainPage, pageButton;
        const char* what;
        std::vector<const char*> clicks;
        int outerFrameType = -1;  // the row chosen in the frame type list, -1 for none
        std::pair<const char*, const char*> typed = {};  // a box and the text typed into it
    };
    const Choice choices[] = {
        // before the truss, which makes every outer frame type 3
        {3, 3, "no outer frame", {}, 0},
        {3, 3, "outer frame type 1", {}, 1},
        {3, 3, "outer frame type 2", {}, 2},
        {2, 0, "a span of nothing", {}, -1, {"textboxFrameWidth", "0"}},
        {2, 1, "the page bar after a span of nothing", {}},
        {2, 0, "a span again", {}, -1, {"textboxFrameWidth", "20"}},
        {2, 0, "single-pitch roof", {"checkboxSymetricFrame", "optionbuttonSinglePitchRoof"}},
        {2, 2, "truss", {"checkboxTruss"}},
        {2, 0, "roof of a truss", {}},
        {2, 4, "crane", {"checkboxCantilever"}},
        {2, 5, "slabs", {"checkboxLeftSlab", "checkboxRightSlab"}},
        {2, 3, "three brackets", {"checkboxBracket3"}},
        {2, 6, "eaves with brackets", {"checkboxLeftEaves", "checkboxLeftEavesBracket", "checkboxRightEaves", "checkboxRightEavesBracket"}},
        {2, 7, "attics", {"checkboxLeftAcroterium", "checkboxRightAcroterium"}},
        {3, 1, "purlins by number", {"optionbuttonDefineByPurlinNo", "optionbuttonContinousPurlins"}},
        {3, 2, "bracings by number", {"optionbuttonRoofBracingByNumber"}},
        {4, 0, "loads of slabs and eaves", {}},
        {4, 2, "manual snow and wind", {"CheckBoxManualWindSnow", "checkboxDoorLeft", "checkboxDeltaCoef", "checkboxSnowRedistribution"}},
        {7, 0, "plane kinds saved", {"optionbuttonCalculations2D", "checkboxPurlinCalc", "checkboxSaveKTD"}},
        {7, 1, "custom note", {"optionbuttonNoteCustom"}},
    };
    for (const auto& [language, name] : {std::pair{44, "english"}, std::pair{33, "french"}}) {
        SCOPED_TRACE(name);
        StartIn(language, QSize(1366, 740));
        const pagewalk::PageWalk walk(*dialog, *view, *window);
        for (const Choice& choice : choices) {
            SCOPED_TRACE(choice.what);
            ui::UserInput::ChoosePage(dialog->Get<ui::MultiPage>("MultiPage1"), choice.mainPage);
            ui::UserInput::Click(dialog->Item("cmdBtnPage" + std::to_string(choice.pageButton)));
            for (const char* control : choice.clicks) EXPECT_TRUE(ui::UserInput::Click(dialog->Item(control))) << control;
            if (choice.typed.first) {
                EXPECT_TRUE(ui::UserInput::EditText(dialog->Item(choice.typed.first), choice.typed.second));
            }
            if (choice.outerFrameType >= 0) {
                EXPECT_TRUE(ui::UserInput::ChooseRow(dialog->Get<ui::ComboBox>("comboboxFrameType"), choice.outerFrameType));
            }
            walk.Check(std::string("option-shots-") + name, choice.what);
        }
    }
}

// A window as narrow as a small screen's folds nothing of its toolbars away and holds the whole dialog.
TEST_F(RunningWizardTest, ANarrowHostWindowKeepsItsToolbarsAndTheDialogWhole) {
    Start(QSize(1024, 740));
    Shoot("narrow");
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (!bar->isVisible()) continue;
        for (QAction* action : bar->actions()) {
            if (!action->isVisible() || action->isSeparator()) continue;
            const QWidget* button = bar->widgetForAction(action);
            ASSERT_NE(button, nullptr) << action->text().toStdString();
            EXPECT_TRUE(button->isVisible()) << action->text().toStdString() << " is folded away";
        }
    }
    const QRect dialogArea(view->Window()->mapTo(window.get(), QPoint(0, 0)), view->Window()->size());
    EXPECT_TRUE(window->centralWidget()->geometry().contains(dialogArea));
}

}  // namespace
