#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Error.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/RecordingServices.h"
#include "platform/ui/TextControls.h"
#include "platform/ui/ToggleControls.h"
#include "platform/ui/UserInput.h"

namespace {

using ui::EventArgs;

// MainFrame > MultiPage1 > pages, one of them holding a frame with a box: the nesting the wizard
// dialogs have.
struct Tree {
    ui::Form form{"frmMain"};
    ui::Frame& mainFrame = form.Add<ui::Frame>("MainFrame");
    ui::MultiPage& pages = mainFrame.Add<ui::MultiPage>("MultiPage1");
    ui::Page& project = pages.AddPage("pageProject", "Project");
    ui::Page& geometry = pages.AddPage("pageGeometry", "Geometry");
    ui::TextBox& title = project.Add<ui::TextBox>("textboxTitle");
    ui::Frame& inner = geometry.Add<ui::Frame>("frameSupports");
    ui::ComboBox& support = inner.Add<ui::ComboBox>("comboboxSupportLeft");
    ui::CommandButton& close = mainFrame.Add<ui::CommandButton>("CommandButtonClose");
};

std::vector<std::string> names(const ui::ControlCollection& controls) {
    std::vector<std::string> result;
    for (int i = 0; i < controls.Count(); ++i) result.push_back(controls.Item(i).Name());
    return result;
}

TEST(ControlTreeTest, ControlsAreEnumeratedAtEveryLevelInDesignOrderWithoutPages) {
    Tree tree;
    EXPECT_EQ(names(tree.form.Controls()), (std::vector<std::string>{"MainFrame", "MultiPage1", "textboxTitle",
                                                                     "frameSupports", "comboboxSupportLeft",
                                                                     "CommandButtonClose"}));
    EXPECT_EQ(names(tree.geometry.Controls()), (std::vector<std::string>{"frameSupports", "comboboxSupportLeft"}));
    EXPECT_THROW(tree.form.Controls().Item(6), core::IndexError);
    EXPECT_EQ(tree.pages.Pages().Count(), 2);
    EXPECT_EQ(tree.pages.Pages().Item(1).Caption(), "Geometry");
    EXPECT_EQ(tree.support.Parent()->Parent(), &tree.geometry);
    EXPECT_EQ(tree.geometry.Parent(), &tree.pages);
    EXPECT_EQ(tree.mainFrame.Parent(), &tree.form);
    EXPECT_EQ(tree.form.Parent(), nullptr);
}

TEST(ControlTreeTest, LookupByNameIgnoresCaseAndStaysInsideTheContainerAsked) {
    Tree tree;
    EXPECT_EQ(&tree.form.Item("COMBOBOXsupportleft"), &tree.support);
    EXPECT_EQ(tree.form.FindControl("pagegeometry"), &tree.geometry);
    EXPECT_EQ(tree.geometry.Controls().Find("TEXTBOXTITLE"), nullptr);
    EXPECT_EQ(&tree.project.Controls().Item("textboxtitle"), &tree.title);
    EXPECT_EQ(tree.form.Controls().Find("pageProject"), nullptr);  // pages are reached through their multi-page
    EXPECT_THROW(tree.form.Item("textboxMissing"), core::UiError);
    EXPECT_THROW(tree.form.Get<ui::TextBox>("comboboxSupportLeft"), core::UiError);
    EXPECT_THROW(tree.project.Add<ui::Label>("TextBoxTitle"), core::UiError);
}

TEST(ControlTreeTest, PropertiesAKindLacksRaiseUiError) {
    Tree tree;
    EXPECT_THROW(tree.title.Caption(), core::UiError);
    EXPECT_THROW(tree.close.Value(), core::UiError);
    EXPECT_THROW(tree.title.SetPicture(ui::Picture()), core::UiError);
    EXPECT_THROW(tree.mainFrame.SetFocus(), core::UiError);
    EXPECT_EQ(tree.pages.TypeName(), "MultiPage");
    EXPECT_NO_THROW(tree.close.SetCaption("Close"));
}

TEST(ControlTreeTest, MultiPageValueIsThePageShown) {
    Tree tree;
    std::vector<int> changes;
    tree.form.On("MultiPage1_Change", [&](EventArgs&) { changes.push_back(tree.pages.ShownIndex()); });
    EXPECT_EQ(tree.pages.Value(), core::Variant(int32_t{0}));
    tree.pages.SetValue(core::Variant(int16_t{1}));
    EXPECT_EQ(tree.pages.SelectedItem(), &tree.geometry);
    EXPECT_THROW(tree.pages.SetValue(core::Variant(int16_t{2})), core::ArgumentError);
    ASSERT_TRUE(ui::UserInput::ChoosePage(tree.pages, 0));
    // Hiding the page shown moves to the first page still visible; with none left, none is shown,
    // and the first page shown again is shown.
    tree.project.SetVisible(false);
    EXPECT_EQ(tree.pages.ShownIndex(), 1);
    EXPECT_FALSE(ui::UserInput::ChoosePage(tree.pages, 0));
    tree.geometry.SetVisible(false);
    EXPECT_EQ(tree.pages.ShownIndex(), -1);
    EXPECT_EQ(tree.pages.SelectedItem(), nullptr);
    tree.project.SetVisible(true);
    EXPECT_EQ(tree.pages.ShownIndex(), 0);
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 1, -1, 0}));

    // A multi-page without tabs takes no choice of its user: only its program shows its pages.
    tree.pages.SetStyle(ui::MultiPageStyle::None);
    EXPECT_FALSE(ui::UserInput::ChoosePage(tree.pages, 1));
    EXPECT_EQ(tree.pages.ShownIndex(), 0);
}

