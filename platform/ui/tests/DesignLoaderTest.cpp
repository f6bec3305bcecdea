#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/RecordingServices.h"
#include "platform/ui/TextControls.h"
#include "platform/ui/ToggleControls.h"
#include "platform/ui/UserInput.h"

namespace {

const std::string kSample = std::string(ZORVAN_TEST_DATA_DIR) + "/sample-dialog.xml";

TEST(DesignLoaderTest, LoadsControlsWithTheirNestingTextsAndStyles) {
    ui::RecordingServices services;
    const std::unique_ptr<ui::Form> form = ui::LoadDesign(kSample);
    EXPECT_EQ(form->Name(), "frmSample");
    EXPECT_EQ(form->Caption(), "Sample");
    EXPECT_EQ(form->Tag(), "NO LANG");
    EXPECT_EQ(form->Width(), 360);
    EXPECT_EQ(form->Controls().Count(), 15);

    auto& pages = form->Get<ui::MultiPage>("MultiPage1");
    EXPECT_EQ(pages.Parent()->Name(), "MainFrame");
    EXPECT_EQ(pages.Pages().Count(), 2);
    EXPECT_EQ(pages.Pages().Item(1).Caption(), "Bracings");
    EXPECT_EQ(pages.ShownIndex(), 1);

    auto& width = form->Get<ui::TextBox>("TEXTBOXFRAMEWIDTH");
    EXPECT_EQ(width.Parent()->Name(), "pageGeneral");
    EXPECT_EQ(width.Left(), 120);
    EXPECT_EQ(width.Width(), 60.5);
    EXPECT_EQ(width.ControlTipText(), "Frame width");

    auto& image = form->Get<ui::Image>("imageGeneral");
    EXPECT_FALSE(image.Visible());
    EXPECT_EQ(image.PictureSizeMode(), ui::PictureSizeMode::Stretch);
    EXPECT_TRUE(image.Picture().IsEmpty());
    ASSERT_EQ(services.log.lines.size(), 1u);  // the missing picture, logged once

    auto& combo = form->Get<ui::ComboBox>("comboboxBracingProfile1");
    EXPECT_EQ(combo.Style(), ui::ComboStyle::DropDownList);
    EXPECT_EQ(combo.ListWidth(), 120);
    EXPECT_EQ(form->Get<ui::ListBox>("ListBoxNoteTemplates").MultiSelect(), ui::MultiSelect::Extended);
    EXPECT_EQ(form->Get<ui::ListBox>("ListBoxNoteTemplates").ListStyle(), ui::ListStyle::Option);
    EXPECT_EQ(form->Item("commandbuttonWallBracingType1").Tag(), "Par=WallBracingType1");

    const ui::Control& label = form->Item("LabelKanton");
    EXPECT_EQ(label.BorderStyle(), ui::BorderStyle::Single);
    EXPECT_EQ(label.BackStyle(), ui::BackStyle::Transparent);
    EXPECT_EQ(label.ForeColor(), ui::Color::Rgb(0, 128, 0));
    EXPECT_EQ(label.BackColor(), ui::SystemColors::ButtonFace);
    EXPECT_FALSE(form->Item("checkboxTruss").Enabled());

    auto& spin = form->Get<ui::SpinButton>("SpinButtonSpans");
    EXPECT_EQ(spin.Value(), core::Variant(int32_t{3}));
    EXPECT_EQ(spin.Max(), 9);
    EXPECT_EQ(spin.SmallChange(), 2);
}

TEST(DesignLoaderTest, OptionGroupsOfOneNameOnTwoPagesStaySeparate) {
    const std::unique_ptr<ui::Form> form = ui::LoadDesign(kSample);
    auto& gable = form->Get<ui::OptionButton>("optionbuttonGableRoof");
    auto& byNumber = form->Get<ui::OptionButton>("optionbuttonRoofBracingByNumber");
    EXPECT_EQ(gable.GroupName(), "RoofType");
    gable.SetValue(core::Variant(true));
    byNumber.SetValue(core::Variant(true));
    EXPECT_TRUE(gable.IsTrue());
    form->Get<ui::OptionButton>("optionbuttonSinglePitchRoof").SetValue(core::Variant(true));
    EXPECT_FALSE(gable.IsTrue());
    EXPECT_TRUE(byNumber.IsTrue());
}

TEST(DesignLoaderTest, MalformedDesignsNameTheLineAndTheFault) {
    struct Case {
        const char* xml;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"<form name=\"f\">\n<label name=\"a\">\n</form>", "line 3"},
        {"<dialog name=\"f\"/>", "must begin with <form>"},
        {"<form/>", "needs a name"},
        {"<form name=\"f\">\n<slider name=\"s\"/></form>", "line 2: unknown control kind <slider>"},
        {"<form name=\"f\"><textbox name=\"t\" caption=\"x\"/></form>", "takes no attribute caption"},
        {"<form name=\"f\"><label name=\"l\" left=\"1,5\"/></form>", "left \"1,5\" is not a number"},
        {"<form name=\"f\"><label name=\"l\" width=\"-2\"/></form>", "must not be negative"},
        {"<form name=\"f\"><label name=\"l\" visible=\"yes\"/></form>", "visible must be true or false"},
        {"<form name=\"f\"><label name=\"l\" backcolor=\"red\"/></form>", "is no colour"},
        {"<form name=\"f\"><listbox name=\"l\" multiselect=\"some\"/></form>", "single, multi, extended"},
        {"<form name=\"f\"><listbox name=\"l\" liststyle=\"boxes\"/></form>", "plain, option"},
        {"<form name=\"f\">\n<label name=\"a\"/>\n<label name=\"A\"/></form>", "line 3: The form f already has a control named A"},
        {"<form name=\"f\"><page name=\"p\"/></form>", "unknown control kind <page>"},
        {"<form name=\"f\"><multipage name=\"m\"><label name=\"l\"/></multipage></form>", "only <page>"},
        {"<form name=\"f\"><multipage name=\"m\" value=\"1\"><page name=\"p\"/></multipage></form>", "value names no page"},
        {"<form name=\"f\"><textbox name=\"t\"><label name=\"l\"/></textbox></form>", "cannot hold other controls"},
        // Whole numbers: beyond 32 bits (undefined once cast), fractions, the first number beyond.
        {"<form name=\"f\"><spinbutton name=\"s\" max=\"1e10\"/></form>", "max must be a whole number from -2147483648"},
        {"<form name=\"f\"><spinbutton name=\"s\" min=\"-1e300\"/></form>", "min must be a whole number"},
        {"<form name=\"f\"><spinbutton name=\"s\" value=\"2147483648\"/></form>", "value must be a whole number"},
        {"<form name=\"f\"><spinbutton name=\"s\" smallchange=\"1.5\"/></form>", "smallchange must be a whole number"},
        {"<form name=\"f\"><multipage name=\"m\" value=\"4e9\"><page name=\"p\"/></multipage></form>", "value must be a whole number"},
    };
    for (const Case& c : cases) {
        try {
            ui::LoadDesignText(c.xml, "bad.xml", ".");
            ADD_FAILURE() << "accepted: " << c.xml;
        } catch (const core::UiError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            EXPECT_EQ(message.rfind("bad.xml, line ", 0), 0u) << message;
        }
    }
    EXPECT_THROW(ui::LoadDesign("/nonexistent/frmMain.xml"), core::IoError);
}

}  // namespace
