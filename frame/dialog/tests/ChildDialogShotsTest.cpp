// The dialogs that the frame wizard's buttons open, drawn by the Qt view as its user meets them, in
// English and in French: every caption whole, no two controls of a dialog's top level over each
// other, no English word left in the French ones, and a picture of each kept in
// child-dialog-shots/ of the test program's build folder.
#include "frame/dialog/tests/SaveShot.h"
#include "frame/dialog/tests/StartedWizardFixture.h"

#include "platform/qtui/FormView.h"
#include "platform/qtui/tests/DialogShots.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/Services.h"
#include "platform/ui/UserInput.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Shows each modal dialog in a window of its own, checks and keeps its picture, then closes it as
// its window's close button does.
class ShootingModalRunner : public ui::ModalRunner {
public:
    explicit ShootingModalRunner(std::string language) : language_(std::move(language)) {}

    void RunModal(ui::Form& form) override {
        std::unique_ptr<qtui::FormView> own;
        qtui::FormView* view = qtui::FormView::Of(form);
        if (!view) {
            own = std::make_unique<qtui::FormView>(form);
            view = own.get();
        }
        form.Show();
        shown.insert(form.Name());
        const std::string name = form.Name() + (what.empty() ? "" : "-" + what);
        auto* tabs = dynamic_cast<ui::MultiPage*>(form.FindControl("MultiPage1"));
        if (!tabs) {
            Check(form, *view, name);
            if (then.act) {
                then.act(form);
                Check(form, *view, name + "-" + then.what);
            }
        } else {
            preferencesTab = tabs->Pages().Item(tabs->ShownIndex()).Name();
            for (int page = 0; page < tabs->Pages().Count(); ++page) {
                tabs->SetValue(page);
                Check(form, *view, name + "-" + tabs->Pages().Item(page).Name());
            }
        }
        if (form.IsLoaded()) ui::UserInput::CloseWindow(form);
    }

    // What the next dialog shows, for its picture's name when one dialog shows several things.
    std::string what;
    // What the user does next in it, then shown as a picture of its own.
    struct Step {
        std::string what;
        std::function<void(ui::Form&)> act;
    } then;
    std::set<std::string> shown;
    std::string preferencesTab;

private:
    // Checks the dialog as shown and keeps its picture as <name>-<language>.png.
    void Check(const ui::Form& form, const qtui::FormView& view, const std::string& name) const {
        QApplication::processEvents();
        for (const std::string& caption : dialogshots::CutCaptions(form, view)) {
            ADD_FAILURE() << language_ << " " << name << ": " << caption << " is cut";
        }
        for (const auto& [a, b] : dialogshots::Overlaps(form, view)) {
            // The picker's mark lies around the current icon.
            if (a != "LabelCurrentIcon" && b != "LabelCurrentIcon") ADD_FAILURE() << name << ": " << a << " overlaps " << b;
        }
        for (const std::string& caption : dialogshots::CaptionsAwayFromTheirBoxes(form, view)) {
            ADD_FAILURE() << language_ << " " << name << ": " << caption << ", a row away";
        }
        if (language_ == "french") {
            for (const ui::Control* control : form.Controls()) {
                if (control->Visible() && control->HasCaption() && kEnglishWords.count(control->Caption())) {
                    ADD_FAILURE() << name << ": " << control->Name() << " reads \"" << control->Caption() << "\"";
                }
            }
        }
        EXPECT_TRUE(SaveShot(*view.Window(), "child-dialog-shots", name + "-" + language_));
    }

    // Captions of the dialogs' designs that a French dialog must not show.
    inline static const std::set<std::string> kEnglishWords = {"Cancel", "Close", "Apply", "Help", "Select type"};
    std::string language_;
};

class ChildDialogShotsTest : public StartedWizardTest, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        language = GetParam();
        StartedWizardTest::SetUp();
        runner = std::make_unique<ShootingModalRunner>(language == 33 ? "french" : "english");
        ui::ServiceSet set = desktop.AsSet();
        set.modal = runner.get();
        ui::Services::Install(set);
    }
    void TearDown() override {
        ui::Services::Install(desktop.AsSet());
        StartedWizardTest::TearDown();
    }

    // The user's click on a button of the main dialog, wherever its page lies.
    void Press(const char* name) {
        ui::EventArgs args;
        (*dialog->FindHandler(dialog->Item(name), ui::Event::Click))(args);
    }

    std::unique_ptr<ShootingModalRunner> runner;
};

TEST_P(ChildDialogShotsTest, EveryDialogOfTheButtonsShowsItsCaptionsWhole) {
    const auto click = [](const char* control) { return [control](ui::Form& form) { ui::UserInput::Click(form.Item(control)); }; };
    const auto choose = [](const char* list) {
        return [list](ui::Form& form) { ui::UserInput::ChooseRow(form.Get<ui::ListBox>(list), 0); };
    };
    const struct {
        const char* button;
        const char* what;
        ShootingModalRunner::Step then;
    } presses[] = {{"commandbuttonPreferences", "", {}},
                   {"commandbuttonCoverTypeBase", "", {}},
                   {"CommandButtonInsertBay", "", {"copy", click("OptionButtonCopyBay")}},
                   {"commandbuttonProfiles8", "", {"section", choose("ListBoxSections")}},
                   {"commandbuttonTrussType", "truss", {}},
                   {"commandbuttonWallBracingType1", "wall-bracing", {}},
                   {"commandbuttonRoofBracing1", "roof-bracing", {}}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.button);
        runner->what = press.what;
        runner->then = press.then;
        Press(press.button);
    }
    EXPECT_EQ(runner->shown, (std::set<std::string>{"frmPref", "frmCovers", "frmInsertBay", "frmSectionBrowser", "frmIconPicker"}));
    // The preferences open on the tab that holds something: the pages.
    EXPECT_EQ(runner->preferencesTab, "PagePages");
    for (const auto& call : desktop.messageBox.calls) ADD_FAILURE() << call.text;
}

INSTANTIATE_TEST_SUITE_P(Languages, ChildDialogShotsTest, ::testing::Values(44, 33),
                         [](const ::testing::TestParamInfo<int32_t>& info) { return info.param == 33 ? "French" : "English"; });

}  // namespace
