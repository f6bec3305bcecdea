#include "frame/loads/tests/ClimateFixture.h"

#include "framework/forms/clRParamForm.h"

#include "platform/core/NumberText.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/TextControls.h"
#include "platform/ui/ToggleControls.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Rows(const ui::ListControl& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.ListCount(); ++i) rows.push_back(list.List(i));
    return rows;
}

}  // namespace

// The small climate files, read under both decimal separators: numbers in the files never depend
// on the locale.
class SmallClimateTest : public ClimateTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ClimateTest::SetUp();
        separator_.emplace(GetParam());
        UseSmallClimateFiles();
        StartFileServices();
    }
    void TearDown() override {
        separator_.reset();
        ClimateTest::TearDown();
    }

private:
    std::optional<core::DecimalSeparatorScope> separator_;
};

INSTANTIATE_TEST_SUITE_P(Separators, SmallClimateTest, ::testing::Values(",", "."));

TEST_P(SmallClimateTest, TheCodeNameChoosesTheFileAndItsRegionNames) {
    struct Case {
        const char* code;
        const char* firstDept;
        std::vector<std::string> windNames;
    };
    const std::vector<std::string> names99 = {"1", "2", "3", "4", "5"};
    const std::vector<std::string> names65 = {"I", "II", "III", "IV", "IV"};
    const std::vector<Case> cases = {
        {"NV65 Mod. 99 / N84 Mod. 96", "Alpha 99", names99}, {"NV65 Mod. 99 + Carte 96", "Alpha 99", names99},
        {"NV65 Mod99+Carte 96 04/00", "Alpha 99", names99},  {"NV65 / N84 Mod. 96", "Alpha", names65},
        {"NV65 + Carte 96", "Alpha", names65},               {"", "Alpha", names65},
    };
    for (const Case& c : cases) {
        ModFrance::LoadClimDb(c.code);
        EXPECT_EQ(Clim().gDeptNames[1], c.firstDept) << c.code;
        std::vector<std::string> windNames;
        for (int16_t k = 1; k <= 5; ++k) windNames.push_back(ModFrance::WindRegionName(k));
        EXPECT_EQ(windNames, c.windNames) << c.code;
        std::vector<std::string> snowNames;
        for (int16_t k = 1; k <= 8; ++k) snowNames.push_back(ModFrance::SnowRegionName(k));
        EXPECT_EQ(snowNames, (std::vector<std::string>{"A1", "A2", "B1", "B2", "C1", "C2", "D", "E"})) << c.code;
    }
    for (const int16_t outside : {0, 6}) EXPECT_EQ(ModFrance::WindRegionName(outside), "");
    for (const int16_t outside : {0, 9}) EXPECT_EQ(ModFrance::SnowRegionName(outside), "");
}

TEST_P(SmallClimateTest, TablesAreReadWhateverTheLocaleAndAMissingTableKeepsThePreviousOne) {
    ModFrance::LoadClimDb("");
    ASSERT_EQ(Clim().gDeptCount, 4);
    // Names are kept by id, the id 9 beyond the number of rows included; ids without a row stay
    // empty.
    EXPECT_EQ(Clim().gDeptNames, (std::vector<std::string>{"", "Alpha", "Beta", "", "Any department", "", "", "", "", "Lost", ""}));
    EXPECT_EQ(Clim().gCantonCount, 4);
    EXPECT_EQ(Clim().gCantonNames[1], "All other cantons");
    EXPECT_EQ(Clim().gCantonNames[3], "Wind 3");
    EXPECT_EQ(Clim().gCantonInfo[2], (std::array<int16_t, 3>{2, 4, 5}));
    // Snows written as texts with "." read in every locale; a text that is no number reads as 0.
    EXPECT_EQ(Clim().gSnowValues[1][0], 45.5);
    EXPECT_EQ(Clim().gSnowValues[1][3], 75.8);
    EXPECT_EQ(Clim().gSnowValues[1][4], 0.0);
    EXPECT_EQ(Clim().gWindCount, 4);
    EXPECT_EQ(Clim().gWindValues[3][ModFrance::kWindExtreme], 131.25);

    // The 1999 file has no Snows: the values of the previous load stay.
    ModFrance::LoadClimDb("NV65 Mod. 99");
    EXPECT_EQ(Clim().gDeptCount, 1);
    EXPECT_EQ(Clim().gWindCount, 3);
    EXPECT_EQ(Clim().gSnowValues[1][0], 45.5);
}

TEST_P(SmallClimateTest, KeysInAngleBracketsBecomeTheirLabelCaptions) {
    EXPECT_EQ(ModFrance::ExpandClimText("<Deptany>"), "Any department");
    EXPECT_EQ(ModFrance::ExpandClimText("<deptANY>"), "Any department");  // keys match labels in any case
    EXPECT_EQ(ModFrance::ExpandClimText("<LReg> <LWind> 2 - <LSnow> 1A"), "Region: Wind 2 - Snow 1A");
    EXPECT_EQ(ModFrance::ExpandClimText("a<b c"), "ab c");  // a lone "<" is dropped
    EXPECT_EQ(ModFrance::ExpandClimText("x<General>y"), "xAll cantonsy");
    EXPECT_THROW(ModFrance::ExpandClimText("<NoSuchKey>"), core::UiError);
}

