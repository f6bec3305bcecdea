// The frame dialog's buttons, lists and page tabs, played as the user plays them: page navigation,
// the template buttons and their question, the child dialogs over the host, the note-template list
// and the note file button.
#include "frame/dialog/Commands.h"
#include "frame/dialog/tests/PageRulesFixture.h"
#include "framework/forms/RunWorkflow.h"
#include "framework/forms/WizardHooks.h"
#include "framework/forms/modCtrlMngr.h"
#include "framework/hostlink/ECKalvo.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/clRParameter.h"

#include "platform/host/Application.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class NavigationHooks : public WizardHooks {
public:
    void OnMainPageChanged(clRParamForm&) override { ++mainPageChanges; }
    void SelectSubPage(int16_t BtnIndex, clRParamForm&) override { subPages.push_back(BtnIndex); }
    int mainPageChanges = 0;
    std::vector<int16_t> subPages;
};

class TemplateDialogs : public RunWorkflow {
public:
    void ShowOpenTemplate(clRParamForm&) override { shown.emplace_back("open"); }
    void ShowSaveTemplate(clRParamForm&) override { shown.emplace_back("save"); }
    void ShowTemplateOrganizer() override { shown.emplace_back("organizer"); }
    std::vector<std::string> shown;
};

class CommandsTest : public PageRulesTest {
protected:
    void SetUp() override {
        PageRulesTest::SetUp();
        form->SetHooks(&hooks);
        SetWorkflow(&templates);
        commands = std::make_unique<MainDialogCommands>(*dialog, *form);
        defaultWidth = FrameWidth();
        // The boxes the fixture filled are the parameters' values from here on.
        form->ControlsToParams();
        form->IsModified = false;
    }
    void TearDown() override {
        commands.reset();
        SetWorkflow(nullptr);
        form->SetHooks(nullptr);
        PageRulesTest::TearDown();
    }
    void Press(const std::string& button) const {
        ui::Control& control = Item(button);
        Reveal(control);
        control.SetVisible(true);
        ASSERT_TRUE(ui::UserInput::Click(control)) << button;
    }
    double FrameWidth() const { return form->Params().Item("FrameWidth")->AsDouble(); }

    // The frame width of the default template.
    double defaultWidth = 0;
    NavigationHooks hooks;
    TemplateDialogs templates;
    std::unique_ptr<MainDialogCommands> commands;
};

TEST_F(CommandsTest, PageButtonsAndTabsChangeThePage) {
    Press("cmdBtnPage3");
    EXPECT_EQ(hooks.subPages, std::vector<int16_t>{3});
    auto& pages = dialog->Get<ui::MultiPage>("MultiPage1");
    ASSERT_TRUE(ui::UserInput::ChoosePage(pages, 2));
    EXPECT_EQ(form->LastMainPage, 2);
    EXPECT_EQ(hooks.mainPageChanges, 1);
    // The page shown again (as after a template read): the bar is rebuilt all the same.
    ui::EventArgs args;
    (*dialog->FindHandler(pages, ui::Event::Change))(args);
    EXPECT_EQ(hooks.mainPageChanges, 2);
}

