// What the frame wizard refuses of its user's input: numbers outside what the building can take,
// texts that name no support or section, and what the page check and the runs then say.
#include "frame/dialog/tests/StartedWizardFixture.h"

#include "framework/forms/InputChecks.h"
#include "framework/forms/RunDrivers.h"
#include "framework/forms/clRPageMngr.h"
#include "framework/forms/frmInsertBay.h"
#include "framework/forms/modBays.h"
#include "framework/params/clRParameter.h"
#include "framework/hostlink/tests/HostLinkFixture.h"

#include "platform/core/Error.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/UserInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class InputChecksTest : public StartedWizardTest {
protected:
    // The user goes to the box's page, types the text into the box and leaves it for another box
    // of the page.
    void Type(const std::string& name, const std::string& text) {
        ui::Control& box = dialog->Item(name);
        ShowPageOf(box);
        ASSERT_TRUE(ui::UserInput::EditText(box, text)) << name;
        for (ui::Control* other : PageOf(box)->Controls()) {
            const bool isBox = other->Kind() == ui::ControlKind::TextBox || other->Kind() == ui::ControlKind::ComboBox;
            if (other != &box && isBox && other->IsReachable()) {
                ASSERT_TRUE(ui::UserInput::Focus(*other));
                return;
            }
        }
        FAIL() << "no other box on the page of " << name;
    }
    static ui::Page* PageOf(const ui::Control& control) {
        for (ui::Control* up = control.Parent(); up; up = up->Parent()) {
            if (auto* page = dynamic_cast<ui::Page*>(up)) return page;
        }
        return nullptr;
    }
    // The tab of the page's main page, then its page button (a main page without sub pages has none).
    void ShowPageOf(const ui::Control& box) {
        const ui::Page* shown = PageOf(box);
        ASSERT_NE(shown, nullptr) << box.Name();
        for (int32_t i = 1; i <= ParamForm().Pages().Count(); ++i) {
            const clRPage& page = ParamForm().Pages().Item(i);
            if (page.Control != shown) continue;
            ui::UserInput::ChoosePage(dialog->Get<ui::MultiPage>("MultiPage1"), page.Index1);
            if (page.Index2 < 0) return;
            const int16_t button = ParamForm().PageMngr().ButtonOfSubPage(ParamForm(), page.Index2);
            ASSERT_GE(button, 0);
            ASSERT_TRUE(ui::UserInput::Click(dialog->Item("cmdBtnPage" + std::to_string(button))));
            return;
        }
        FAIL() << "no page holds " << box.Name();
    }
    void Click(const char* name) const { ui::UserInput::Click(dialog->Item(name)); }
    const clRPage& Page(const char* key) { return ParamForm().Pages().Item(std::string(key)); }
    bool PageValid(const char* key) {
        ParamForm().Hooks().ValidatePages(ParamForm(), nullptr);
        return Page(key).Valid;
    }
    std::string Messages() const {
        std::string all;
        for (const auto& call : desktop.messageBox.calls) all += call.text + "\n";
        return all;
    }
};

