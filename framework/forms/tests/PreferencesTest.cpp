#include "WizardFixture.h"

#include "framework/forms/frmPref.h"
#include "framework/hostlink/rMain.h"

#include "platform/host/RunningHost.h"
#include "platform/host/tests/HostHome.h"
#include "platform/ui/Containers.h"
#include "platform/ui/RecordingServices.h"
#include "platform/ui/UserInput.h"

#include <gtest/gtest.h>

namespace {

// The Preferences dialog played by a user over the test wizard, with the embedded host's three note
// templates ("Support reactions", "Nodal displacements", "Bar internal forces", in list order).
class PreferencesTest : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        rMain::ResetState();
        app = host::RunningHost::Start();
        gKalvo();
        // As the wizards' dialogs do: a change of main page rebuilds the page-button bar.
        dialog->On("MultiPage1_Change", [this](ui::EventArgs&) { hooks.OnMainPageChanged(*form); });
        form->PageMngr().ChangeMainPage(form.get());
        hooks.log.clear();
    }
    void TearDown() override {
        rMain::ResetState();
        host::RunningHost::Stop();
        WizardTest::TearDown();
    }

    // Opens the dialog, lets `play` act on it, and answers the four lists as they were last shown.
    struct Lists {
        std::vector<std::string> shownPages, hiddenPages, offered, hidden;
    };
    Lists Play(const std::function<void(ui::Form&)>& play) {
        Lists seen;
        desktop.modal.Queue("frmPref", [&](ui::Form& dlg) {
            play(dlg);
            seen = {Rows(dlg, "ListBoxVisiblePages"), Rows(dlg, "ListBoxInvisiblePages"),
                    Rows(dlg, "ListBoxVisibleTemplates"), Rows(dlg, "ListBoxInvisibleTemplates")};
        });
        frmPref(*form).ShowModal();
        return seen;
    }
    static std::vector<std::string> Rows(ui::Form& dlg, const char* list) {
        std::vector<std::string> rows;
        const auto& box = dlg.Get<ui::ListBox>(list);
        for (int i = 0; i < box.ListCount(); ++i) rows.push_back(box.List(i));
        return rows;
    }
    // The user goes to the tab that holds the control first.
    static void ToTabOf(ui::Control& control) {
        auto* page = dynamic_cast<ui::Page*>(control.Parent());
        if (page && page->Owner().ShownIndex() != page->Index()) ui::UserInput::ChoosePage(page->Owner(), page->Index());
    }
    static void Choose(ui::Form& dlg, const char* list, const std::string& row) {
        auto& box = dlg.Get<ui::ListBox>(list);
        ToTabOf(box);
        for (int i = 0; i < box.ListCount(); ++i) {
            if (box.List(i) == row) ui::UserInput::ChooseRow(box, i, ui::SelectionModifier::Ctrl);
        }
    }
    static void Click(ui::Form& dlg, const char* button) {
        ToTabOf(dlg.Item(button));
        ui::UserInput::Click(dlg.Item(button));
    }

    std::vector<std::string> BarCaptions() const {
        std::vector<std::string> captions;
        for (const ui::CommandButton* button : form->PageButtons) {
            if (button->Visible()) captions.push_back(button->Caption());
        }
        return captions;
    }
    std::vector<std::string> HiddenTemplates() {
        std::vector<std::string> names;
        for (const char* name : {"Support reactions", "Nodal displacements", "Bar internal forces"}) {
            if (form->Params().IsTemplateHidden(name)) names.push_back(name);
        }
        return names;
    }

    ui::RecordingServices desktop;
    HostHome home;
    std::shared_ptr<host::Application> app;
};

// "pageSeismic" is hidden entirely; the fixture's "PageFooting" is not, as page names are compared
// with their case.
TEST_F(PreferencesTest, PagesHiddenEntirelyAreInNeitherList) {
    const Lists lists = Play([](ui::Form& dlg) { Click(dlg, "CmdCancel"); });
    EXPECT_EQ(lists.shownPages, (std::vector<std::string>{"General", "-> Geometry", "-> Footing", "-> Loads", "Bays", "-> Bay"}));
    EXPECT_TRUE(lists.hiddenPages.empty());
}

TEST_F(PreferencesTest, AHiddenSubPageLosesItsButtonOnOkOnly) {
    const std::vector<std::string> before = BarCaptions();
    ASSERT_EQ(before, (std::vector<std::string>{"Geometry", "Footing", "Loads"}));

    Lists lists = Play([](ui::Form& dlg) {
        Choose(dlg, "ListBoxVisiblePages", "-> Geometry");
        Click(dlg, "CmdHideSel");
        Click(dlg, "CmdCancel");
    });
    EXPECT_EQ(lists.hiddenPages, std::vector<std::string>{"-> Geometry"});
    EXPECT_EQ(BarCaptions(), before);
    EXPECT_FALSE(form->Pages().Item("pageGeometry").Hidden);

    lists = Play([](ui::Form& dlg) {
        Choose(dlg, "ListBoxVisiblePages", "-> Geometry");
        Click(dlg, "CmdHideSel");
        Click(dlg, "CmdOK");
    });
    EXPECT_TRUE(form->Pages().Item("pageGeometry").Hidden);
    EXPECT_EQ(BarCaptions(), (std::vector<std::string>{"Footing", "Loads"}));

    // Shown again from the hidden list.
    Play([](ui::Form& dlg) {
        Choose(dlg, "ListBoxInvisiblePages", "-> Geometry");
        Click(dlg, "CmdUnhideSel");
        Click(dlg, "CmdOK");
    });
    EXPECT_EQ(BarCaptions(), before);
}

