#include "frame/loads/tests/ClimateFixture.h"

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
    // The Winds rows are the host's regions: row r is region r, row 0 zeros.
    EXPECT_EQ(s.gWindValues[0], (std::array<double, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(s.gWindValues[1], (std::array<double, 5>{50, 87.5, 0.8, 1, 1.35}));
    EXPECT_EQ(s.gSnowValues[5][ModFrance::kWindNormal], 65);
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