// What the generator cannot build keeps the page incomplete, and Preview says which page, which box
// and which range, and builds nothing.
TEST_F(InputChecksTest, PreviewRefusesWhatTheBuildingCannotTakeAndSaysWhere) {
    struct Case {
        const char* box;
        const char* text;
        const char* page;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"textboxFrameWidth", "0", "PageGeneralGeometry", {"\"General\"", "\"L\"", "0.01 m", "1000 m"}},
        {"textboxLeftColumnHeight", "-6", "PageGeneralGeometry", {"\"H1\"", "0.01 m"}},
        {"textboxFrameWidth", "abc", "PageGeneralGeometry", {"\"L\" does not hold a number"}},
        {"textboxEspacement", "0", "PageGeneral3D", {"0.01 m and 1000 m"}},
        {"comboboxSupportLeft", "1/200", "PageGeneralGeometry", {"\"Support type\"", "\"1/200\" is not in the list"}},
        {"comboboxProfile1", "IPE 9999", "PageProfiles", {"\"Profiles\"", "\"Column profile\"", "\"IPE 9999\""}},
        {"textboxRoofDeadLoad", "1e9", "PageDeadLiveLoad", {"1000 kN/m"}},
        {"comboboxComb", "1", "pageProject", {"\"Project\"", "\"Combinations\": \"1\" is not in the list"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " = " + c.text);
        const std::string before = dialog->Item(c.box).Text();
        Type(c.box, c.text);
        EXPECT_FALSE(PageValid(c.page));
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers = {ui::MessageResult::OK};
        Click("CommandButtonApply");
        ASSERT_EQ(desktop.messageBox.calls.size(), 1u) << Messages();
        EXPECT_EQ(desktop.messageBox.calls[0].icon, ui::MessageIcon::Warning);
        for (const std::string& part : c.said) EXPECT_NE(Messages().find(part), std::string::npos) << Messages();
        EXPECT_EQ(Model().Bars().Count(), 0);
        EXPECT_TRUE(app->Interactive());
        Type(c.box, before);
        EXPECT_TRUE(PageValid(c.page));
    }
    // With every box back as it was, Preview builds.
    desktop.messageBox.calls.clear();
    Click("CommandButtonApply");
    EXPECT_EQ(Messages(), "");
    EXPECT_GT(Model().Bars().Count(), 0);
}

TEST_F(InputChecksTest, StartRefusesTheSameWayAndShowsTheDialogAgain) {
    dialog->Item("checkboxSymetricFrame").SetValue(false);
    Type("textboxRightColumnHeight", "0");
    desktop.messageBox.answers = {ui::MessageResult::OK};
    Start();
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u) << Messages();
    EXPECT_NE(Messages().find("\"General\""), std::string::npos) << Messages();
    EXPECT_NE(Messages().find("\"H2\""), std::string::npos) << Messages();
    EXPECT_EQ(Model().Bars().Count(), 0);
    EXPECT_TRUE(dialog->Visible());
}

// A bay not shown is checked as well: Preview names it and shows it.
TEST_F(InputChecksTest, ABayNotShownIsCheckedAndShownWhenRefused) {
    modBays::InsertNewBays(ParamForm(), 1);
    auto& bays = dialog->Get<ui::ComboBox>("ComboBoxBayID");
    ASSERT_EQ(bays.ListCount(), 2);
    ASSERT_TRUE(ui::UserInput::ChooseRow(bays, 0));
    Type("textboxFrameWidth", "0");
    ASSERT_TRUE(ui::UserInput::ChooseRow(bays, 1));
    desktop.messageBox.answers = {ui::MessageResult::OK};
    Click("CommandButtonApply");
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u) << Messages();
    EXPECT_EQ(desktop.messageBox.calls[0].text,
              "The page \"General\" (Bay 1) is not complete: \"L\" must lie between 0.01 m and 1000 m.");
    EXPECT_EQ(Model().Bars().Count(), 0);
    EXPECT_EQ(bays.ListIndex(), 0);
    EXPECT_EQ(dialog->Item("textboxFrameWidth").Text(), "0");
}

// 6 frames 1e308 m apart made an infinite length ("Overflow"); 1e300 a 300-digit one. Nothing is
// derived from a spacing the building cannot take: the spacing box is the one refused.
TEST_F(InputChecksTest, TheFramesRelationDerivesNothingFromASpacingOutOfRange) {
    Type("textboxNumberOfFrames", "5");  // the frames typed last: a spacing typed now gives the length
    const std::string length = dialog->Item("textboxLength").Text();
    for (const char* spacing : {"1e308", "1e300", "1e400"}) {
        SCOPED_TRACE(spacing);
        Type("textboxEspacement", spacing);
        EXPECT_EQ(dialog->Item("textboxLength").Text(), length);
        EXPECT_FALSE(PageValid("PageGeneral3D"));
    }
    Type("textboxEspacement", "5");
    EXPECT_DOUBLE_EQ(ParamForm().Params().Item("Length")->AsDouble(), 20.0);
    EXPECT_TRUE(PageValid("PageGeneral3D"));
    EXPECT_EQ(Messages(), "");
}

