// The main dialog's design: its pages, its controls by kind, the parameters its controls make and
// the control names the dialog's code reaches.
#include "frame/dialog/MainDialogDesign.h"
#include "frame/dialog/tests/MainDialogFixture.h"

#include "platform/ui/ButtonControls.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Image.h"
#include "platform/ui/ToggleControls.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

namespace {

TEST_F(MainDialogTest, HoldsEveryControlOfItsKindsAndNothingElse) {
    std::map<std::string, int> kinds;
    for (ui::Control* control : dialog->Controls()) {
        ++kinds[std::string(control->TypeName())];
        if (auto* multiPage = dynamic_cast<ui::MultiPage*>(control)) kinds["Page"] += multiPage->Pages().Count();
    }
    const std::map<std::string, int> expected{{"Frame", 25},   {"MultiPage", 5},     {"Page", 29},         {"TextBox", 130},
                                              {"ComboBox", 68}, {"ListBox", 2},       {"CheckBox", 80},     {"OptionButton", 34},
                                              {"CommandButton", 51}, {"Label", 202}, {"Image", 41}};  // 21 unit labels, the crane reason
    EXPECT_EQ(kinds, expected);
}

TEST_F(MainDialogTest, MainPagesAndSubPagesInIndexOrderWithTheirCaptions) {
    auto captions = [this](const char* multiPage) { return designchecks::PageCaptions(*dialog, multiPage); };
    EXPECT_EQ(captions("MultiPage1"),
              "pageProject=Project;PageBay=Bays;pageGeometry=Geometry;page3D=3D;pageLoads=Loads;"
              "pageConnections=Connections;pageFooting=Footing;pageCalculations=Calculations;");
    EXPECT_EQ(captions("MultiPage2"),
              "pageGeneralGeometry=General;pageProfiles=Profiles;pageTruss=Truss;pageBrackets=Brackets;"
              "pageCantilever=Cantilever;pageSlab=Slab;pageEaves=Eaves;pageAcroterium=Attics;");
    EXPECT_EQ(captions("MultiPage3"),
              "pageGeneral3D=General;pagePurlins=Purlins;pageBracings=Bracings;PageOuterFrame=Outer frame;"
              "pageCraneGirder=Crane girder;");
    EXPECT_EQ(captions("MultiPage4"),
              "pageDeadLiveLoad=Dead & live load;pageSnowWindLoad=Snow & Wind;pageSnowWindAdvanced=Advanced;"
              "pageCrane=Crane;pageSeismic=Seismic;");
    EXPECT_EQ(captions("MultiPage5"), "PageCalc=Calculation;PageNotes=Documentation;PageDimParams=Groups;");
    EXPECT_EQ(dialog->Item("MultiPage1").Parent(), &dialog->Item("MainFrame"));
}

TEST_F(MainDialogTest, PageModelHasTwentyNinePagesFourOfThemHiddenEntirely) {
    form->BuildPages();
    ASSERT_EQ(form->Pages().Count(), 29);
    std::set<std::string> hidden;
    for (int i = 1; i <= form->Pages().Count(); ++i) {
        if (form->Pages().Item(i).HiddenEntirely) hidden.insert(form->Pages().Item(i).pageName);
    }
    EXPECT_EQ(hidden, (std::set<std::string>{"pageConnections", "pageFooting", "pageCraneGirder", "pageSeismic"}));
}

TEST_F(MainDialogTest, BindsThreeHundredNineteenParametersUniqueWithoutCase) {
    const std::vector<clRParameter*> bound = BoundParameters();
    EXPECT_EQ(bound.size(), 319U);
    std::set<std::string> names;
    for (clRParameter* par : bound) names.insert(core::UCase(par->ParName()));
    EXPECT_EQ(names.size(), bound.size());
    // The mirrors of a symmetric frame stay unbound; the hidden map marker is bound.
    for (const char* mirror : {"textboxLeftColumnHeightSym", "textboxLeftFootingDepthSym", "comboboxSupportLeftSym",
                               "comboboxProfile1Sym", "comboboxProfile3Sym"}) {
        for (clRParameter* par : bound) EXPECT_NE(par->ControlName(), mirror);
    }
    ASSERT_NE(form->Params().Item("France"), nullptr);
    EXPECT_EQ(form->Params().Item("France")->ControlName(), "TextBoxFrance");
    std::set<std::string> buttons;
    for (clRParameter* par : bound) {
        if (par->Control()->Kind() == ui::ControlKind::CommandButton) buttons.insert(par->ParName());
    }
    EXPECT_EQ(buttons, (std::set<std::string>{"TrussType", "WallBracingType1", "WallBracingType2", "WallBracingType3",
                                              "WallBracingType4", "WallBracingType5", "WallBracingType6", "RoofBracing1",
                                              "RoofBracing2", "RoofBracing3"}));
}

// The two "RoofType" pairs lie on different pages and each is a choice of its own.
TEST_F(MainDialogTest, RoofTypeAndRoofBracingOptionsDoNotExcludeEachOther) {
    auto option = [this](const char* name) -> ui::OptionButton& { return dialog->Get<ui::OptionButton>(name); };
    option("optionbuttonGableRoof").SetValue(true);
    option("optionbuttonRoofBracingByNumber").SetValue(true);
    option("optionbuttonSinglePitchRoof").SetValue(true);
    EXPECT_FALSE(core::CBool(option("optionbuttonGableRoof").Value()));
    EXPECT_TRUE(core::CBool(option("optionbuttonRoofBracingByNumber").Value()));
    option("optionbuttonRoofBracingByPurlins").SetValue(true);
    EXPECT_FALSE(core::CBool(option("optionbuttonRoofBracingByNumber").Value()));
    EXPECT_TRUE(core::CBool(option("optionbuttonSinglePitchRoof").Value()));
}

// Texts that the dialog's code and its peers rely on, exactly as designed.
TEST_F(MainDialogTest, KeepsTheTextsThatCodeReads) {
    EXPECT_EQ(dialog->Item("checkboxLeftColSlab").Caption(), "Column ");
    EXPECT_EQ(dialog->Item("LabelLocation").Caption(), "Departament :");
    for (const auto& [label, caption] : std::map<std::string, std::string>{
             {"LabelTypeNone", "None"}, {"LabelType1", "Type 1"}, {"LabelType2", "Type 2"}, {"labelType3", "Type 3"}}) {
        EXPECT_EQ(dialog->Item(label).Caption(), caption);
        EXPECT_FALSE(dialog->Item(label).Visible()) << label;
    }
    EXPECT_EQ(dialog->Item("commandbuttonTrussType").Tag(), "Par=TrussType");
    EXPECT_FALSE(dialog->Item("commandbuttonTrussType").Visible());
    EXPECT_FALSE(dialog->Item("TextBoxFrance").Visible());
    // The department map, one pixel per map unit, at 0.75 pt a pixel.
    const auto& map = dynamic_cast<ui::Image&>(dialog->Item("imageSnowWindLoad"));
    EXPECT_EQ(map.PictureSizeMode(), ui::PictureSizeMode::Clip);
    EXPECT_EQ(map.Picture().Width(), 327);
    EXPECT_EQ(map.Picture().Height(), 380);
    EXPECT_DOUBLE_EQ(map.Width(), 327 * 0.75);
    EXPECT_DOUBLE_EQ(map.Height(), 380 * 0.75);
}

// Every control, page and multi-page that the dialog's set-up, page rules and handlers name.
TEST_F(MainDialogTest, HoldsEveryControlTheDialogCodeNames) {
    std::istringstream names(kNamesUsedByTheDialogCode);
    std::string name;
    int count = 0;
    for (; names >> name; ++count) EXPECT_NE(dialog->FindControl(name), nullptr) << name;
    EXPECT_GT(count, 400);
}

}  // namespace