TEST(ControlTreeTest, ComboTextSelectsItsRowAndADropDownListRefusesOtherTexts) {
    Tree tree;
    for (const char* row : {"Pinned", "Fixed"}) tree.support.AddItem(row);
    tree.support.SetText("Fixed");
    EXPECT_EQ(tree.support.ListIndex(), 1);
    tree.support.SetText("fixed");  // rows match exactly
    EXPECT_EQ(tree.support.ListIndex(), -1);
    tree.support.SetListIndex(0);
    EXPECT_EQ(tree.support.Text(), "Pinned");
    tree.support.AddItem("Free", 0);
    EXPECT_EQ(tree.support.ListIndex(), 1);
    EXPECT_THROW(tree.support.SetListIndex(3), core::ArgumentError);
    tree.support.SetStyle(ui::ComboStyle::DropDownList);
    EXPECT_THROW(tree.support.SetText("Sliding"), core::ArgumentError);
    tree.support.Clear();
    EXPECT_EQ(tree.support.Value(), core::Variant(""));
    EXPECT_EQ(tree.support.ListCount(), 0);
}

TEST(ControlTreeTest, ListBoxValueIsTheSelectedRowOrNull) {
    ui::Form form("frmPref");
    auto& list = form.Add<ui::ListBox>("ListBoxVisiblePages");
    int changes = 0;
    form.On("ListBoxVisiblePages_Change", [&](EventArgs&) { ++changes; });
    for (const char* row : {"Project", "-> General", "Bays"}) list.AddItem(row);
    EXPECT_TRUE(list.Value().IsNull());
    list.SetValue(core::Variant("-> General"));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_TRUE(list.Selected(1));
    list.RemoveItem(0);
    EXPECT_EQ(list.Text(), "-> General");
    list.RemoveItem(0);  // the selected row goes: the selection changes
    EXPECT_TRUE(list.Value().IsNull());
    EXPECT_EQ(changes, 2);
    list.SetMultiSelect(ui::MultiSelect::Multi);
    EXPECT_THROW(list.SetValue(core::Variant("Bays")), core::UiError);
    EXPECT_THROW(list.Selected(1), core::IndexError);
}

