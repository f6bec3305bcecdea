// The open and save template dialogs behind the frame dialog's template buttons, played as the
// user plays them on the store the wizard opened: the lists by program, Open of this wizard's and
// of the other wizard's templates, the title each dialog proposes and changes, and what Save
// writes. The beam wizard is the running program switched in the test.
#include "frame/dialog/Commands.h"
#include "frame/dialog/tests/PageRulesFixture.h"
#include "framework/forms/frmTexts.h"
#include "framework/forms/modMain.h"
#include "framework/params/clRDBUtl.h"
#include "framework/params/clRParameter.h"
#include "framework/params/tests/StoreFixture.h"
#include "framework/workflow/ProgramWorkflow.h"

#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/db/Database.h"
#include "platform/ui/TextControls.h"
#include "platform/ui/ToggleControls.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class TemplateDialogsTest : public PageRulesTest {
protected:
    void SetUp() override {
        PageRulesTest::SetUp();
        SetWorkflow(&workflow);
        commands = std::make_unique<MainDialogCommands>(*dialog, *form);
        // As the dialog's set-up leaves it: a new title alone leaves nothing to save.
        form->ParamsNotChangingModificationStatus.insert("TemplateTitle");
        form->ControlsToParams();
        form->IsModified = false;
        // No row "PrgName": a template of the frame wizard's first versions.
        AddTemplate("Old", "");
        AddTemplate("Frame", "Zorvan");
        AddTemplate("Beam", "Kivra");
        AddTemplate("Foreign", "Notepad");
        SetTitle("Start");
    }
    void TearDown() override {
        commands.reset();
        SetWorkflow(nullptr);
        modMain::ResetState();
        // Some cases run as the beam wizard: the frame wizard runs again, with its own string table.
        SetRunningProgram(kFrameWizard);
        frmTexts::Reset();
        PageRulesTest::TearDown();
    }

    // A template of the store holding one frame width, written by that owner ("" for no owner row).
    void AddTemplate(const std::string& name, const std::string& owner, const std::string& width = "7") const {
        StoreTest::Rows rows = {{"1FrameWidth", width}};
        if (!owner.empty()) rows.emplace_back("PrgName", owner);
        clRDBUtl::ChangeFile(*form->ParamDB().DB(), [&](db::Database& store) { StoreTest::AddTemplate(store, name, rows); });
    }
    // A row of a template as the store's file on disk holds it; "" when there is none.
    std::string Stored(const std::string& table, const std::string& param) const {
        return StoreTest::StoredValue(form->ParamDB().DbPath(), table, param);
    }

    void SetTitle(const std::string& title) const {
        Item("textboxTemplateTitle").SetText(title);
        form->ControlsToParams();
    }
    std::string Title() const { return Item("textboxTemplateTitle").Text(); }
    std::string TitleParameter() const { return form->Params().Item("TemplateTitle")->AsString(); }
    double FrameWidth() const { return form->Params().Item("FrameWidth")->AsDouble(); }
    // The frame width shown in the dialog and held by the parameters, with nothing left to save.
    void ShowFrameWidth(double width) const {
        Item("textboxFrameWidth").SetText(core::FormatInvariant(width));
        form->ControlsToParams();
        form->IsModified = false;
    }

    // Presses the main dialog's button; the script plays the user in the dialog it opens.
    void UseDialog(const char* button, const char* dialogName, std::function<void(ui::Form&)> script) {
        desktop.modal.Queue(dialogName, std::move(script));
        Reveal(Item(button));
        Item(button).SetVisible(true);
        ASSERT_TRUE(ui::UserInput::Click(Item(button))) << button;
        ASSERT_FALSE(desktop.modal.shownForms.empty());
        EXPECT_EQ(desktop.modal.shownForms.back(), dialogName);
    }
    // Types the name and presses the dialog's button.
    void Act(const char* button, const char* dialogName, const std::string& name) {
        UseDialog(button, dialogName, [name](ui::Form& shown) {
            ASSERT_TRUE(ui::UserInput::EditText(shown.Item("TextBox1"), name));
            ASSERT_TRUE(ui::UserInput::Click(shown.Item(shown.FindControl("cmdOpen") ? "cmdOpen" : "cmdSave")));
            EXPECT_FALSE(shown.IsLoaded());
        });
    }
    void Open(const std::string& name) { Act("commandbuttonLoadTemplate", "frmOpenTemplate", name); }
    void Save(const std::string& name) { Act("commandbuttonSaveTemplate", "frmSaveTemplate", name); }

    static std::vector<std::string> Rows(const ui::Form& shown) {
        const auto& list = shown.Get<ui::ListBox>("ListBox1");
        std::vector<std::string> rows;
        for (int i = 0; i < list.ListCount(); ++i) rows.push_back(list.List(i));
        return rows;
    }

    ProgramWorkflow workflow;
    std::unique_ptr<MainDialogCommands> commands;
};

