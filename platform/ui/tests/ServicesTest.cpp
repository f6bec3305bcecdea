#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/ui/RecordingServices.h"
#include "platform/ui/Services.h"
#include "platform/ui/WindowDocking.h"

namespace {

TEST(ServicesTest, RecordingServicesAreFoundThroughTheRegistryWhileTheyLive) {
    ui::MessageBoxService* outer = &ui::Services::MessageBox();
    {
        ui::RecordingServices services;
        ui::Services::SetApplicationTitle("Zorvan");
        services.messageBox.answers = {ui::MessageResult::No};
        EXPECT_EQ(&ui::Services::MessageBox(), &services.messageBox);
        EXPECT_EQ(ui::Services::MessageBox().Show("Current template not saved. Do you want to lose changes?",
                                                  ui::MessageButtons::YesNo, ui::MessageIcon::Warning, "Zorvan"),
                  ui::MessageResult::No);
        // A box without a scripted answer fails the test, naming the message; the first button is pressed.
        ui::MessageResult pressed = ui::MessageResult::No;
        EXPECT_NONFATAL_FAILURE(pressed = ui::Services::MessageBox().Show("Saved.", ui::MessageButtons::OK,
                                                                          ui::MessageIcon::None, ""),
                                "without a scripted answer: Saved.");
        EXPECT_EQ(pressed, ui::MessageResult::OK);
        ASSERT_EQ(services.messageBox.calls.size(), 2u);
        EXPECT_EQ(services.messageBox.calls[0].icon, ui::MessageIcon::Warning);
        EXPECT_EQ(services.messageBox.calls[0].title, "Zorvan");
    }
    EXPECT_EQ(&ui::Services::MessageBox(), outer);
    EXPECT_EQ(ui::Services::ApplicationTitle(), "");
}

TEST(ServicesTest, CancelledFileDialogAnswersTheInitialName) {
    ui::RecordingServices services;
    services.fileDialogs.answers = {std::nullopt, std::string("/home/user/frame.ktd")};
    const ui::FileDialogRequest request{"Save as", "Kalvo Kvintar (*.ktd)|*.ktd", "/home/user/old.ktd"};
    EXPECT_EQ(ui::Services::FileDialogs().Save(request), "/home/user/old.ktd");
    EXPECT_EQ(ui::Services::FileDialogs().Save(request), "/home/user/frame.ktd");
    EXPECT_EQ(ui::Services::FileDialogs().Open({"Open", "Database (*.mdb)|*.mdb", ""}), "");
    ASSERT_EQ(services.fileDialogs.calls.size(), 3u);
    EXPECT_TRUE(services.fileDialogs.calls[0].save);
    EXPECT_EQ(services.fileDialogs.calls[2].request.filter, "Database (*.mdb)|*.mdb");
}

TEST(ServicesTest, ProgramStartsAreRecordedAndCanFail) {
    ui::RecordingServices services;
    ui::Services::Programs().Start("/opt/kalvo/Kivra.exe", {"beam 1"}, ui::ProgramWindow::MinimizedWithFocus);
    services.programs.failure = "No such program";
    EXPECT_THROW(ui::Services::Programs().Start("/opt/kalvo/missing", {}, ui::ProgramWindow::Normal), core::IoError);
    ASSERT_EQ(services.programs.calls.size(), 2u);
    EXPECT_EQ(services.programs.calls[0].arguments, std::vector<std::string>{"beam 1"});
}

TEST(ServicesTest, TimerTicksAreGuardedAndStopForGood) {
    ui::RecordingServices services;
    services.messageBox.answers = {ui::MessageResult::OK};
    int ticks = 0;
    ui::Services::Timer().Start(std::chrono::milliseconds(500), [&] {
        if (++ticks == 1) throw core::HostError("host busy");
    });
    EXPECT_EQ(ui::Services::Timer().Interval(), std::chrono::milliseconds(500));
    services.timer.Tick();  // the error ends this tick only
    services.timer.Tick();
    EXPECT_EQ(ticks, 2);
    ASSERT_EQ(services.messageBox.calls.size(), 1u);
    EXPECT_EQ(services.log.lines, std::vector<std::string>{"Unexpected error: host busy"});
    ui::Services::Timer().Stop();
    services.timer.Tick();
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(ui::Services::Timer().IsRunning());
}

TEST(ServicesTest, RunGuardedSurvivesAReportThatFailsItself) {
    struct BrokenMessageBox : ui::MessageBoxService {
        ui::MessageResult Show(const std::string&, ui::MessageButtons, ui::MessageIcon, const std::string&) override {
            throw std::runtime_error("no desktop");
        }
    } broken;
    ui::RecordingServices services;
    ui::Services::Install({&broken, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &services.log});
    EXPECT_FALSE(ui::RunGuarded([] { throw core::UiError("first"); }));
    EXPECT_TRUE(ui::RunGuarded([] {}));
    EXPECT_EQ(services.log.lines.size(), 1u);
}

TEST(ServicesTest, DockingPlacesTheWindowAtTheTopRightOfTheHostsClientAreaAsItsChild) {
    ui::RecordingServices services;
    services.windows.windows[7] = {0, {1616, 900}, {1600, 860}, {100, 50}};  // the host's main window
    services.windows.windows[9] = {0, {400, 300}, {392, 270}, {10, 10}};     // the dialog
    const std::optional<ui::DockedPlace> place = ui::DockTopRight(9, 7);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->inHost, (ui::WindowPoint{1200, 0}));
    EXPECT_EQ(place->onScreen, (ui::WindowRect{1300, 50, 400, 300}));
    EXPECT_EQ(services.windows.windows[9].parent, 7u);
    EXPECT_EQ(services.windows.windows[9].size, (ui::WindowSize{400, 300}));

    // A handle that names no window: nothing moves.
    EXPECT_FALSE(ui::DockTopRight(9, 8).has_value());
    EXPECT_FALSE(ui::DockTopRight(5, 7).has_value());
    EXPECT_EQ(services.windows.windows[9].position, (ui::WindowPoint{1200, 0}));
}

}  // namespace