// A failure of the host names the box whose value it refused, never a kind number.
TEST_F(InputChecksTest, AHostFailureNamesTheBoxThatHoldsTheValue) {
    dialog->Item("comboboxSupportLeft").SetValue(std::string("Pinned 2"));
    desktop.messageBox.answers = {ui::MessageResult::OK};
    modMain::RunDriver([] { throw core::HostError("The structure has no support \"Pinned 2\""); });
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_EQ(desktop.messageBox.calls[0].text,
              "The structure has no support \"Pinned 2\"\nThe value comes from \"Support type\" on the page \"General\".");
}

// The controls that the design hides stay hidden whatever page the user goes to.
TEST_F(InputChecksTest, TheControlsTheDesignHidesStayHiddenOnEveryPage) {
    const std::vector<std::string> hidden = {
        "OptionButtonAbsoluteDimBrack", "OptionButtonRealiveDimBrack", "FrameBracketDim", "checkboxFrontEqualsBack",
        "optionbuttonOuterFrameFront", "optionbuttonOuterFrameBack", "LabelTypeNone", "LabelType1", "LabelType2",
        "labelType3", "TextBoxFrance", "comboboxFrameTypeBack", "textboxOFDim1Back", "comboboxOuterFrameProfile1Back",
        "LabelBracketUnit", "LabelEavesBracketUnit",
        // Read by no procedure of the run (the object insertion is an empty hook), so not offered.
        "checkboxInsertObject", "checkboxAddDimensions"};
    auto& tabs = dialog->Get<ui::MultiPage>("MultiPage1");
    for (int main = 0; main < tabs.Pages().Count(); ++main) {
        ui::UserInput::ChoosePage(tabs, main);
        for (int button = 0; button < 10; ++button) {
            ui::Control& pageButton = dialog->Item("cmdBtnPage" + std::to_string(button));
            if (!pageButton.Visible()) continue;
            ui::UserInput::Click(pageButton);
            for (const std::string& name : hidden) {
                EXPECT_FALSE(dialog->Item(name).Visible()) << name << " on main page " << main << " button " << button;
            }
        }
    }
}

// Boxes of several units on one page show each its own unit.
TEST_F(InputChecksTest, EachBoxOfItsOwnUnitShowsIt) {
    for (const auto& [label, unit] : std::vector<std::pair<std::string, std::string>>{
             {"labelUnitOfBracketHeight1", "mm"}, {"labelUnitOfBracketLength1", "m"},
             {"labelUnitOfLeftEavesBracketHeight", "mm"}, {"labelUnitOfRightEavesLength", "m"},
             {"labelUnitOfLeftEavesAngle", "deg"}, {"labelUnitOfRoofAngle", "deg"}, {"labelUnitOfAltitude", "m"},
             {"labelUnitOfManualWindPressure", "kN/m²"}, {"labelUnitOfManualSnowPressrue", "kN/m²"}}) {
        EXPECT_EQ(dialog->Item(label).Caption(), unit) << label;
    }
    // A factor has no unit: the unit goes with the absolute box.
    dialog->Item("checkboxBracket1").SetValue(true);
    dialog->Item("CheckBoxRelHBracket1").SetValue(true);
    EXPECT_FALSE(dialog->Item("labelUnitOfBracketHeight1").Visible());
    EXPECT_TRUE(dialog->Item("labelUnitOfBracketLength1").Visible());
}

// A box whose unit is none of the units that the left column names shows its unit: the load unit
// that heads the Dead & live load page, or a unit label of its own.
TEST_F(InputChecksTest, EveryBoxOfAUnitOutsideTheUnitsLabelShowsItsUnit) {
    const std::string units = dialog->Item("LabelUnits").Caption();
    const std::string loadUnit = dialog->Item("LabelLoadUnit").Caption();
    int checked = 0;
    for (const ui::Control* box : dialog->Controls()) {
        if (box->Kind() != ui::ControlKind::TextBox) continue;
        const std::string parameter = box->Name().substr(std::string("textbox").size());
        const clRParameter* bound = ParamForm().Params().Item(parameter);
        if (!bound || bound->UnitName().empty()) continue;
        const std::string unit = "[" + bound->UnitName() + "]";
        if (units.find(unit) != std::string::npos) continue;
        ++checked;
        if (unit == loadUnit && PageOf(*box)->Name() == "pageDeadLiveLoad") continue;
        EXPECT_NE(dialog->FindControl("labelUnitOf" + parameter), nullptr) << box->Name() << " " << unit;
    }
    EXPECT_GT(checked, 10);  // the loads, pressures, angles, bracket heights, altitude
}

