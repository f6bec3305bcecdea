#include "WizardFixture.h"

#include "platform/ui/Containers.h"
#include "platform/ui/TextControls.h"

namespace {

TEST_F(WizardTest, ControlsAreBoundByNameOrTag) {
    struct Case {
        const char* control;
        const char* parameter;  // "" for none
    };
    const Case cases[] = {
        {"TextBoxHeight", "Height"},
        {"textboxFileName3D", "FileName3D"},  // any case of the prefix; the rest as it is spelt
        {"ComboBoxBayID", "BayID"},
        {"CheckBoxTruss", "Truss"},
        {"ListBoxSteel", "Steel"},
        {"OptionButtonGable", "Gable"},
        {"ToggleButtonSym", "Sym"},
        {"SpinButtonFrames", "Frames"},
        {"commandbuttonTrussType", "TrussType"},   // "Par=" up to the semicolon
        {"textboxLeftColumnHeightSym", ""},        // a prefix and a Tag: a mirror, unbound
        {"LabelHeight", ""},
        {"TextBox", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const clRParameter* bound = nullptr;
        for (const clRParameter& par : form->Params()) {
            if (!bound && par.Control() == &Ctl(c.control)) bound = &par;  // the base, not a bay's copy
        }
        if (*c.parameter == '\0') {
            EXPECT_EQ(bound, nullptr);
            continue;
        }
        ASSERT_NE(bound, nullptr);
        EXPECT_EQ(bound->ParName(), c.parameter);
        EXPECT_EQ(bound->ControlName(), c.control);
        EXPECT_EQ(bound->ParDescription(), std::string(c.control) + "/" + c.parameter);
    }
    EXPECT_TRUE(desktop.messageBox.calls.empty());
}

TEST_F(WizardTest, ANumericParameterNameIsReportedAndBoundAllTheSame) {
    ui::Form other("frmOther");
    ui::Control& numbered = other.Add<ui::TextBox>("TextBox2Height");
    ui::Control& zero = other.Add<ui::TextBox>("TextBox0Height");
    ui::Control& tagged = other.Add<ui::Label>("LabelTagged");
    tagged.SetTag("PAR=");
    desktop.messageBox.answers = {ui::MessageResult::OK};
    form->AddParamFromControl(numbered);
    form->AddParamFromControl(zero);
    form->AddParamFromControl(tagged);
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_EQ(desktop.messageBox.calls[0].text, "Wrong parameter name: TextBox2Height->2Height");
    EXPECT_EQ(desktop.messageBox.calls[0].buttons, ui::MessageButtons::OK);
    EXPECT_EQ(form->Params().BaseItem("2Height")->Control(), &numbered);
    EXPECT_NE(form->Params().BaseItem("0Height"), nullptr);
}

TEST_F(WizardTest, TheParameterGroupsComeInOrder) {
    hooks.log.clear();
    form->BuildParams();
    std::vector<std::string> names;
    for (const clRParameter& par : form->Params()) names.push_back(par.ParName());
    ASSERT_GE(names.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"StatusMainPage", "StatusSubPage", "StatusVisiblePages"}));
    const auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_LT(at("HiddenTemplateCount"), at("Height"));  // the template lists belong to the status group
    EXPECT_LT(at("Height"), at("Truss"));                 // controls in design order
    EXPECT_LT(at("BayDescription"), at("PrgName"));
    EXPECT_EQ(names[names.size() - 2], "PrgName");
    EXPECT_EQ(names.back(), "BayCount");
    EXPECT_EQ(Par("PrgName").AsString(), "Zorvan");
    EXPECT_EQ(Par("BayCount").AsInteger(), 1);
    EXPECT_EQ(Par("StatusMainPage").AsInteger(), 0);
    EXPECT_EQ(Par("StatusVisiblePages").AsString(), "");
    EXPECT_EQ(hooks.log, std::vector<std::string>{"OnBuildParams"});
}

TEST_F(WizardTest, PagesFollowTheirMainPageOverTwoLevels) {
    struct Expected {
        const char* name;
        int16_t index1;
        int16_t index2;
        bool hiddenEntirely;
    };
    const Expected expected[] = {
        {"pageGeneral", 0, -1, false}, {"pageGeometry", 0, 0, false}, {"pageSeismic", 0, 1, true},
        {"PageFooting", 0, 2, false},  // the hidden-page names heed case
        {"pageLoads", 0, 3, false},    {"pageBays", 1, -1, false},    {"pageBay", 1, 0, false},
    };
    ASSERT_EQ(form->Pages().Count(), static_cast<int32_t>(std::size(expected)));  // no deep or framed pages
    for (int32_t i = 1; i <= form->Pages().Count(); ++i) {
        const clRPage& page = form->Pages().Item(i);
        const Expected& e = expected[i - 1];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(page.pageName, e.name);
        EXPECT_EQ(page.Control, &Ctl(e.name));
        EXPECT_EQ(page.Index1, e.index1);
        EXPECT_EQ(page.Index2, e.index2);
        EXPECT_EQ(page.HiddenEntirely, e.hiddenEntirely);
    }
    EXPECT_EQ(&form->Pages().Item("PAGELOADS"), &form->Pages().Item(5));
    EXPECT_THROW(form->Pages().Item("pageDeep"), core::ArgumentError);
    EXPECT_THROW(form->Pages().Item(8), core::IndexError);
    EXPECT_THROW(form->Pages().Add("pagegeneral"), core::ArgumentError);
}

TEST_F(WizardTest, TheCaptionNamesTheTemplate) {
    const std::pair<const char*, const char*> cases[] = {
        {"__default", "KALVO QV 2D/3D - Default"},
        {"hall", "KALVO QV 2D/3D - Hall"},
        {"__", "KALVO QV 2D/3D - "},
        {"__LaSt", "KALVO QV 2D/3D - "},  // unchanged
        {"", "KALVO QV 2D/3D - "},        // unchanged
    };
    for (const auto& [title, caption] : cases) {
        form->setFormName(title);
        EXPECT_EQ(dialog->Caption(), caption) << title;
    }
}

TEST_F(WizardTest, UnlistedParametersChangeTheModifiedState) {
    form->ParamsNotChangingModificationStatus.insert("BayId");
    EXPECT_FALSE(form->IsParamChangingModificationStatus(Par("BayID")));
    EXPECT_TRUE(form->IsParamChangingModificationStatus(Par("2BayName")));
    clRParameter perBay;
    perBay.SetParName("2BayId");
    EXPECT_TRUE(form->IsParamChangingModificationStatus(perBay));
    form->SetParamValue("Steel", "S355");
    form->SetParamValue("NoSuchName", "x");
    EXPECT_EQ(form->GetParamValue("steel"), "S355");
    EXPECT_EQ(form->GetParamValue("NoSuchName"), "");
}

}  // namespace