namespace {

// The Snow & Wind controls that the climate procedures work on.
struct SnowWindForm {
    SnowWindForm() : form("frmSnowWind") {
        form.Add<ui::ComboBox>("comboboxPlace");
        form.Add<ui::ComboBox>("comboboxCanton");
        form.Add<ui::TextBox>("textboxWindCanton");
        form.Add<ui::TextBox>("textboxSnowCanton");
    }
    ui::ComboBox& Place() { return form.Get<ui::ComboBox>("comboboxPlace"); }
    ui::ComboBox& Canton() { return form.Get<ui::ComboBox>("comboboxCanton"); }
    ui::Control& Wind() { return form.Item("textboxWindCanton"); }
    ui::Control& Snow() { return form.Item("textboxSnowCanton"); }
    void ChoosePlace(const std::string& place, const std::string& code = "") {
        Place().SetText(place);
        ModFrance::OnPlaceChange(Place(), Canton(), Wind(), Snow(), code);
    }
    ui::Form form;
};

}  // namespace

TEST_P(SmallClimateTest, ChoosingADepartmentListsItsCantonsAndShowsTheFirstOnesRegions) {
    ModFrance::LoadClimDb("");
    SnowWindForm f;
    ModFrance::FillDeptList(&f.Place());
    // In number order; numbers without a name are not listed.
    EXPECT_EQ(Rows(f.Place()), (std::vector<std::string>{"Alpha", "Beta", "Any department", "Lost"}));

    f.ChoosePlace("Alpha");
    EXPECT_EQ(Clim().gSelectedDept, 1);
    EXPECT_EQ(Rows(f.Canton()), (std::vector<std::string>{"North", "All other cantons"}));  // no empty canton after them
    EXPECT_EQ(f.Canton().Text(), "North");
    EXPECT_EQ(f.Wind().Text(), "III");
    EXPECT_EQ(f.Snow().Text(), "A2");
    EXPECT_FALSE(f.Wind().Enabled());
    EXPECT_FALSE(f.Snow().Enabled());

    // The same place again keeps the list and the canton chosen.
    f.Canton().SetText("All other cantons");
    f.ChoosePlace("Alpha");
    EXPECT_EQ(f.Canton().Text(), "All other cantons");
    EXPECT_EQ(f.Wind().Text(), "I");
    EXPECT_EQ(ModFrance::FindCanton(f.Canton(), f.Place()), 1);

    // A place that names no department lists no canton: the department chosen before does not
    // lend it its own.
    f.ChoosePlace("Nowhere");
    EXPECT_EQ(Clim().gSelectedDept, 0);
    EXPECT_EQ(ModFrance::FindDept(f.Place()), -1);
    EXPECT_EQ(f.Canton().ListCount(), 0);
    EXPECT_EQ(f.Canton().Text(), "");
}

// A user's climate file that lacks a department (ids 1, 2 and 4 over three rows) still lists
// every other one and "Any department", whose id lies beyond the number of rows plus one.
TEST_P(SmallClimateTest, AFileThatLacksADepartmentListsEveryOther) {
    const std::filesystem::path user = home.User() / "data";
    std::filesystem::create_directories(user);
    std::ofstream(user / "cfr0.xml") << R"(<?xml version="1.0" encoding="UTF-8"?>
<database format="1">
  <table name="Departments">
    <field name="name" type="6"/>
    <field name="id" type="2"/>
    <row><c v="01 Alpha"/><c v="1"/></row>
    <row><c v="02 Beta"/><c v="2"/></row>
    <row><c v="&lt;Deptany&gt;"/><c v="4"/></row>
  </table>
  <table name="Cantons">
    <field name="name" type="6"/>
    <field name="Department" type="2"/>
    <field name="wind" type="2"/>
    <field name="snow" type="2"/>
    <row><c v="&lt;General&gt;"/><c v="2"/><c v="2"/><c v="1"/></row>
    <row><c v="Wind 3"/><c v="4"/><c v="3"/><c v="6"/></row>
  </table>
</database>
)";
    ModFrance::LoadClimDb("");
    SnowWindForm f;
    ModFrance::FillDeptList(&f.Place());
    EXPECT_EQ(Rows(f.Place()), (std::vector<std::string>{"01 Alpha", "02 Beta", "Any department"}));
    f.ChoosePlace("Any department");
    EXPECT_EQ(Rows(f.Canton()), (std::vector<std::string>{"Wind 3"}));
    EXPECT_EQ(f.Snow().Text(), "C2");
}

