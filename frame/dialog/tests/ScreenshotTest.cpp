// The main dialog drawn by the Qt view, in English and in French: a picture of every page that can
// be shown, kept in frmMain-shots/ of the test program's build folder, and every caption fits its control.
#include "frame/dialog/MainDialogDesign.h"
#include "frame/dialog/frmPostprocMngr.h"
#include "frame/dialog/tests/SaveShot.h"
#include "framework/forms/clRLang.h"
#include "framework/forms/frmTexts.h"
#include "framework/hostlink/tests/HostLinkFixture.h"

#include "platform/qtui/tests/DialogShots.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

class ScreenshotTest : public HostLinkTest {
protected:
    void TearDown() override {
        view.reset();
        dialog.reset();
        frmTexts::Reset();  // translated in the last language the test ran in
        HostLinkTest::TearDown();
    }

    // A new run of the host whose preferences name that interface language, and the dialog made
    // in it as the wizard makes it: loaded, then translated.
    void MakeDialogIn(int32_t language, const std::function<std::unique_ptr<ui::Form>()>& load = MainDialogDesign::Load) {
        RestartHostIn(language);
        view.reset();
        dialog = load();
        TranslateDialog(*dialog);
        view = std::make_unique<qtui::FormView>(*dialog);
        dialog->Show();
    }

    void ShootEveryPage(const std::string& language) {
        EXPECT_EQ(dialogshots::ShootEveryPage(*dialog, *view, "frmMain-shots", language), 21);
    }

    std::unique_ptr<ui::Form> dialog;
    std::unique_ptr<qtui::FormView> view;
};

TEST_F(ScreenshotTest, EveryPageInEnglishAndInFrenchShowsItsCaptionsWhole) {
    MakeDialogIn(44);
    EXPECT_EQ(dialog->Item("CommandButtonClose").Caption(), "Close");
    ShootEveryPage("english");
    MakeDialogIn(33);
    EXPECT_EQ(dialog->Item("CommandButtonClose").Caption(), "Fermer");
    ShootEveryPage("french");
    view.reset();
}

// The post-processing dialog, as its run shows it: every control enabled.
TEST_F(ScreenshotTest, ThePostprocessingDialogInEnglishAndInFrenchShowsItsCaptionsWhole) {
    const auto load = [] { return ui::LoadDesign(frmPostprocMngr::DesignPath()); };
    for (const auto& [language, name, back] : {std::tuple{44, "english", "Return to Kalvo QV"}, std::tuple{33, "french", "Retour à Kalvo QV"}}) {
        MakeDialogIn(language, load);
        EXPECT_EQ(dialog->Item("cmdBackToQV").Caption(), back);
        QApplication::processEvents();
        for (const std::string& caption : dialogshots::CutCaptions(*dialog, *view)) ADD_FAILURE() << name << ": " << caption << " is cut";
        for (const auto& [a, b] : dialogshots::Overlaps(*dialog, *view)) ADD_FAILURE() << name << ": " << a << " lies over " << b;
        EXPECT_TRUE(SaveShot(*view->Window(), "frmPostprocMngr-shots", name));
    }
    view.reset();
}

}  // namespace
