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