using Names = std::vector<std::string>;

TEST_F(TemplateDialogsTest, TheOpenListShowsThisProgramsTemplatesUnlessAllAreAskedFor) {
    struct Case {
        const WizardProgram& program;
        Names own;
    };
    // A template without an owner row belongs to the frame wizard in both programs; the system
    // templates are never listed.
    for (const Case& c : {Case{kFrameWizard, {"Old", "Frame"}}, Case{kBeamWizard, {"Beam"}}}) {
        SetRunningProgram(c.program);
        UseDialog("commandbuttonLoadTemplate", "frmOpenTemplate", [&](ui::Form& shown) {
            EXPECT_EQ(Rows(shown), c.own) << c.program.PrgName;
            EXPECT_EQ(shown.Item("TextBox1").Text(), "Start");
            ASSERT_TRUE(ui::UserInput::Click(shown.Item("OptionButtonAllPrg")));
            EXPECT_FALSE(shown.Get<ui::OptionButton>("OptionButtonCurrentPrgOnly").IsTrue());
            EXPECT_EQ(Rows(shown), (Names{"Old", "Frame", "Beam", "Foreign"}));
            ASSERT_TRUE(ui::UserInput::EditText(shown.Item("TextBox1"), "typed"));
            ASSERT_TRUE(ui::UserInput::Click(shown.Item("OptionButtonCurrentPrgOnly")));
            EXPECT_EQ(Rows(shown), c.own);
            EXPECT_EQ(shown.Item("TextBox1").Text(), "typed");
            ASSERT_TRUE(ui::UserInput::Click(shown.Item("cmdCancel")));
        });
    }
    EXPECT_EQ(Title(), "Start");
    // The frame wizard's save dialog lists both programs' templates; the beam wizard's its own only,
    // since a beam template is no place to keep a frame.
    for (const Case& c : {Case{kFrameWizard, {"Old", "Frame", "Beam", "Foreign"}}, Case{kBeamWizard, {"Beam"}}}) {
        SetRunningProgram(c.program);
        UseDialog("commandbuttonSaveTemplate", "frmSaveTemplate", [&](ui::Form& shown) {
            EXPECT_EQ(Rows(shown), c.own) << c.program.PrgName;
            ASSERT_TRUE(ui::UserInput::CloseWindow(shown));
        });
    }
}

TEST_F(TemplateDialogsTest, OpenReadsThisProgramsTemplateAndLeavesTheOtherProgramsToTheTick) {
    struct Case {
        std::string typed;
        double width;         // the frame width afterwards
        std::string title;    // the title afterwards
        std::string program;  // the pending switch
        std::string launched;
    };
    const double start = FrameWidth();
    const std::vector<Case> cases = {
        {"Frame", 7, "Frame", "", ""},
        // Looked up trimmed, as Save writes it; the title is the name as typed.
        {"  frame ", 7, "  frame ", "", ""},
        {"Old", 7, "Old", "", ""},
        {" Beam", start, "Start", "Kivra", "Beam"},
        // An owner that is neither wizard, and a name that is no template: nothing happens.
        {"Foreign", start, "Start", "", ""},
        {"Missing", start, "Start", "", ""},
        {"", start, "Start", "", ""},
    };
    for (const Case& c : cases) {
        ShowFrameWidth(start);
        SetTitle("Start");
        modMain::state().gLaunchProgram.clear();
        modMain::state().gLaunchTemplate.clear();
        Open(c.typed);
        EXPECT_DOUBLE_EQ(FrameWidth(), c.width) << c.typed;
        EXPECT_DOUBLE_EQ(core::Val(Item("textboxFrameWidth").Text()), c.width) << c.typed;
        EXPECT_EQ(Title(), c.title) << c.typed;
        EXPECT_EQ(TitleParameter(), c.title) << c.typed;
        EXPECT_EQ(modMain::state().gLaunchProgram, c.program) << c.typed;
        EXPECT_EQ(modMain::state().gLaunchTemplate, c.launched) << c.typed;
        EXPECT_FALSE(form->IsModified) << c.typed;
    }

    // The tick starts the other wizard with the template and ends this one.
    Open("Beam");
    modMain::CheckHostState();
    ASSERT_EQ(desktop.programs.calls.size(), 1u);
    EXPECT_TRUE(desktop.programs.calls[0].program.ends_with("/kivra"));
    EXPECT_EQ(desktop.programs.calls[0].arguments, Names{"Beam"});
    EXPECT_TRUE(modMain::state().gLaunchProgram.empty());
}