TEST_F(CommandsTest, NewAndOpenTemplateAskBeforeLosingChangesSaveAndOrganizerNever) {
    // No change: no question.
    Press("commandbuttonNewTemplate");
    EXPECT_DOUBLE_EQ(FrameWidth(), defaultWidth);
    Press("commandbuttonLoadTemplate");
    EXPECT_TRUE(desktop.messageBox.calls.empty());
    EXPECT_EQ(templates.shown, (std::vector<std::string>{"open"}));

    Enter("textboxFrameWidth", "25");
    desktop.messageBox.answers = {ui::MessageResult::No, ui::MessageResult::No};
    Press("commandbuttonNewTemplate");
    Press("commandbuttonLoadTemplate");
    ASSERT_EQ(desktop.messageBox.calls.size(), 2u);
    EXPECT_EQ(desktop.messageBox.calls[0].text, "Current template not saved. Do you want to lose changes?");
    EXPECT_EQ(desktop.messageBox.calls[0].buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(desktop.messageBox.calls[0].icon, ui::MessageIcon::Warning);
    EXPECT_DOUBLE_EQ(FrameWidth(), 25);
    EXPECT_TRUE(form->IsModified);
    EXPECT_EQ(templates.shown.size(), 1u);

    Press("commandbuttonSaveTemplate");
    Press("CommandButtonTemplateMngr");
    EXPECT_EQ(desktop.messageBox.calls.size(), 2u);
    EXPECT_EQ(templates.shown, (std::vector<std::string>{"open", "save", "organizer"}));

    desktop.messageBox.answers = {ui::MessageResult::Yes};
    Press("commandbuttonNewTemplate");
    EXPECT_DOUBLE_EQ(FrameWidth(), defaultWidth);
    EXPECT_FALSE(form->IsModified);
}

TEST_F(CommandsTest, ChildDialogsAreOwnedByTheHostWindowAndPreferencesRefillTheNoteTemplates) {
    auto& list = dialog->Get<ui::ListBox>("ListBoxNoteTemplates");
    modCtrlMngr::FillNoteTemplatesList(*form);
    const int templatesListed = list.ListCount();
    list.Clear();
    // Closed by its title bar, as by Cancel.
    Press("commandbuttonPreferences");
    Press("commandbuttonCoverTypeBase");
    Press("CommandButtonInsertBay");
    EXPECT_EQ(desktop.modal.shownForms, (std::vector<std::string>{"frmPref", "frmCovers", "frmInsertBay"}));
    const auto host = static_cast<uintptr_t>(gKalvo().GetKalvoApplication()->MainWindow().Handle());
    ASSERT_EQ(desktop.windows.owners.size(), 3u);
    for (const auto& [window, owner] : desktop.windows.owners) EXPECT_EQ(owner, host);
    EXPECT_EQ(list.ListCount(), templatesListed);
}

TEST_F(CommandsTest, TheNoteTemplateListIsReadOnlyWhenTheUserChangesIt) {
    auto& list = dialog->Get<ui::ListBox>("ListBoxNoteTemplates");
    modCtrlMngr::FillNoteTemplatesList(*form);
    ASSERT_GT(list.ListCount(), 0);
    const std::string selected = "SelectedTemplateCount";
    const std::string before = form->GetParamValue(selected);
    modCtrlMngr::ProgrammaticNoteTemplatesChange() = true;
    list.SetSelected(0, !list.Selected(0));
    modCtrlMngr::ProgrammaticNoteTemplatesChange() = false;
    EXPECT_EQ(form->GetParamValue(selected), before);
    list.SetSelected(0, !list.Selected(0));
    list.SetSelected(0, !list.Selected(0));
    EXPECT_NE(form->GetParamValue(selected), before);
}

TEST_F(CommandsTest, TheNoteFileButtonFillsAnEmptyBoxThenOpensTheDialogAtIt) {
    ui::Control& box = Item("TextBoxNoteTitle");
    Item("textboxTemplateTitle").SetText("");
    box.SetText("");
    desktop.fileDialogs.answers = {std::nullopt, std::nullopt};
    Press("commandButtonNoteTitle");
    const std::string defaultName = ReportsFolder() + "QVStructure.rtf";
    EXPECT_EQ(box.Text(), defaultName);
    box.SetText("  ");
    Press("commandButtonNoteTitle");
    ASSERT_EQ(desktop.fileDialogs.calls.size(), 2u);
    EXPECT_TRUE(desktop.fileDialogs.calls[0].save);
    EXPECT_EQ(desktop.fileDialogs.calls[0].request.initialName, defaultName);
    EXPECT_EQ(desktop.fileDialogs.calls[1].request.initialName, "  ");
    EXPECT_EQ(box.Text(), "  ");
}

}  // namespace
