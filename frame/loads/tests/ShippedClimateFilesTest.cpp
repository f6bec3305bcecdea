#include "frame/loads/tests/ClimateFixture.h"
#include "framework/forms/ItemTexts.h"
#include "platform/host/Application.h"
#include "platform/host/model/ApplicationPreferences.h"

#include "platform/host/loads/SnowWindTables.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/TextControls.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The shipped climate files, as the wizard reads them.
class ShippedClimateFilesTest : public ClimateTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ClimateTest::SetUp();
        StartFileServices();
        ModFrance::LoadClimDb(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Codes, ShippedClimateFilesTest, ::testing::Values("NV65 + Carte 96", "NV65 Mod. 99 + Carte 96"));

TEST_P(ShippedClimateFilesTest, EveryDepartmentHasItsNameAndItsCantons) {
    const ModFrance::State& s = Clim();
    ASSERT_EQ(s.gDeptCount, 97);
    // Every row's id lies in 0 to n + 1 and every key of its name has a label: no name is lost.
    for (int id = 1; id <= 97; ++id) EXPECT_FALSE(s.gDeptNames[size_t(id)].empty()) << id;
    EXPECT_EQ(s.gDeptNames[21], "2A Corse-du-Sud");
    EXPECT_EQ(s.gDeptNames[97], "Any department");
    for (const ModFrance::DeptBox& row : ModFrance::DeptMapTable()) EXPECT_FALSE(s.gDeptNames[size_t(row.id)].empty()) << row.id;

    std::set<int> withCantons;
    for (int i = 0; i < s.gCantonCount; ++i) {
        const auto& [dept, wind, snow] = s.gCantonInfo[size_t(i)];
        EXPECT_FALSE(s.gCantonNames[size_t(i)].empty()) << i;
        ASSERT_TRUE(dept >= 1 && dept <= 97) << i;
        withCantons.insert(dept);
        EXPECT_TRUE(wind >= 1 && wind < s.gWindCount) << s.gCantonNames[size_t(i)];
        EXPECT_TRUE(snow >= 1 && snow <= 8) << s.gCantonNames[size_t(i)];
    }
    EXPECT_EQ(withCantons.size(), 97u);
}

TEST_P(ShippedClimateFilesTest, AnyDepartmentOffersEveryRegionPairOfTheFile) {
    const ModFrance::State& s = Clim();
    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i < s.gCantonCount; ++i) {
        if (s.gCantonInfo[size_t(i)][0] == 97) pairs.insert({s.gCantonInfo[size_t(i)][1], s.gCantonInfo[size_t(i)][2]});
    }
    for (int wind = 1; wind < s.gWindCount; ++wind) {
        for (int snow = 1; snow <= 8; ++snow) EXPECT_TRUE(pairs.contains({wind, snow})) << wind << " " << snow;
    }
}

TEST_P(ShippedClimateFilesTest, RegionValuesAreTheHostsInDaNPerSquareMetre) {
    // The page's pressure and the host's loads come from the same regional values.
    const ModFrance::State& s = Clim();
    const auto tables = host::SnowWindTables::Load(std::string(ZORVAN_SOURCE_DATA_DIR) + "/config/snow-wind.xml");
    EXPECT_EQ(s.gWindValues[0], (std::array<double, 5>{0, 0, 0, 0, 0}));
    for (int16_t r = 1; r < s.gWindCount; ++r) {
        const auto* region = tables.FindWind(ModFrance::WindRegionName(r));
        ASSERT_TRUE(region) << r;
        const auto& row = s.gWindValues[size_t(r)];
        EXPECT_DOUBLE_EQ(row[ModFrance::kWindNormal] * 10, region->normal) << r;
        EXPECT_DOUBLE_EQ(row[ModFrance::kWindExtreme], row[ModFrance::kWindNormal] * 1.75) << r;
        EXPECT_EQ((std::array<double, 3>{row[ModFrance::kKsProtected], row[ModFrance::kKsNormal], row[ModFrance::kKsExposed]}),
                  (std::array<double, 3>{region->ks[0], region->ks[1], region->ks[2]}))
            << r;
    }
    for (int16_t r = 1; r <= 8; ++r) {
        const auto* region = tables.FindSnow(ModFrance::SnowRegionName(r));
        ASSERT_TRUE(region) << r;
        EXPECT_DOUBLE_EQ(s.gSnowValues[size_t(r)][0] * 10, region->normal) << r;  // Normal
        EXPECT_DOUBLE_EQ(s.gSnowValues[size_t(r)][1] * 10, region->accidental) << r;  // Accident
    }
}

namespace {

// One commune of the source table shipped with the climate files.
struct Commune {
    std::string name;
    std::string department;  // INSEE code as the table writes it: "1", "2A", "95"
    std::string snow;
    std::string wind;
};

std::vector<Commune> MetropolitanCommunes() {
    std::ifstream in(std::string(ZORVAN_SOURCE_DATA_DIR) + "/climate/carte_action_region.csv");
    std::vector<Commune> communes;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ';');) cells.push_back(cell);
        if (cells.size() < 7 || cells[2].size() > 2) continue;  // overseas departments: no region on the map
        communes.push_back({cells[0], cells[2], cells[5], cells[6]});
    }
    return communes;
}