TEST_F(TemplateDialogsTest, TheBeamWizardSwitchesForFrameTemplatesAndThoseWithoutOwner) {
    SetRunningProgram(kBeamWizard);
    const double start = FrameWidth();
    Open("Old");
    EXPECT_EQ(modMain::state().gLaunchProgram, "Zorvan");
    EXPECT_EQ(modMain::state().gLaunchTemplate, "Old");
    EXPECT_DOUBLE_EQ(FrameWidth(), start);
    EXPECT_EQ(Title(), "Start");
}

TEST_F(TemplateDialogsTest, SaveProposesTheTitleWithoutOneLeadingDoubleUnderscore) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"__last", "last"}, {"____x", "__x"}, {"Hall", "Hall"}, {"a__b", "a__b"}, {"_x", "_x"}};
    for (const auto& [title, proposed] : cases) {
        SetTitle(title);
        UseDialog("commandbuttonSaveTemplate", "frmSaveTemplate", [&proposed](ui::Form& shown) {
            EXPECT_EQ(shown.Item("TextBox1").Text(), proposed);
            ASSERT_TRUE(ui::UserInput::Click(shown.Item("cmdCancel")));
            EXPECT_FALSE(shown.IsLoaded());
        });
        EXPECT_EQ(Title(), title);
    }
}

