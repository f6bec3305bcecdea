#pragma once

#include "frame/dialog/MainDialogDesign.h"
#include "frame/dialog/PageRules.h"
#include "frame/dialog/tests/MainDialogFixture.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/frmIconPicker.h"
#include "framework/forms/modBays.h"
#include "framework/forms/tests/DialogPagesFixture.h"
#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/params/WizardProgram.h"
#include "framework/params/clRParameter.h"

#include "platform/core/NumberText.h"

#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/RecordingServices.h"
#include "platform/ui/UserInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The icon of the icon picker that its marker lies around; -1 for none.
inline int MarkedIcon(const ui::Form& picker) {
    const ui::Control& marker = picker.Item("LabelCurrentIcon");
    if (!marker.Visible()) return -1;
    for (int i = 0; picker.FindControl(frmIconPicker::IconName(i)); ++i) {
        const ui::Control& icon = picker.Item(frmIconPicker::IconName(i));
        if (marker.Left() < icon.Left() && icon.Left() < marker.Left() + marker.Width() && marker.Top() < icon.Top() &&
            icon.Top() < marker.Top() + marker.Height()) {
            return i;
        }
    }
    return -1;
}

// The main dialog loaded from its design over the embedded host, with its parameters and pages
// built and the starting template read into the parameters (not into the controls), for the tests
// of the page procedures. Control values are set as a user sets them.
class PageRulesTest : public DialogPagesTest {
protected:
    void SetUp() override {
        DialogPagesTest::SetUp();
        SetRunningProgram(kFrameWizard);
        rMain::InitFileServices();
        dialog = MainDialogDesign::Load();
        form = MakeParamForm(*dialog);
        form->BuildPages();
        form->ReadDefault();
        FillEveryBox();
    }
    // Every text and combo box gets a value, so that a page is complete unless a test empties a box.
    void FillEveryBox() const {
        for (ui::Control* control : dialog->Controls()) {
            const auto* combo = dynamic_cast<ui::ComboBox*>(control);
            if (combo && combo->Style() == ui::ComboStyle::DropDownList) continue;
            // A combo whose text must name a row takes its first row.
            if (combo && combo->MatchRequired() && combo->ListCount() > 0) {
                control->SetText(combo->List(0));
            } else if (combo || control->Kind() == ui::ControlKind::TextBox) {
                control->SetText(SoundText(*control));
            }
        }
    }
    // "1", or what the box's parameter takes where it does not take 1: a limit for a ratio, the
    // least count for a count that starts above 1.
    std::string SoundText(const ui::Control& box) const {
        const clRParameter* par = form->Params().Item(form->GetParNameFromControlName(box.Name()));
        if (par && par->Unit() == UnitCode::Ratio) return "1/200";
        if (par && par->Unit() < 0 && par->RangeLimited() && !par->IsWithinRange(1)) return core::FormatGeneral(par->RangeMin());
        return "1";
    }
    // Brings the page that holds the control to the front, as the user does before using it.
    void Reveal(const ui::Control& control) const {
        for (const ui::Control* c = &control; c; c = c->Parent()) {
            if (const auto* page = dynamic_cast<const ui::Page*>(c)) page->Owner().SetValue(int32_t{page->Index()});
        }
    }
    // Ticks or clears a check box, or chooses an option button, with a click when its value differs.
    void Tick(const std::string& name, bool ticked = true) const {
        ui::Control& box = Item(name);
        if (core::CBool(box.Value()) == ticked) return;
        Reveal(box);
        ASSERT_TRUE(ui::UserInput::Click(box)) << name;
    }
    // Types a text into a text or combo box.
    void Enter(const std::string& name, const std::string& text) const {
        ui::Control& box = Item(name);
        Reveal(box);
        ASSERT_TRUE(ui::UserInput::EditText(box, text)) << name;
    }
};
