#include "LoadsFixture.h"

#include "platform/host/model/CodeCombinations.h"

#include <set>

// The code combinations of a generated model, as the host's combination engine holds them.

class CombinationsTest : public LoadsTest {
protected:
    host::CombinationParameters Parameters() const { return Cases().CodeCombinations().Parameters(); }
    // The entries added after the group's first (the host's own list of the nature's cases).
    std::vector<host::CaseGroupEntry> AddedEntries(int32_t nature) const {
        const host::CaseGroup group = Parameters().Group(nature);
        std::vector<host::CaseGroupEntry> entries;
        for (int32_t i = 2; i <= group.EntryCount(); ++i) entries.push_back(group.Entry(i));
        return entries;
    }
    static std::string Numbers(const std::vector<host::LoadCase>& cases) {
        std::string text;
        for (const host::LoadCase& c : cases) text += (text.empty() ? "" : " ") + std::to_string(c.Number());
        return text;
    }
    int32_t CountCombinations() const {
        int32_t count = 0;
        for (int32_t p = 1; p <= Cases().Count(); ++p) {
            count += Cases().GetByPosition(p).Type() == host::CaseType::CodeCombination ? 1 : 0;
        }
        return count;
    }
    static std::string Normal(const std::string& list) { return core::Join(core::SplitBlanks(list), " "); }

    // Two bays, cranes in the first only, live loads on both roofs.
    void TwoBaysWithACrane(int16_t frames) {
        SetInt("BayCount", 2, false);
        Building(frames);
        SetBool("1Cantilever", true);
        SetDouble("MaxVertCraneForce", 100);
        SetBool("LiveLoadRoof", true);
        SetDouble("RoofLiveLoad", 1);
        SetBool("DeadLoadRoof", true);
        SetDouble("RoofDeadLoad", 0.5);
    }
};

TEST_F(CombinationsTest, GroupsAndRelationsOfTwoBays) {
    TwoBaysWithACrane(4);
    Generate(str3D);
    const host::CombinationParameters p = Parameters();

    const std::string dead = Numbers({CasesNamed("Self-weight")[0], CasesNamed("dead load N1")[0],
                                      CasesNamed("dead load N2")[0]});
    ASSERT_EQ(AddedEntries(0).size(), 1u);
    EXPECT_EQ(Normal(AddedEntries(0)[0].cases), dead);
    EXPECT_EQ(AddedEntries(0)[0].flag, 0);

    // Bay 1: its crane positions one at a time, then its live case; bay 2 has no crane.
    std::vector<host::LoadCase> crane;
    for (const char* name : {"crane F2 N1 P1", "crane F2 N1 P2", "crane F3 N1 P1", "crane F3 N1 P2"}) {
        for (const host::LoadCase& c : CasesNamed(name)) crane.push_back(c);
    }
    ASSERT_EQ(crane.size(), 4u);
    const auto imposed = AddedEntries(1);
    ASSERT_EQ(imposed.size(), 2u);
    EXPECT_EQ(Normal(imposed[0].cases), Numbers(crane));
    EXPECT_EQ(imposed[0].flag, 1);
    EXPECT_EQ(Normal(imposed[1].cases), Numbers(CasesNamed("live load N1")));
    EXPECT_EQ(imposed[1].flag, 0);

    const host::CombinationRelation q = p.Relation(1);
    EXPECT_EQ(q.A(), 2);
    EXPECT_EQ(q.B(), (std::pair<int32_t, int32_t>{1, 2}));
    EXPECT_EQ(q.Pairs(), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 2}, {1, 3}}));

    // Accidental: every case one at a time beside the group's own entry.
    const host::CaseGroup accidental = p.Group(5);
    ASSERT_GE(accidental.EntryCount(), 1);
    const host::CaseGroupEntry all = accidental.Entry(accidental.EntryCount());
    EXPECT_EQ(Normal(all.cases), "1 to " + std::to_string(Cases().NextFreeNumber() - CountCombinations()));
    EXPECT_EQ(all.flag, 1);
    EXPECT_EQ(p.Relation(5).A(), 2);
    EXPECT_EQ(p.Relation(5).Pairs().size(), size_t(accidental.EntryCount()));

    EXPECT_TRUE(p.Option(1));
    EXPECT_TRUE(p.Option(2));
    EXPECT_FALSE(p.Option(3));
    for (int32_t kind : {1, 2, 3, 5, 6, 7, 8, 9}) EXPECT_TRUE(p.Kind(kind)) << kind;
    for (int32_t i = 1; i <= p.SwitchCount(); ++i) EXPECT_TRUE(p.Switch(i));
    EXPECT_GT(CountCombinations(), 0);
}