TEST_F(TemplateDialogsTest, SaveWritesTheTemplateAndOnlyThenChangesTheTitle) {
    ShowFrameWidth(12);

    // Onto an existing template: the user is asked first; No writes nothing and keeps the dialog
    // open for another name.
    desktop.messageBox.answers = {ui::MessageResult::No};
    UseDialog("commandbuttonSaveTemplate", "frmSaveTemplate", [](ui::Form& shown) {
        ASSERT_TRUE(ui::UserInput::EditText(shown.Item("TextBox1"), "Beam"));
        ASSERT_TRUE(ui::UserInput::Click(shown.Item("cmdSave")));
        EXPECT_TRUE(shown.IsLoaded());
        ASSERT_TRUE(ui::UserInput::Click(shown.Item("cmdCancel")));
    });
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_EQ(desktop.messageBox.calls[0].text, "A template named \"Beam\" already exists. Do you want to replace it?");
    EXPECT_EQ(desktop.messageBox.calls[0].buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(Stored("Beam", "1FrameWidth"), "7");
    EXPECT_EQ(Title(), "Start");
    desktop.messageBox.calls.clear();

    // Yes: the other wizard's template is replaced, now this wizard's.
    desktop.messageBox.answers = {ui::MessageResult::Yes};
    Save("Beam");
    EXPECT_EQ(desktop.messageBox.calls.size(), 1u);
    desktop.messageBox.calls.clear();
    EXPECT_EQ(Stored("Beam", "1FrameWidth"), "12");
    EXPECT_EQ(Stored("Beam", "PrgName"), "Zorvan");
    EXPECT_EQ(Stored("__last", "1FrameWidth"), "12");
    // The template holds the title it had before this save.
    EXPECT_EQ(Stored("Beam", "TemplateTitle"), "Start");
    EXPECT_EQ(Title(), "Beam");
    EXPECT_EQ(TitleParameter(), "Beam");
    form->ParamsToControls();
    EXPECT_EQ(Title(), "Beam");

    // Saved trimmed, titled as typed; the open dialog proposes that title and finds the template.
    Save("  Hall ");
    EXPECT_EQ(Stored("Hall", "1FrameWidth"), "12");
    EXPECT_EQ(Title(), "  Hall ");
    ShowFrameWidth(3);
    UseDialog("commandbuttonLoadTemplate", "frmOpenTemplate", [](ui::Form& shown) {
        ASSERT_TRUE(ui::UserInput::Click(shown.Item("cmdOpen")));
    });
    EXPECT_DOUBLE_EQ(FrameWidth(), 12);

    // A blank name and a name the store refuses write nothing and keep the title.
    const std::string file = form->ParamDB().DbPath();
    const auto before = std::filesystem::last_write_time(file);
    Save("   ");
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
    EXPECT_EQ(Title(), "  Hall ");
    // The names of the store's own tables are refused as a rename refuses them: the system table is
    // not replaced, and the dialog stays for another name.
    const std::string defaultWidth = Stored("__default", "1FrameWidth");
    for (const char* reserved : {"___version", "  __sys", "__last", "__default"}) {
        SCOPED_TRACE(reserved);
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers = {ui::MessageResult::OK};
        const auto written = std::filesystem::last_write_time(file);
        UseDialog("commandbuttonSaveTemplate", "frmSaveTemplate", [reserved](ui::Form& shown) {
            ASSERT_TRUE(ui::UserInput::EditText(shown.Item("TextBox1"), reserved));
            ASSERT_TRUE(ui::UserInput::Click(shown.Item("cmdSave")));
            EXPECT_TRUE(shown.IsLoaded());
            ASSERT_TRUE(ui::UserInput::Click(shown.Item("cmdCancel")));
        });
        ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
        EXPECT_EQ(desktop.messageBox.calls[0].text, "A template name cannot begin with \"__\", the mark of the "
                                                     "template file's own tables: \"" + core::Trim(reserved) + "\".");
        EXPECT_EQ(std::filesystem::last_write_time(file), written);
    }
    EXPECT_EQ(Stored("__default", "1FrameWidth"), defaultWidth);
    EXPECT_EQ(Title(), "  Hall ");
    EXPECT_EQ(TitleParameter(), "  Hall ");
}

TEST_F(TemplateDialogsTest, ADoubleClickOnARowActsOnItAndCancelChangesNothing) {
    ShowFrameWidth(12);
    desktop.messageBox.answers = {ui::MessageResult::Yes};  // replace "Frame"
    UseDialog("commandbuttonSaveTemplate", "frmSaveTemplate", [](ui::Form& shown) {
        auto& list = shown.Get<ui::ListBox>("ListBox1");
        // Below the last row: nothing chosen, nothing saved.
        ASSERT_TRUE(ui::UserInput::DoubleClick(list));
        EXPECT_TRUE(shown.IsLoaded());
        ASSERT_TRUE(ui::UserInput::ChooseRow(list, 1));
        EXPECT_EQ(shown.Item("TextBox1").Text(), "Frame");
        ASSERT_TRUE(ui::UserInput::DoubleClick(list));
        EXPECT_FALSE(shown.IsLoaded());
    });
    EXPECT_EQ(Stored("Frame", "1FrameWidth"), "12");
    EXPECT_EQ(Title(), "Frame");

    // Cancel after choosing a row, and the window's close box, read nothing.
    UseDialog("commandbuttonLoadTemplate", "frmOpenTemplate", [](ui::Form& shown) {
        ASSERT_TRUE(ui::UserInput::ChooseRow(shown.Get<ui::ListBox>("ListBox1"), 0));
        ASSERT_TRUE(ui::UserInput::Click(shown.Item("cmdCancel")));
    });
    UseDialog("commandbuttonLoadTemplate", "frmOpenTemplate", [](ui::Form& shown) {
        ASSERT_TRUE(ui::UserInput::ChooseRow(shown.Get<ui::ListBox>("ListBox1"), 0));
        ASSERT_TRUE(ui::UserInput::CloseWindow(shown));
    });
    EXPECT_DOUBLE_EQ(FrameWidth(), 12);
    EXPECT_EQ(Title(), "Frame");

    UseDialog("commandbuttonLoadTemplate", "frmOpenTemplate", [](ui::Form& shown) {
        auto& list = shown.Get<ui::ListBox>("ListBox1");
        ASSERT_TRUE(ui::UserInput::ChooseRow(list, 0));
        ASSERT_TRUE(ui::UserInput::DoubleClick(list));
    });
    EXPECT_DOUBLE_EQ(FrameWidth(), 7);
    EXPECT_EQ(Title(), "Old");
}

}  // namespace
