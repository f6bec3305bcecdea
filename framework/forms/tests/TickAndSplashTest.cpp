#include "framework/forms/clRSplash.h"
#include "framework/forms/clRTimer.h"
#include "framework/forms/frmTexts.h"
#include "framework/hostlink/tests/HostLinkFixture.h"

#include "platform/ui/RecordingServices.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(TickTest, TicksEvery500msUntilStopped) {
    ui::RecordingServices desktop;
    int ticks = 0;
    desktop.timer.Tick();  // before the tick is made: nothing to call
    {
        clRTimer timer([&ticks] { ++ticks; });
        EXPECT_EQ(desktop.timer.Interval(), std::chrono::milliseconds(500));
        EXPECT_EQ(timer.GetInterval(), 500);
        desktop.timer.Tick();
        desktop.timer.Tick();
        EXPECT_EQ(ticks, 2);
        timer.SetEnabled(false);
        desktop.timer.Tick();
        EXPECT_EQ(ticks, 2);
        timer.SetEnabled(true);
        desktop.timer.Tick();
        EXPECT_EQ(ticks, 3);
        timer.StopTimer();
        EXPECT_FALSE(desktop.timer.IsRunning());
        timer.OnTimer();
        desktop.timer.Tick();
        timer.SetEnabled(true);  // stopped for good
        desktop.timer.Tick();
        EXPECT_EQ(ticks, 3);
    }
    EXPECT_FALSE(desktop.timer.IsRunning());
}

class SplashTest : public HostLinkTest {
protected:
    ui::RecordingServices desktop;
};

TEST_F(SplashTest, ShowsTheTranslatedTextsAndClosesWhenReleased) {
    gKalvo();
    app->Preferences().SetLanguage(1, 33);
    {
        clRSplash splash;
        EXPECT_TRUE(desktop.splash.shown);
        EXPECT_EQ(desktop.splash.caption, "Chargement de Kalvo QV...");
        EXPECT_EQ(desktop.splash.text, "Chargement de Kalvo QV - veuillez patienter...");
        EXPECT_EQ(desktop.splash.closeCount, 0);
    }
    EXPECT_EQ(desktop.splash.closeCount, 1);

    app->Preferences().SetLanguage(1, 44);
    clRSplash english;
    EXPECT_EQ(desktop.splash.caption, "Loading Kalvo QV...");
    EXPECT_EQ(desktop.splash.text, "Loading Kalvo QV - please wait...");
}

}  // namespace

#include "framework/forms/modCommonDialog.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"

namespace {

TEST(FileDialogTest, PickersAskWithTheirFilterOwnedByTheMainDialogAndCancelKeepsTheBox) {
    ui::RecordingServices desktop;
    frmTexts::Reset();
    auto dialog = ui::LoadDesign(std::string(ZORVAN_TEST_DATA_DIR) + "/translate.xml");
    modCommonDialog::SetMainForm(dialog.get());
    ui::Control& box = dialog->Item("TextBox1");
    box.SetText("/models/hall.ktd");
    desktop.fileDialogs.answers = {std::nullopt, std::string("/models/shed.ktd"), std::string("/notes/a.rtf")};
    modCommonDialog::BrowseModelFile(box);
    EXPECT_EQ(box.Text(), "/models/hall.ktd");
    modCommonDialog::BrowseModelFile(box);
    EXPECT_EQ(box.Text(), "/models/shed.ktd");
    modCommonDialog::BrowseReportFile(box);
    EXPECT_EQ(box.Text(), "/notes/a.rtf");
    ASSERT_EQ(desktop.fileDialogs.calls.size(), 3U);
    const auto& first = desktop.fileDialogs.calls[0];
    EXPECT_TRUE(first.save);
    EXPECT_EQ(first.request.title, "Save as");
    EXPECT_EQ(first.request.filter, "Kalvo Kvintar (*.ktd)|*.ktd");
    EXPECT_EQ(first.request.initialName, "/models/hall.ktd");
    EXPECT_EQ(first.request.owner, dialog->hWnd());
    EXPECT_EQ(desktop.fileDialogs.calls[2].request.filter, "Rich Text Format (*.rtf)|*.rtf");

    const std::string opened = modCommonDialog::ShowOpenDialog("", "Template store (*.xml)", "*.xml");
    EXPECT_EQ(opened, "");
    EXPECT_EQ(desktop.fileDialogs.calls.back().request.title, "Open");
    modCommonDialog::SetMainForm(nullptr);
    frmTexts::Reset();
}

}  // namespace