TEST(ControlTreeTest, SpinButtonKeepsItsValueInRange) {
    ui::Form form("frmBeam");
    auto& spin = form.Add<ui::SpinButton>("SpinButtonSpans");
    spin.SetRange(1, 5);
    EXPECT_EQ(spin.Value(), core::Variant(int32_t{1}));
    spin.SetValue(core::Variant(2.5));  // banker's rounding
    EXPECT_EQ(spin.Value(), core::Variant(int32_t{2}));
    spin.SetValue(core::Variant(int16_t{9}));
    EXPECT_EQ(spin.Value(), core::Variant(int32_t{5}));
    ASSERT_TRUE(ui::UserInput::Spin(spin, false));
    EXPECT_EQ(spin.Value(), core::Variant(int32_t{4}));
}

TEST(ControlTreeTest, FormLifecycleEvents) {
    ui::RecordingServices services;
    ui::Form form("frmPref");
    std::vector<std::string> log;
    for (const char* event : {"Initialize", "Resize", "Terminate"}) {
        form.On(std::string("UserForm_") + event, [&log, event](EventArgs&) { log.push_back(event); });
    }
    form.Initialize();
    form.Show();
    EXPECT_TRUE(form.Visible());
    EXPECT_THROW(form.Show(ui::ShowMode::Modal), core::UiError);
    ui::UserInput::SetWindowState(form, ui::WindowState::Minimized);
    ui::UserInput::SetWindowState(form, ui::WindowState::Minimized);
    ui::UserInput::Resize(form, 300, 200);
    ui::UserInput::CloseWindow(form);
    EXPECT_FALSE(ui::UserInput::CloseWindow(form));
    EXPECT_FALSE(form.Visible());
    EXPECT_THROW(form.Show(), core::UiError);
    EXPECT_EQ(log, (std::vector<std::string>{"Initialize", "Resize", "Resize", "Terminate"}));
    EXPECT_NE(form.hWnd(), ui::Form("other").hWnd());
}

TEST(ControlTreeTest, ModalShowReturnsWhenTheUserHasClosedTheForm) {
    ui::RecordingServices services;
    ui::Form form("frmCovers");
    auto& ok = form.Add<ui::CommandButton>("CmdOK");
    bool applied = false;
    form.On("CmdOK_Click", [&](EventArgs&) {
        applied = true;
        form.Hide();
    });
    services.modal.Queue("FRMCOVERS", [&](ui::Form& shown) {
        EXPECT_TRUE(shown.IsShownModal());
        ui::UserInput::Click(ok);
    });
    form.Show(ui::ShowMode::Modal);
    EXPECT_TRUE(applied);
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(form.IsLoaded());
    // Without a script the user closes the window at once.
    form.Show(ui::ShowMode::Modal);
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(services.modal.shownForms, (std::vector<std::string>{"frmCovers", "frmCovers"}));
}

// The view's side: one observer per form sees every real change.
struct RecordingObserver : ui::FormObserver {
    std::vector<std::pair<std::string, ui::Property>> changes;
    void PropertyChanged(ui::Control& control, ui::Property property) override {
        changes.emplace_back(control.Name(), property);
    }
};

TEST(ControlTreeTest, ObserverSeesEveryRealPropertyChange) {
    Tree tree;
    RecordingObserver observer;
    tree.form.SetObserver(&observer);
    tree.title.SetText("Hall");
    tree.title.SetText("Hall");
    tree.support.SetVisible(false);
    tree.close.SetBackColor(ui::Color::Rgb(255, 255, 0));
    tree.pages.SetValue(core::Variant(int32_t{1}));
    tree.form.Repaint();
    using P = ui::Property;
    EXPECT_EQ(observer.changes, (std::vector<std::pair<std::string, P>>{{"textboxTitle", P::Value},
                                                                        {"comboboxSupportLeft", P::Visible},
                                                                        {"CommandButtonClose", P::BackColor},
                                                                        {"MultiPage1", P::Value},
                                                                        {"frmMain", P::Repaint}}));
}

}  // namespace