// Each crane position of the bay acts on its own, once in a row, together with the live cases of
// both bays (bay 2's through the group's first entry).
TEST_F(CombinationsTest, EachCranePositionActsOnceWithTheLiveLoads) {
    TwoBaysWithACrane(4);
    Generate(str3D);
    std::set<int32_t> crane;
    for (const char* name : {"crane F2 N1 P1", "crane F2 N1 P2", "crane F3 N1 P1", "crane F3 N1 P2"}) {
        for (const host::LoadCase& c : CasesNamed(name)) crane.insert(c.Number());
    }
    const int32_t live1 = CasesNamed("live load N1").at(0).Number();
    const int32_t live2 = CasesNamed("live load N2").at(0).Number();
    std::multiset<int32_t> cranesActing;
    for (int32_t p = 1; p <= Cases().Count(); ++p) {
        const host::LoadCase c = Cases().GetByPosition(p);
        if (c.Type() != host::CaseType::CodeCombination || c.Name().rfind("ULS 4/3G+3/2Q [", 0) != 0) continue;
        std::set<int32_t> components;
        for (int32_t k = 1; k <= c.ComponentCount(); ++k) components.insert(c.Component(k).caseNumber);
        int32_t cranes = 0;
        for (int32_t n : components) {
            if (crane.contains(n)) {
                ++cranes;
                cranesActing.insert(n);
            }
        }
        EXPECT_EQ(cranes, 1) << c.Name();
        EXPECT_TRUE(components.contains(live1) && components.contains(live2)) << c.Name();
    }
    EXPECT_EQ(cranesActing, std::multiset<int32_t>(crane.begin(), crane.end()));
}

// With snow and wind the wind and snow groups take every case up to the next free number one at a
// time, beside the generator's cases, and join entry 1 with every entry; without them the groups
// hold nothing and their relations are stored all the same, reset to A = 2 without pairs.
TEST_F(CombinationsTest, WindAndSnowGroupsWithAndWithoutTheirCases) {
    for (const bool climate : {true, false}) {
        SCOPED_TRACE(climate ? "snow and wind" : "neither");
        SetBool("Wind", climate, false);
        SetBool("Snow", climate, false);
        SetText("WindCanton", "II", false);
        SetText("SnowCanton", "2A", false);
        Building(3);
        Generate(str2DFrame);
        const host::CombinationParameters p = Parameters();
        for (int32_t nature : {host::CaseNature::Wind, host::CaseNature::Snow}) {
            SCOPED_TRACE(nature);
            const host::CaseGroup group = p.Group(nature);
            const host::CombinationRelation relation = p.Relation(nature);
            EXPECT_EQ(relation.A(), 2);
            EXPECT_EQ(relation.B(), (std::pair<int32_t, int32_t>{0, 0}));
            if (!climate) {
                EXPECT_EQ(group.EntryCount(), 0);
                EXPECT_TRUE(relation.Pairs().empty());
                continue;
            }
            ASSERT_EQ(group.EntryCount(), 2);  // the generator's cases, then the range
            const host::CaseGroupEntry all = group.Entry(2);
            EXPECT_EQ(Normal(all.cases), "1 to " + std::to_string(Cases().NextFreeNumber() - CountCombinations()));
            EXPECT_EQ(all.flag, 1);
            EXPECT_EQ(relation.Pairs(), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 2}}));
        }
    }
}

