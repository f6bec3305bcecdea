// The template organizer and its rename dialog drawn by the Qt view, in English and in French: a
// picture of each kept in template-organizer-shots/ of the test program's build folder, every caption whole, no
// two controls over each other, and the picture buttons showing their pictures.
#include "frame/dialog/MainDialogDesign.h"
#include "frame/dialog/tests/MainDialogFixture.h"
#include "frame/dialog/tests/SaveShot.h"
#include "framework/forms/WizardDialog.h"
#include "framework/forms/frmTexts.h"
#include "framework/forms/modMain.h"
#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/workflow/clRTemplateMngr.h"
#include "framework/workflow/frmTemplateMngr.h"

#include "platform/qtui/FormView.h"
#include "platform/qtui/tests/DialogShots.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/RecordingServices.h"
#include "platform/ui/UserInput.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The frame wizard's main dialog as the organizer reaches it.
class MainDialog : public WizardDialog {
public:
    MainDialog() : form_(MainDialogDesign::Load()), paramForm_(MakeParamForm(*form_)) {}
    ui::Form& Form() override { return *form_; }
    clRParamForm& ParamForm() override { return *paramForm_; }

private:
    std::unique_ptr<ui::Form> form_;
    std::unique_ptr<clRParamForm> paramForm_;
};

class TemplateOrganizerViewTest : public HostLinkTest {
protected:
    void TearDown() override {
        modMain::ResetState();
        main.reset();
        frmTexts::Reset();
        modBays::ResetState();
        HostLinkTest::TearDown();
    }

    // The main dialog in a host of that language, its store holding a few templates.
    void MakeMainDialogIn(int32_t language) {
        RestartHostIn(language);
        frmTexts::Reset();
        modMain::ResetState();
        main = std::make_unique<MainDialog>();
        main->ParamForm().ReadDefault();
        for (const char* name : {"Hall", "Warehouse with two bays and a crane", "Shed"}) {
            main->ParamForm().ParamDB().WriteTemplate(name, main->ParamForm().Params());
        }
        modMain::state().MainForm = main.get();
    }

    void Check(ui::Form& shown, qtui::FormView& view, const std::string& language) {
        QApplication::processEvents();
        for (const std::string& caption : dialogshots::CutCaptions(shown, view)) {
            ADD_FAILURE() << language << " " << shown.Name() << ": " << caption << " is cut";
        }
        for (const auto& [a, b] : dialogshots::Overlaps(shown, view)) {
            ADD_FAILURE() << shown.Name() << ": " << a << " overlaps " << b;
        }
        EXPECT_TRUE(SaveShot(*view.Window(), "template-organizer-shots", shown.Name() + "-" + language));
    }

    ui::RecordingServices desktop;
    std::unique_ptr<MainDialog> main;
};

TEST_F(TemplateOrganizerViewTest, TheOrganizerAndItsRenameDialogInEnglishAndInFrench) {
    struct Language {
        int32_t number;
        const char* name;
        const char* copyAll;
    };
    for (const Language& language : {Language{44, "english", "Copy all >>"}, Language{33, "french", "Tout copier >>"}}) {
        SCOPED_TRACE(language.name);
        MakeMainDialogIn(language.number);
        clRTemplateMngr manager;
        ui::Form& organizer = manager.Organizer().Form();
        EXPECT_EQ(organizer.Item("cmdCopyAll2Ext").Caption(), language.copyAll);
        qtui::FormView view(organizer);
        uintptr_t renameWindow = 0;
        desktop.modal.Queue("frmTemplateMngr", [&](ui::Form& shown) {
            EXPECT_EQ(manager.Organizer().ListBoxMain().ListCount(), 3);
            for (const char* button : {"cmdMainDel", "cmdMainRename", "cmdExtNew", "cmdExtOpen", "cmdExtSaveAs"}) {
                const auto* widget = qobject_cast<const QPushButton*>(view.WidgetOf(shown.Item(button)));
                ASSERT_NE(widget, nullptr) << button;
                EXPECT_FALSE(widget->icon().isNull()) << button;
            }
            Check(shown, view, language.name);
            // The rename dialog over it, for the second template.
            desktop.modal.Queue("frmTemplateRen", [&](ui::Form& rename) {
                renameWindow = rename.hWnd();  // the handle it had when it was made top-most
                qtui::FormView renameView(rename);
                EXPECT_EQ(rename.Item("TextBoxOldName").Text(), "Warehouse with two bays and a crane");
                Check(rename, renameView, language.name);
            });
            ui::UserInput::ChooseRow(manager.Organizer().ListBoxMain(), 1);
            ui::UserInput::Click(shown.Item("cmdMainRename"));
        });
        manager.Show();
        EXPECT_EQ(desktop.modal.shownForms.back(), "frmTemplateRen");
        // A dialog of its own in front of the host, and the rename dialog in front of everything.
        const auto host = static_cast<uintptr_t>(gKalvo().GetKalvoApplication()->MainWindow().Handle());
        EXPECT_EQ(desktop.windows.owners[organizer.hWnd()], host);
        EXPECT_EQ(desktop.windows.topMost.back(), renameWindow);
    }
}

}  // namespace