// The department's code as the list shows it before its name: "01", "2A", "95".
std::string ListedCode(const std::string& code) { return code.size() == 1 ? "0" + code : code; }

}  // namespace

// Every metropolitan commune of the source table, looked up as a user does: its department in
// the place list, then its own name in the canton list, else the row for all (other) cantons;
// the regions shown are the commune's.
TEST_P(ShippedClimateFilesTest, EveryCommuneFindsItsRegionsThroughTheDepartmentAndCantonLists) {
    ui::Form form("frmSnowWind");
    auto& place = form.Add<ui::ComboBox>("comboboxPlace");
    auto& canton = form.Add<ui::ComboBox>("comboboxCanton");
    auto& wind = form.Add<ui::TextBox>("textboxWindCanton");
    auto& snow = form.Add<ui::TextBox>("textboxSnowCanton");
    ModFrance::FillDeptList(&place);

    // Per department code: the regions (wind, snow) shown for each canton of its list, and the
    // first canton of the list.
    std::map<std::string, std::map<std::string, std::pair<std::string, std::string>>> shown;
    std::map<std::string, std::string> firstCanton;
    for (int d = 0; d < place.ListCount(); ++d) {
        const std::string department = place.List(d);
        place.SetText(department);
        ModFrance::OnPlaceChange(place, canton, wind, snow, GetParam());
        const std::string code = department.substr(0, department.find(' '));
        firstCanton[code] = canton.List(0);
        for (int c = 0; c < canton.ListCount(); ++c) {
            canton.SetText(canton.List(c));
            ModFrance::ShowCantonRegions(canton, wind, snow, place);
            shown[code][canton.List(c)] = {wind.Text(), snow.Text()};
        }
    }
    // The names of the older codes' file for wind zones 1 to 4.
    const bool older = std::string(GetParam()).find("99") == std::string::npos;
    const std::map<std::string, std::string> olderWind = {{"1", "I"}, {"2", "II"}, {"3", "III"}, {"4", "IV"}};

    const std::vector<Commune> communes = MetropolitanCommunes();
    ASSERT_EQ(communes.size(), 36588u);
    int failures = 0;
    for (const Commune& c : communes) {
        const std::string code = ListedCode(c.department);
        ASSERT_TRUE(shown.contains(code)) << "department " << code << " is not listed";
        const auto& cantons = shown.at(code);
        const auto own = cantons.find(c.name);
        const std::string row = own != cantons.end() ? c.name : firstCanton.at(code);
        if (own == cantons.end()) {
            EXPECT_TRUE(row == "All cantons" || row == "All other cantons") << code << " " << row;
        }
        const std::pair<std::string, std::string> expected = {older ? olderWind.at(c.wind) : c.wind, c.snow};
        if (cantons.at(row) != expected && ++failures <= 10) {
            ADD_FAILURE() << c.name << " (" << code << ") shows " << cantons.at(row).first << "/" << cantons.at(row).second;
        }
    }
    EXPECT_EQ(failures, 0);
}

// The covers are named in French and in English: an interface shows its own language's names, and
// a cover named in either language (by a template written on the other) gives its load.
TEST_F(ClimateTest, TheShippedCoversAreNamedInTheInterfacesLanguage) {
    StartHost();
    StartFileServices();
    std::vector<std::string> names[2];
    for (const int32_t language : {host::ApplicationPreferences::kFrench, host::ApplicationPreferences::kEnglish}) {
        app->Preferences().SetLanguage(host::ApplicationPreferences::kInterfaceLanguage, language);
        modCovers::LoadCovers();
        names[language == host::ApplicationPreferences::kEnglish] = modCovers::state().gCoverNames;
    }
    const std::vector<std::string>& french = names[0];
    const std::vector<std::string>& english = names[1];
    ASSERT_EQ(french.size(), english.size());
    EXPECT_EQ(french.front(), "Bac acier 0,75 mm");
    EXPECT_EQ(english.front(), "Steel deck 0.75 mm");
    for (size_t i = 0; i < french.size(); ++i) {
        EXPECT_NE(french[i], english[i]) << french[i];
        EXPECT_GT(modCovers::GetCoverPressure(french[i]), 0) << french[i];
        EXPECT_EQ(modCovers::GetCoverPressure(french[i]), modCovers::GetCoverPressure(english[i])) << english[i];
    }
    ItemTexts texts;
    modCovers::AddCoverItemTexts(texts);
    ASSERT_NE(texts.Translated("Tuiles canal sur liteaux"), nullptr);
    EXPECT_EQ(*texts.Translated("Tuiles canal sur liteaux"), "Channel tiles on battens");
}

TEST_F(ClimateTest, EveryShippedCoverHasANameAndALoad) {
    StartFileServices();
    modCovers::LoadCovers();
    const modCovers::State& s = modCovers::state();
    ASSERT_GT(s.gCoverCount, 10);
    int offered = 0;
    for (int i = 0; i < s.gCoverCount; ++i) {
        EXPECT_FALSE(s.gCoverNames[size_t(i)].empty()) << i;
        EXPECT_GT(s.gCoverPressures[size_t(i)], 0) << s.gCoverNames[size_t(i)];
        offered += s.gCoverVisible[size_t(i)];
    }
    EXPECT_GT(offered * 2, s.gCoverCount);
}