TEST_F(InputChecksTest, TheCraneCatalogueThatIsNotThereIsDisabledWithTheReason) {
    const ui::Control& crane = dialog->Item("comboboxCraneStandard");
    EXPECT_FALSE(crane.Enabled());
    EXPECT_FALSE(crane.ControlTipText().empty());
    EXPECT_TRUE(dialog->Item("labelCraneStandardNone").Visible());
    EXPECT_GT(dialog->Get<ui::ComboBox>("comboboxDeadLoadRoofType").ListCount(), 0);
}

// Insert Bay takes a whole number of copies the building can still take, and names the box and the
// range for anything else.
TEST_F(InputChecksTest, InsertBayRefusesACountTheBuildingCannotTake) {
    for (const char* count : {"1e400", "0", "99", "x", "2.5", "1/3OO", "nan"}) {
        SCOPED_TRACE(count);
        frmInsertBay insert(ParamForm());
        insert.Form().Item("TextBoxNumberOfNewBays1").SetText(count);
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers = {ui::MessageResult::OK};
        ui::UserInput::Click(insert.Form().Item("CommandButtonOKNewBay"));
        ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
        EXPECT_EQ(desktop.messageBox.calls[0].text, "\"Number of copies\" must lie between 1 and 98.");
        EXPECT_EQ(modBays::BayCount(ParamForm()), 1);
    }
}

}  // namespace

