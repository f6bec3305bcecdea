// The message at the end of a Start as the desktop shows it, in English and French, kept as
// pictures for a person to look at (run-summary-shots/): a frame whose members fail (the rafters
// of StartRunTest), one whose design is refused (its columns) and one whose members pass. The box must fit the screen, whatever the length of the reasons it gives.
#include "frame/dialog/tests/SaveShot.h"
#include "frame/dialog/tests/StartedWizardFixture.h"

#include "platform/qtui/QtServices.h"
#include "platform/qtui/WindowPlacement.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <string>

namespace {

class RunSummaryShotsTest : public StartedWorkflowTest<>, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        language = GetParam();
        StartedWorkflowTest<>::SetUp();
    }

    // A Start of the plane frame in a design code with its sections as given; answers the message
    // at its end.
    ui::RecordingMessageBox::Call StartWith(const char* code, const char* column, const char* rafter) {
        ChoosePlaneKinds(true, false, false, false, false);
        dialog->Item("comboboxStandard").SetText(code);
        dialog->Item("comboboxProfile1").SetText(column);
        for (const char* box : {"comboboxProfile3", "comboboxProfile4"}) dialog->Item(box).SetText(rafter);
        desktop.messageBox.calls.clear();
        Start();
        EXPECT_EQ(desktop.messageBox.calls.size(), 1u);
        return desktop.messageBox.calls.empty() ? ui::RecordingMessageBox::Call{} : desktop.messageBox.calls[0];
    }

    // The box as the desktop shows it: kept as a picture, and whole on the screen.
    void Shoot(const ui::RecordingMessageBox::Call& said, const std::string& name) {
        const std::unique_ptr<QMessageBox> box = qtui::MessageBoxOf(said.text, said.buttons, said.icon, said.title);
        box->show();
        box->adjustSize();
        EXPECT_TRUE(SaveShot(*box, "run-summary-shots", name + (GetParam() == 33 ? "-french" : "-english")));
        const QRect screen = qtui::AvailableScreenArea();
        EXPECT_LE(box->width(), screen.width()) << said.text;
        EXPECT_LE(box->height(), screen.height()) << said.text;
        box->hide();
    }
};

TEST_P(RunSummaryShotsTest, TheEndOfAStartIsShownWhole) {
    const ui::RecordingMessageBox::Call failing = StartWith("CM66", "IPE 550", "IPE 100");
    EXPECT_EQ(failing.icon, ui::MessageIcon::Warning);
    Shoot(failing, "failing-members");
    const ui::RecordingMessageBox::Call refused = StartWith("EC3 - French NAD", "IPE 100", "IPE 550");
    EXPECT_EQ(refused.icon, ui::MessageIcon::Warning);
    Shoot(refused, "refused-frame");
    const ui::RecordingMessageBox::Call passing = StartWith("CM66", "IPE 550", "IPE 550");
    Shoot(passing, "passing-members");
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, RunSummaryShotsTest, ::testing::Values(44, 33));

}  // namespace