// Each file is read once and kept while it is unchanged; a user's copy written over it in the
// same second and of the same size is read again.
TEST_P(SmallClimateTest, AClimateFileIsReadAgainOnlyOnceItChanged) {
    const std::filesystem::path user = home.User() / "data";
    std::filesystem::create_directories(user);
    const auto write = [&user](const char* name) {
        std::ofstream(user / "cfr0.xml") << R"(<?xml version="1.0" encoding="UTF-8"?>
<database format="1">
  <table name="Departments">
    <field name="name" type="6"/>
    <field name="id" type="2"/>
    <row><c v=")" << name << R"("/><c v="1"/></row>
  </table>
</database>
)";
    };
    write("Gamma");
    ModFrance::LoadClimDb("");
    EXPECT_EQ(Clim().gDeptNames[1], "Gamma");
    ModFrance::LoadClimDb("NV65 Mod. 99");  // the other file between two loads of this one
    ModFrance::LoadClimDb("");
    EXPECT_EQ(Clim().gDeptNames[1], "Gamma");
    write("Delta");
    ModFrance::LoadClimDb("");
    EXPECT_EQ(Clim().gDeptNames[1], "Delta");
    std::filesystem::remove(user / "cfr0.xml");  // the installed file is found again
    ModFrance::LoadClimDb("");
    EXPECT_EQ(Clim().gDeptNames[1], "Alpha");
}

namespace {

// The Snow & Wind controls bound to their parameters through a parameter form.
struct WindPressureForm : SnowWindForm {
    WindPressureForm() {
        form.Add<ui::CheckBox>("CheckBoxManualWindSnow");
        for (const char* name : {"OptionButtonNormalWind", "OptionButtonExtremeWind"}) form.Add<ui::OptionButton>(name).SetGroupName("Wind");
        for (const char* name : {"OptionButtonSiteCovered", "OptionButtonSiteNormal", "OptionButtonSiteExposed"}) {
            form.Add<ui::OptionButton>(name).SetGroupName("Site");
        }
        form.Add<ui::TextBox>("textboxManualWindPressure");
        paramForm.SetForm(&form);
        paramForm.BuildParams();
    }
    void Set(const char* control) { form.Item(control).SetValue(core::Variant(true)); }
    double Pressure() { return paramForm.Params().Item("ManualWindPressure")->AsDouble(); }
    clRParamForm paramForm;
};

}  // namespace

TEST_P(SmallClimateTest, TheWindPressureIsTheRegionsPressureTimesTheSiteFactor) {
    ModFrance::LoadClimDb("");
    WindPressureForm f;
    ModFrance::FillDeptList(&f.Place());
    f.ChoosePlace("Alpha");  // canton "North": wind region 3
    f.Set("OptionButtonNormalWind");
    f.Set("OptionButtonSiteExposed");
    ModFrance::UpdateWindPressure(f.paramForm);
    EXPECT_DOUBLE_EQ(f.Pressure(), 75 * 1.25 * 10);  // row 3: Normal x Ks_exposed x 10
    EXPECT_EQ(core::ParseNumber(f.form.Item("textboxManualWindPressure").Text()), 937.5);

    f.Set("OptionButtonExtremeWind");
    f.Set("OptionButtonSiteCovered");
    ModFrance::UpdateWindPressure(f.paramForm);
    EXPECT_DOUBLE_EQ(f.Pressure(), 131.25 * 0.8 * 10);
    f.Set("OptionButtonSiteNormal");
    ModFrance::UpdateWindPressure(f.paramForm);
    EXPECT_DOUBLE_EQ(f.Pressure(), 131.25 * 1 * 10);
}

TEST_P(SmallClimateTest, TypedPressuresAndAWindRegionWithoutItsRowAreLeftAlone) {
    ModFrance::LoadClimDb("");
    WindPressureForm f;
    ModFrance::FillDeptList(&f.Place());
    f.form.Item("textboxManualWindPressure").SetText("123");

    f.ChoosePlace("Alpha");
    f.Set("CheckBoxManualWindSnow");
    f.paramForm.ControlsToParams();  // as the check box's own handler does
    ModFrance::UpdateWindPressure(f.paramForm);
    EXPECT_EQ(f.form.Item("textboxManualWindPressure").Text(), "123");

    // While the form shows parameters nothing is computed either.
    f.form.Item("CheckBoxManualWindSnow").SetValue(core::Variant(false));
    f.paramForm.ControlsToParams();
    f.paramForm.ParamsToControlsInProgress = true;
    ModFrance::UpdateWindPressure(f.paramForm);
    EXPECT_EQ(f.form.Item("textboxManualWindPressure").Text(), "123");
    f.paramForm.ParamsToControlsInProgress = false;
}

// Where the site's pressure cannot be computed, the page shows none instead of the pressure of
// the place chosen before.
TEST_P(SmallClimateTest, APlaceWithoutAPressureClearsThePreviousOne) {
    ModFrance::LoadClimDb("");
    WindPressureForm f;
    ModFrance::FillDeptList(&f.Place());
    f.Set("OptionButtonNormalWind");
    const auto choose = [&f](const char* place) {
        f.ChoosePlace(place);
        ModFrance::UpdateWindPressure(f.paramForm);
        return f.Pressure();
    };
    EXPECT_DOUBLE_EQ(choose("Alpha"), 750);
    EXPECT_EQ(choose("Nowhere"), 0);  // no department of that name
    EXPECT_DOUBLE_EQ(choose("Alpha"), 750);
    EXPECT_EQ(choose("Beta"), 0);  // "Coast" lies in wind region 4, and the file has Winds rows 0 to 3 only
}