namespace {

class FrameValuesTest : public InputChecksTest {
protected:
    // The one message of a refused Preview ("" when Preview built the frame).
    std::string PreviewSays() {
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers = {ui::MessageResult::OK};
        Click("CommandButtonApply");
        const std::string said = Messages();
        desktop.messageBox.answers.clear();
        return said;
    }
    // The beam's limit n as the parameters hold it after Preview; the member types receive that n
    // (MemberTypesTest).
    double BeamLimit() { return 1.0 / ParamForm().Params().Item("1DisplacementBeam")->AsDouble(); }
};

// A ratio box takes a limit 1/n or L/n as that limit, and refuses every other text with the box
// named: none of them puts another limit into the model.
TEST_F(FrameValuesTest, ARatioBoxTakesALimitAsItIsAndRefusesTheRest) {
    for (const auto& [typed, n] : std::vector<std::pair<const char*, double>>{
             {"1/32768", 32768}, {"1/100000", 100000}, {"1 / 300", 300}, {"L/250", 250}}) {
        SCOPED_TRACE(typed);
        Type("textboxDisplacementBeam", typed);
        EXPECT_EQ(PreviewSays(), "");
        EXPECT_NEAR(BeamLimit(), n, 1e-6 * n);
        EXPECT_EQ(dialog->Item("textboxDisplacementBeam").Text(), typed);
    }
    for (const char* typed : {"1/3OO", "I/300", "xxxx", "nan", "1e308", "2", "-1/200", "1e-300"}) {
        SCOPED_TRACE(typed);
        Type("textboxDisplacementBeam", typed);
        const std::string said = PreviewSays();
        EXPECT_NE(said.find("must hold a limit 1/n, n above 1 and at most 1000000"), std::string::npos) << said;
        EXPECT_NE(said.find("\"General\""), std::string::npos) << said;
    }
}

// The boxes that keep their numbers as text (counts, permeabilities, coefficients) are read as the
// generators read them, strictly, within the range of their definitions; a list of purlin numbers
// is refused when it holds anything but whole numbers of purlins.
TEST_F(FrameValuesTest, NumbersKeptAsTextAreCheckedOnTheirPage) {
    struct Case {
        const char* box;
        const char* text;
        const char* said;  // "" when taken
    };
    dialog->Item("checkboxWind").SetValue(true);  // the walls' permeabilities apply with or without manual definition
    const Case cases[] = {
        {"textboxPermeabilityLeftWall", "625", "must lie between 0 and 100"},
        {"textboxPermeabilityLeftWall", "-50", "must lie between 0 and 100"},
        {"textboxPermeabilityLeftWall", "1e308", "must lie between 0 and 100"},
        {"textboxPermeabilityLeftWall", "xxxx", "does not hold a number"},
        {"textboxPermeabilityLeftWall", "nan", "does not hold a number"},
        {"textboxPermeabilityLeftWall", "35", ""},
        {"textboxNumberOfFrames", "0", "must lie between 2 and 500"},
        {"textboxNumberOfFrames", "2.5", "does not hold a whole number"},
        {"textboxNumberOfFrames", "5 6", "does not hold a whole number"},
        {"textboxPurlinsWithBracesLeft", "1e400", "must lie between 1 and 500"},
        {"textboxPurlinsWithBracesLeft", "1;3", "does not hold a whole number"},
        {"textboxPurlinsWithBracesLeft", "1 3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " = " + c.text);
        const std::string before = dialog->Item(c.box).Text();
        Type(c.box, c.text);
        const std::string said = PreviewSays();
        if (*c.said == '\0') {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
        Type(c.box, before);
    }
}

// The page check names the box by the label the page shows beside it, never by a hidden label
// stacked at the same place (the number of purlins under the purlin spacing).
TEST_F(FrameValuesTest, ARefusedBoxIsNamedByTheLabelShown) {
    dialog->Item("optionbuttonDefineByPurlinEspc").SetValue(true);
    Type("textboxPurlinsEspacementLeft", "xxxx");
    const std::string said = PreviewSays();
    EXPECT_EQ(said.find("Number of purlins"), std::string::npos) << said;
    EXPECT_NE(said.find("\"Purlins\""), std::string::npos) << said;
}

}  // namespace

namespace {

// A page holding a text that is no number of its box's kind is not left, by a page button or by a
// tab: the message names the box and the box gets the focus. Anything else the page check reports
// (a number out of range, an empty box) lets the user go on.
TEST_F(InputChecksTest, APageWithATextThatIsNoNumberIsNotLeft) {
    auto& tabs = dialog->Get<ui::MultiPage>("MultiPage1");
    const auto leave = [&](bool byTab) {
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers = {ui::MessageResult::OK};
        if (byTab) return ui::UserInput::ChoosePage(tabs, Page("pageProject").Index1);
        return ui::UserInput::Click(dialog->Item("cmdBtnPage1"));
    };
    struct Case {
        const char* text;
        const char* said;  // "" when the page is left
    };
    const Case cases[] = {
        {"abc", "\"L\" does not hold a number."},
        {"1/200", "\"L\" does not hold a number."},
        {"1e400", ""},
        {"0", ""},
        {"", ""},
    };
    for (const bool byTab : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(byTab ? "tab, " : "page button, ") + c.text);
            Type("textboxFrameWidth", c.text);
            const clRPage& left = Page("PageGeneralGeometry");
            ASSERT_EQ(ParamForm().LastPage, &left);
            leave(byTab);
            if (*c.said == '\0') {
                EXPECT_EQ(Messages(), "");
                EXPECT_NE(ParamForm().LastPage, &left);
                EXPECT_FALSE(dialog->Item("textboxFrameWidth").IsReachable());
            } else {
                EXPECT_EQ(Messages(), std::string(c.said) + "\n");
                EXPECT_EQ(ParamForm().LastPage, &left);
                EXPECT_EQ(ParamForm().LastMainPage, left.Index1);
                EXPECT_EQ(tabs.ShownIndex(), left.Index1);
                EXPECT_EQ(dialog->ActiveControl(), &dialog->Item("textboxFrameWidth"));
            }
            Type("textboxFrameWidth", "20");
        }
    }
}

}  // namespace
