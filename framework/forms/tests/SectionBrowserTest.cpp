#include "framework/forms/frmSectionBrowser.h"
#include "framework/hostlink/tests/HostLinkFixture.h"

#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/RecordingServices.h"
#include "platform/ui/UserInput.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class SectionBrowserTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        gKalvo();
    }
    static std::vector<std::string> Rows(ui::Form& dlg, const char* list) {
        std::vector<std::string> rows;
        const auto& box = dlg.Get<ui::ListBox>(list);
        for (int i = 0; i < box.ListCount(); ++i) rows.push_back(box.List(i));
        return rows;
    }
    static void Choose(ui::Form& dlg, const char* list, const std::string& row,
                       ui::SelectionModifier modifier = ui::SelectionModifier::None) {
        auto& box = dlg.Get<ui::ListBox>(list);
        const auto rows = Rows(dlg, list);
        const auto at = std::find(rows.begin(), rows.end(), row);
        ASSERT_NE(at, rows.end()) << row;
        ui::UserInput::ChooseRow(box, static_cast<int>(at - rows.begin()), modifier);
    }

    ui::RecordingServices desktop;
};

// The user picks a family, reads a section's properties in the tables' units, and adds two sections
// to the model: they become section labels of the host model and are listed as the model's.
TEST_F(SectionBrowserTest, BrowsesByFamilyAndAddsTheChosenSections) {
    desktop.modal.Queue("frmSectionBrowser", [this](ui::Form& dlg) {
        // A window of the host's window, which opens it over itself and inside the screen.
        EXPECT_EQ(desktop.windows.owners[dlg.hWnd()], static_cast<uintptr_t>(app->MainWindow().Handle()));
        const auto families = Rows(dlg, "ListBoxFamilies");
        EXPECT_NE(std::find(families.begin(), families.end(), "IPE"), families.end());
        EXPECT_NE(std::find(families.begin(), families.end(), "HEA"), families.end());
        EXPECT_EQ(std::count(families.begin(), families.end(), "IPE"), 1);

        Choose(dlg, "ListBoxFamilies", "IPE");
        for (const std::string& name : Rows(dlg, "ListBoxSections")) EXPECT_EQ(name.rfind("IPE ", 0), 0u) << name;
        Choose(dlg, "ListBoxSections", "IPE 300");
        const auto properties = Rows(dlg, "ListBoxProperties");
        EXPECT_NE(std::find(properties.begin(), properties.end(), "h = 300.0 mm"), properties.end());
        EXPECT_NE(std::find(properties.begin(), properties.end(), "A = 53.81 cm2"), properties.end());
        EXPECT_NE(std::find(properties.begin(), properties.end(), "Iy = 8356.0 cm4"), properties.end());
        EXPECT_TRUE(Rows(dlg, "ListBoxModelSections").empty());

        Choose(dlg, "ListBoxSections", "IPE 360", ui::SelectionModifier::Ctrl);
        ui::UserInput::Click(dlg.Item("CmdAddSections"));
        EXPECT_EQ(Rows(dlg, "ListBoxModelSections"), (std::vector<std::string>{"IPE 300", "IPE 360"}));
        ui::UserInput::Click(dlg.Item("CmdClose"));
    });
    frmSectionBrowser().ShowModal();
    const host::LabelServer labels = Model().Labels();
    EXPECT_TRUE(labels.Exists(host::LabelKind::Section, "IPE 300"));
    EXPECT_TRUE(labels.Exists(host::LabelKind::Section, "IPE 360"));
    EXPECT_FALSE(labels.Exists(host::LabelKind::Section, "IPE 400"));
}

TEST_F(SectionBrowserTest, WithoutAHostTheListsStayEmpty) {
    ResetProgram();
    host::RunningHost::Stop();
    desktop.modal.Queue("frmSectionBrowser", [](ui::Form& dlg) {
        EXPECT_TRUE(Rows(dlg, "ListBoxFamilies").empty());
        ui::UserInput::Click(dlg.Item("CmdAddSections"));
        EXPECT_TRUE(Rows(dlg, "ListBoxModelSections").empty());
        ui::UserInput::Click(dlg.Item("CmdClose"));
    });
    frmSectionBrowser().ShowModal();
}

}  // namespace
