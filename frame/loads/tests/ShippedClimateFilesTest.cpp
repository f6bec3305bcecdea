#include "frame/loads/tests/ClimateFixture.h"

#include "platform/host/SnowWindTables.h"

#include <set>
#include <string>
#include <utility>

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
        EXPECT_TRUE(snow >= 1 && snow <= 6) << s.gCantonNames[size_t(i)];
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
        for (int snow = 1; snow <= 6; ++snow) EXPECT_TRUE(pairs.contains({wind, snow})) << wind << " " << snow;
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
    for (int16_t r = 1; r <= 6; ++r) {
        const auto* region = tables.FindSnow(ModFrance::SnowRegionName(r));
        ASSERT_TRUE(region) << r;
        EXPECT_DOUBLE_EQ(s.gSnowValues[size_t(r)][0] * 10, region->normal) << r;  // Normal
        EXPECT_DOUBLE_EQ(s.gSnowValues[size_t(r)][1] * 10, region->accidental) << r;  // Accident
    }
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