TEST_F(PreferencesTest, HideAllHidesEveryMainPageAndEmptiesTheBar) {
    auto& mainPages = dialog->Get<ui::MultiPage>("MultiPage1");
    const Lists lists = Play([](ui::Form& dlg) {
        Click(dlg, "CmdHideAll");
        Click(dlg, "CmdOK");
    });
    EXPECT_TRUE(lists.shownPages.empty());
    EXPECT_FALSE(Ctl("pageGeneral").Visible());
    EXPECT_FALSE(Ctl("pageBays").Visible());
    EXPECT_EQ(mainPages.ShownIndex(), -1);
    EXPECT_TRUE(BarCaptions().empty());

    // "Show all" brings the first page back into view.
    Play([](ui::Form& dlg) {
        Click(dlg, "CmdUnhideAll");
        Click(dlg, "CmdOK");
    });
    EXPECT_EQ(mainPages.ShownIndex(), 0);
    EXPECT_EQ(BarCaptions(), (std::vector<std::string>{"Geometry", "Footing", "Loads"}));
}

// Hiding the main page shown moves the multi-page to the first page still shown, raising Change.
TEST_F(PreferencesTest, HidingTheShownMainPageShowsTheNextOne) {
    auto& mainPages = dialog->Get<ui::MultiPage>("MultiPage1");
    Play([](ui::Form& dlg) {
        Choose(dlg, "ListBoxVisiblePages", "General");
        Click(dlg, "CmdHideSel");
        Click(dlg, "CmdOK");
    });
    EXPECT_EQ(mainPages.ShownIndex(), 1);
    EXPECT_EQ(BarCaptions(), std::vector<std::string>{"Bay"});
}

TEST_F(PreferencesTest, TemplatesMoveInHostOrderReversed) {
    const Lists lists = Play([](ui::Form& dlg) {
        EXPECT_EQ(Rows(dlg, "ListBoxVisibleTemplates"),
                  (std::vector<std::string>{"Bar internal forces", "Nodal displacements", "Support reactions"}));
        Choose(dlg, "ListBoxVisibleTemplates", "Nodal displacements");
        Click(dlg, "CmdHideSelPT");
        Choose(dlg, "ListBoxVisibleTemplates", "Support reactions");
        Click(dlg, "CmdHideSelPT");
        Click(dlg, "CmdOK");
    });
    EXPECT_EQ(lists.offered, std::vector<std::string>{"Bar internal forces"});
    EXPECT_EQ(lists.hidden, (std::vector<std::string>{"Nodal displacements", "Support reactions"}));
    EXPECT_EQ(HiddenTemplates(), (std::vector<std::string>{"Support reactions", "Nodal displacements"}));

    // The dialog opens on the stored list; "Show all" and OK clear it.
    const Lists again = Play([](ui::Form& dlg) {
        Click(dlg, "CmdUnhideAllPT");
        Click(dlg, "CmdOK");
    });
    EXPECT_TRUE(again.hidden.empty());
    EXPECT_TRUE(HiddenTemplates().empty());
}

TEST_F(PreferencesTest, OkWithoutPageChangeRewritesOnlyTheTemplates) {
    form->Params().AddHiddenTemplate("Bar internal forces");
    Play([](ui::Form& dlg) {
        Click(dlg, "CmdHideAllPT");
        Click(dlg, "CmdOK");
    });
    EXPECT_EQ(std::count(hooks.log.begin(), hooks.log.end(), "OnMainPageChanged"), 0);
    EXPECT_EQ(HiddenTemplates().size(), 3u);
}

// Without the host's print engine the template lists are empty, and OK keeps the hidden list.
TEST_F(PreferencesTest, WithoutAPrintEngineTheHiddenTemplatesStay) {
    form->Params().AddHiddenTemplate("Bar internal forces");
    rMain::ResetState();
    host::RunningHost::Stop();
    const Lists lists = Play([](ui::Form& dlg) { Click(dlg, "CmdOK"); });
    EXPECT_TRUE(lists.offered.empty());
    EXPECT_TRUE(lists.hidden.empty());
    EXPECT_EQ(HiddenTemplates(), std::vector<std::string>{"Bar internal forces"});
}

}  // namespace