// A sub-model's cut removes the cases left without loads: no entry names a removed case, and a
// list that names none is not added.
TEST_F(CombinationsTest, CutCasesAreLeftOut) {
    TwoBaysWithACrane(5);
    SetInt("WallBracingType1", 1);
    SetDouble("WallBracingHeight1", 3);
    Generate(str2DBracing);
    const std::string craneList = Bay(1).caseCraneLst;
    ASSERT_FALSE(core::Trim(craneList).empty());
    bool removed = false;
    for (const std::string& n : core::SplitBlanks(craneList)) removed |= !Cases().Get(std::stoi(n)).has_value();
    ASSERT_TRUE(removed) << "the cut should have removed crane cases";
    for (int32_t nature : {0, 1}) {
        for (const host::CaseGroupEntry& entry : AddedEntries(nature)) {
            ASSERT_FALSE(core::Trim(entry.cases).empty());
            for (const std::string& n : core::SplitBlanks(entry.cases)) {
                EXPECT_TRUE(Cases().Get(std::stoi(n)).has_value()) << "group " << nature << " names case " << n;
            }
        }
    }
}

// The roof's and the eaves' live loads are roof imposed loads (category H), the slab's a floor's:
// with snow and wind on the building no combination holds a roof live case with a snow or wind
// case, while the slab's live load acts with them. In 3D and in the plane frame alike, where each
// surface's live load is a case of its own.
TEST_F(CombinationsTest, RoofLiveLoadsNeverActWithSnowOrWind) {
    for (const TypeOfStructure kind : {str3D, str2DFrame}) {
        SCOPED_TRACE(kind);
        SetBool("Wind", true, false);
        SetBool("Snow", true, false);
        SetText("WindCanton", "II", false);
        SetText("SnowCanton", "2A", false);
        Building(3);
        SetBool("LeftSlab", true);
        SetBool("LiveLoadLeftSlab", true);
        SetDouble("LiveLoadLeft", 2500);
        SetBool("LiveLoadRoof", true);
        SetDouble("RoofLiveLoad", 1000);
        SetBool("LeftEaves", true);
        SetBool("LiveLoadEaves", true);
        SetDouble("EavesLiveLoad", 1000);
        Generate(kind);

        std::set<int32_t> roof, floor, climate;
        for (int32_t p = 1; p <= Cases().Count(); ++p) {
            const host::LoadCase c = Cases().GetByPosition(p);
            if (c.Type() != host::CaseType::Simple) continue;
            if (c.Nature() == 2 || c.Nature() == 3) climate.insert(c.Number());
            if (c.Nature() != 1) continue;
            (c.Category() == "H" ? roof : floor).insert(c.Number());
        }
        EXPECT_EQ(roof.size(), 2u);  // the roof's and the eaves' live cases
        EXPECT_EQ(floor.size(), 1u);  // the slab's
        ASSERT_FALSE(climate.empty());
        bool floorWithClimate = false;
        for (int32_t p = 1; p <= Cases().Count(); ++p) {
            const host::LoadCase c = Cases().GetByPosition(p);
            if (c.Type() != host::CaseType::CodeCombination) continue;
            bool hasRoof = false, hasFloor = false, hasClimate = false;
            for (int32_t k = 1; k <= c.ComponentCount(); ++k) {
                const int32_t n = c.Component(k).caseNumber;
                hasRoof = hasRoof || roof.contains(n);
                hasFloor = hasFloor || floor.contains(n);
                hasClimate = hasClimate || climate.contains(n);
            }
            EXPECT_FALSE(hasRoof && hasClimate) << c.Name();
            floorWithClimate = floorWithClimate || (hasFloor && hasClimate);
        }
        EXPECT_TRUE(floorWithClimate);
    }
}
