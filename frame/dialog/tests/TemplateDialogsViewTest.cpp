// The open and save template dialogs drawn by the Qt view, in English and in French: a picture of
// each kept in template-dialogs-shots/ of the test program's build folder, every caption whole and no two
// controls over each other.
#include "frame/dialog/tests/SaveShot.h"
#include "frame/dialog/tests/MainDialogFixture.h"
#include "framework/forms/frmTexts.h"
#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/workflow/frmOpenTemplate.h"
#include "framework/workflow/frmSaveTemplate.h"

#include "platform/qtui/FormView.h"
#include "platform/qtui/tests/DialogShots.h"
#include "platform/ui/Form.h"
#include "platform/ui/RecordingServices.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TemplateDialogsViewTest : public HostLinkTest {
protected:
    void TearDown() override {
        form.reset();
        dialog.reset();
        modBays::ResetState();
        frmTexts::Reset();  // translated in the last language the test ran in
        HostLinkTest::TearDown();
    }

    // The main dialog whose store the template dialogs list, made in a host of that language.
    void MakeMainDialogIn(int32_t language) {
        RestartHostIn(language);
        form.reset();
        dialog = MainDialogDesign::Load();
        form = MakeParamForm(*dialog);
        form->ReadDefault();
        for (const char* name : {"Hall", "Warehouse with two bays"}) form->ParamDB().WriteTemplate(name, form->Params());
        dialog->Item("textboxTemplateTitle").SetText("Hall with a long name");
    }

    // Draws the dialog, checks its captions and its controls' places, and keeps its picture.
    void Shoot(ui::Form& shown, const std::string& language) {
        qtui::FormView view(shown);
        shown.Show();
        QApplication::processEvents();
        for (const std::string& caption : dialogshots::CutCaptions(shown, view)) {
            ADD_FAILURE() << language << " " << shown.Name() << ": " << caption << " is cut";
        }
        for (const auto& [a, b] : dialogshots::Overlaps(shown, view)) ADD_FAILURE() << shown.Name() << ": " << a << " overlaps " << b;
        EXPECT_TRUE(SaveShot(*view.Window(), "template-dialogs-shots", shown.Name() + "-" + language));
        shown.Unload();
    }

    ui::RecordingServices desktop;
    std::unique_ptr<ui::Form> dialog;
    std::unique_ptr<clRParamForm> form;
};

TEST_F(TemplateDialogsViewTest, BothDialogsInEnglishAndInFrenchShowTheirCaptionsWhole) {
    struct Language {
        int32_t number;
        const char* name;
        const char* openCaption;
    };
    for (const Language& language : {Language{44, "english", "Open"}, Language{33, "french", "Ouvrir"}}) {
        MakeMainDialogIn(language.number);
        frmOpenTemplate open(*form);
        EXPECT_EQ(open.Form().Item("cmdOpen").Caption(), language.openCaption);
        Shoot(open.Form(), language.name);
        frmSaveTemplate save(*form);
        Shoot(save.Form(), language.name);
    }
}

}  // namespace
