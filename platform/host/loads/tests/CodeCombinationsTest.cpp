#include "platform/host/tests/HostFixture.h"

#include "platform/host/loads/CombinationRules.h"

#include "platform/core/Error.h"

#include <map>
#include <set>

using namespace host;

namespace {

constexpr int32_t G = 0, Q = 1, W = 2, S = 3, T = 4, A = 5;

// One row of a code's table in docs/combinations.md: its name and its factor per action.
struct ExpectedRow {
    std::string name;
    std::map<int32_t, double> factors;
};

std::vector<ExpectedRow> Cm66Table(bool above500) {
    const double f = 17.0 / 12, g = 4.0 / 3, h = 1.5;
    return {
        {"ULS 4/3G+3/2Q", {{G, g}, {Q, h}}},
        {"ULS 4/3G+3/2S", {{G, g}, {S, h}}},
        {"ULS 4/3G+3/2W", {{G, g}, {W, h}}},
        {"ULS 4/3G+3/2T", {{G, g}, {T, h}}},
        {"ULS 4/3G+17/12(Q+W)", {{G, g}, {Q, f}, {W, f}}},
        above500 ? ExpectedRow{"ULS 4/3G+3/2(Q+S)", {{G, g}, {Q, h}, {S, h}}}
                 : ExpectedRow{"ULS 4/3G+17/12(Q+S)", {{G, g}, {Q, f}, {S, f}}},
        {"ULS 4/3G+17/12(S+W)", {{G, g}, {S, f}, {W, f}}},
        {"ULS 4/3G+17/12(Q+T)", {{G, g}, {Q, f}, {T, f}}},
        {"ULS G+7/4W", {{G, 1}, {W, 1.75}}},
        {"ULS 4/3G", {{G, g}}},
        {"SLS G+Q", {{G, 1}, {Q, 1}}},
        {"SLS G+S", {{G, 1}, {S, 1}}},
        {"SLS G+W", {{G, 1}, {W, 1}}},
        {"SLS G+T", {{G, 1}, {T, 1}}},
        {"SLS G+Q+W", {{G, 1}, {Q, 1}, {W, 1}}},
        {"SLS G+Q+S", {{G, 1}, {Q, 1}, {S, 1}}},
        {"SLS G+S+W", {{G, 1}, {S, 1}, {W, 1}}},
        {"SLS G+Q+T", {{G, 1}, {Q, 1}, {T, 1}}},
        {"SLS G", {{G, 1}}},
        {"ULS G+5/3S", {{G, 1}, {S, 5.0 / 3}}},
        {"ACC G+A", {{G, 1}, {A, 1}}},
    };
}

// A combination as the test reads it back: its row name and its cases with their factors.
struct Made {
    std::string row;
    std::map<int32_t, double> components;
};

class CodeCombinationsTest : public HostTest {
protected:
    void AddCase(int32_t number, int32_t nature) const {
        Model().Cases().CreateSimpleCase(number, "case " + std::to_string(number), nature, 1);
    }

    CombinationParameters Parameters() const { return Model().Cases().CodeCombinations().Parameters(); }

    // Adds entries to a group after its own and joins entry 1 with every entry (A = 2), with
    // setting B.
    void JoinToEntryOne(int32_t nature, const std::vector<CaseGroupEntry>& added,
                        std::pair<int32_t, int32_t> b = {0, 0}) const {
        const CombinationParameters p = Parameters();
        for (const CaseGroupEntry& entry : added) p.Group(nature).Add(entry.cases, entry.flag);
        CombinationRelation relation;
        relation.SetA(2);
        relation.SetB(b.first, b.second);
        for (int32_t i = 1; i <= p.Group(nature).EntryCount(); ++i) relation.AddPair(1, i);
        p.StoreRelation(nature, relation);
    }

    // The groups of one crane bay over the cases a test made: permanent cases 1 2 together; crane
    // positions 3 4 one at a time, each with live case 5, one or two crane bays at once (B 1, 2);
    // every case one at a time in the accidental group and in the wind and snow groups that hold
    // cases. Options, switches and kinds stay as a new structure has them.
    void CraneBayGroups() const {
        const std::string all = "1 to " + std::to_string(Model().Cases().NextFreeNumber());
        Parameters().Group(G).Add("1 2", 0);
        JoinToEntryOne(Q, {{"3 4", 1}, {"5", 0}}, {1, 2});
        for (int32_t nature : {W, S}) {
            if (Parameters().Group(nature).EntryCount() > 0) JoinToEntryOne(nature, {{all, 1}});
        }
        JoinToEntryOne(A, {{all, 1}});
    }

    std::vector<Made> Combinations() const {
        std::vector<Made> made;
        const CaseServer cases = Model().Cases();
        for (int32_t i = 1; i <= cases.Count(); ++i) {
            const LoadCase c = cases.GetByPosition(i);
            if (c.Type() != CaseType::CodeCombination) continue;
            Made m{c.Name().substr(0, c.Name().find(" [")), {}};
            for (int32_t k = 1; k <= c.ComponentCount(); ++k) {
                EXPECT_TRUE(m.components.emplace(c.Component(k).caseNumber, c.Component(k).factor).second)
                    << c.Name() << ": a case comes twice";
            }
            made.push_back(m);
        }
        return made;
    }

    // Every combination follows its row: the factor of each case is the row's for the case's
    // nature, every permanent case is in it, and each variable action of the row takes exactly
    // one of its variants. Answers the number made per row.
    std::map<std::string, int> CheckAgainst(const std::vector<ExpectedRow>& table,
                                            const std::map<int32_t, std::set<std::set<int32_t>>>& variants) const {
        std::map<std::string, int> counts;
        for (const Made& m : Combinations()) {
            const auto row = std::find_if(table.begin(), table.end(), [&](const ExpectedRow& r) { return r.name == m.row; });
            if (row == table.end()) {
                ADD_FAILURE() << "no row " << m.row;
                continue;
            }
            ++counts[m.row];
            std::map<int32_t, std::set<int32_t>> byNature;
            for (const auto& [number, factor] : m.components) {
                const int32_t nature = Model().Cases().Get(number)->Nature();
                if (!row->factors.contains(nature)) {
                    ADD_FAILURE() << m.row << " holds case " << number;
                    continue;
                }
                EXPECT_DOUBLE_EQ(factor, row->factors.at(nature)) << m.row << " case " << number;
                byNature[nature].insert(number);
            }
            for (const auto& [nature, factor] : row->factors) {
                EXPECT_TRUE(variants.at(nature).contains(byNature[nature])) << m.row << " nature " << nature;
            }
        }
        return counts;
    }
};

// A code, the site's altitude and whether the code then takes the rules above 500 m.
struct CodeAtAltitude {
    const char* code;
    double altitude;
    bool above500;
};

class FrameCombinationsTest : public CodeCombinationsTest, public ::testing::WithParamInterface<CodeAtAltitude> {};

}  // namespace

// G: 1 2; cranes 3 4 and live 5 (Q); wind 6 7; snow 8 9. Q acts as a crane position with the live
// load of its bay; wind and snow one case at a time.
TEST_P(FrameCombinationsTest, EachCodeMakesTheRowsOfItsTable) {
    app->Project().Preferences().SetCurrentCode(CodeKind::Combinations, GetParam().code);
    Model().Cases().SnowWind().Parameters().SetAltitude(GetParam().altitude);
    for (auto [number, nature] : std::vector<std::pair<int32_t, int32_t>>{{1, G}, {2, G}, {3, Q}, {4, Q}, {5, Q},
                                                                         {6, W}, {7, W}, {8, S}, {9, S}}) {
        AddCase(number, nature);
    }
    CraneBayGroups();
    EXPECT_EQ(Model().Cases().CodeCombinations().Generate(), 42);

    const std::vector<ExpectedRow> table = Cm66Table(GetParam().above500);
    const std::map<int32_t, std::set<std::set<int32_t>>> variants = {
        {G, {{1, 2}}}, {Q, {{3, 5}, {4, 5}}}, {W, {{6}, {7}}}, {S, {{8}, {9}}}, {T, {}}, {A, {}}};
    const std::map<std::string, int> counts = CheckAgainst(table, variants);
    // Rows with one variable action of two variants make two, rows with two make four.
    for (const ExpectedRow& row : table) {
        int expected = 1;
        for (const auto& [nature, factor] : row.factors) expected *= nature == G ? 1 : static_cast<int>(variants.at(nature).size());
        EXPECT_EQ(counts.contains(row.name) ? counts.at(row.name) : 0, expected) << row.name;
    }

    EXPECT_EQ(Model().Cases().Get(10)->Name(), "ULS 4/3G+3/2Q [3 5]");  // numbered from the next free number
    for (int32_t n = 1; n <= 9; ++n) {
        EXPECT_EQ(Model().Cases().Get(n)->Type(), CaseType::Simple);
        EXPECT_EQ(Model().Cases().Get(n)->Name(), "case " + std::to_string(n));
    }
}

// The codes that name their altitude keep to it; the April 2000 edition follows the site's.
INSTANTIATE_TEST_SUITE_P(Codes, FrameCombinationsTest,
                         ::testing::Values(CodeAtAltitude{"CM66", 800, false}, CodeAtAltitude{"CM66 h<500m (N84)", 800, false},
                                           CodeAtAltitude{"CM66 h>500m (N84)", 0, true}, CodeAtAltitude{"CM66 Avril 2000", 500, false},
                                           CodeAtAltitude{"CM66 Avril 2000", 800, true}));

TEST_F(CodeCombinationsTest, GeneratingAgainReplacesTheCombinationsAndKeepsTheSimpleCases) {
    AddCase(1, G);
    AddCase(2, Q);
    const CombinationEngine engine = Model().Cases().CodeCombinations();
    const int32_t first = engine.Generate();
    const std::vector<Made> before = Combinations();
    EXPECT_EQ(engine.Generate(), first);
    const std::vector<Made> after = Combinations();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].row, before[i].row);
    EXPECT_EQ(Model().Cases().Count(), 2 + first);
    EXPECT_EQ(Model().Cases().Get(3)->Name(), "ULS 4/3G+3/2Q");  // renumbered from the same free number
}

// The combinations are named in the host's note language, which the note prints, whatever the
// interface's; a serviceability combination is known by its name in either language, which is all
// that a model file keeps of it.
TEST_F(CodeCombinationsTest, CombinationsAreNamedInTheNotesLanguageAndKnownInEither) {
    AddCase(1, G);
    AddCase(2, Q);
    app->Preferences().SetLanguage(ApplicationPreferences::kInterfaceLanguage, ApplicationPreferences::kEnglish);
    app->Preferences().SetLanguage(ApplicationPreferences::kNoteLanguage, ApplicationPreferences::kFrench);
    Model().Cases().CodeCombinations().Generate();
    std::set<std::string> prefixes;
    for (int32_t p = 3; p <= Model().Cases().Count(); ++p) prefixes.insert(Model().Cases().GetByPosition(p).Name().substr(0, 4));
    EXPECT_EQ(prefixes, (std::set<std::string>{"ELU ", "ELS "}));
    EXPECT_EQ(Model().Cases().Get(3)->Name(), "ELU 4/3G+3/2Q");
    // Snow and wind take their French letters (neige, vent); the other symbols are the same.
    AddCase(90, S);
    AddCase(91, W);
    Model().Cases().CodeCombinations().Generate();
    std::set<std::string> names;
    for (int32_t p = 3; p <= Model().Cases().Count(); ++p) names.insert(Model().Cases().GetByPosition(p).Name());
    for (const char* name : {"ELU 4/3G+17/12(N+V)", "ELS G+N+V", "ELU G+7/4V", "ELU 4/3G+3/2Q"}) {
        EXPECT_TRUE(names.contains(name)) << name;
    }
    for (const std::string& name : names) EXPECT_EQ(name.substr(4).find_first_of("SW"), std::string::npos) << name;

    for (const auto& [name, serviceability] : std::vector<std::pair<std::string, bool>>{
             {"SLS G+Q", true}, {"ELS G+Q", true}, {"ULS 4/3G+3/2Q", false}, {"ELU G", false}, {"SLSG", false}, {"case SLS", false}}) {
        EXPECT_EQ(CombinationRules::IsServiceabilityName(name), serviceability) << name;
    }
}

TEST_F(CodeCombinationsTest, SettingsLeaveOutRowsKindsAndLimitStates) {
    AddCase(1, G);
    AddCase(2, Q);
    const CombinationParameters p = Parameters();
    p.SetOption(2, false);  // no serviceability rows
    p.SetKind(9, false);    // no permanent-alone rows
    p.SetSwitch(1, false);  // no 4/3G+3/2Q
    EXPECT_EQ(Model().Cases().CodeCombinations().Generate(), 0);
    p.SetSwitch(1, true);
    EXPECT_EQ(Model().Cases().CodeCombinations().Generate(), 1);
}

TEST_F(CodeCombinationsTest, EntriesSkipOtherNaturesCombinationsAndMissingNumbers) {
    AddCase(1, G);
    AddCase(2, W);
    AddCase(3, W);
    AddCase(4, Q);
    Model().Cases().CreateCombinationCase(5, "by hand", CaseType::Combination);
    Parameters().Group(W).Add("2 4 5 99", 0);  // only the wind case 2 is named; it leaves entry 1
    Model().Cases().CodeCombinations().Generate();
    std::set<std::map<int32_t, double>> wind;
    for (const Made& m : Combinations()) {
        if (m.row == "SLS G+W") wind.insert(m.components);
    }
    EXPECT_EQ(wind, (std::set<std::map<int32_t, double>>{{{1, 1}, {2, 1}}, {{1, 1}, {3, 1}}}));
    EXPECT_EQ(Model().Cases().Get(5)->Name(), "by hand");
}

// Entries that overlap in every way: each case acts as the last entry naming it says, whether that
// entry names it alone, inside a range, across a range's end or exactly as an earlier one did. A
// reopened model file gives the same.
TEST_F(CodeCombinationsTest, EachCaseActsAsTheLastEntryNamingIt) {
    AddCase(1, G);
    for (int32_t n = 2; n <= 9; ++n) AddCase(n, W);
    const CaseGroup wind = Parameters().Group(W);
    for (const auto& [cases, flag] : std::vector<std::pair<const char*, int32_t>>{
             {"2 to 9", 0}, {"4 to 7", 1}, {"5 6", 0}, {"9 to 20", 0}, {"3", 1}, {"5 6", 1}}) {
        wind.Add(cases, flag);
    }
    const auto windVariants = [this] {
        Model().Cases().CodeCombinations().Generate();
        std::set<std::set<int32_t>> variants;
        for (const Made& m : Combinations()) {
            if (m.row != "SLS G+W") continue;
            std::set<int32_t> cases;
            for (const auto& [number, factor] : m.components) {
                if (number != 1) cases.insert(number);
            }
            variants.insert(cases);
        }
        return variants;
    };
    const std::set<std::set<int32_t>> expected{{2, 8}, {3}, {4}, {5}, {6}, {7}, {9}};
    EXPECT_EQ(windVariants(), expected);
    const std::string path = (home.Path() / "overlaps.ktd").string();
    app->Project().SaveAs(path);
    app->Project().Open(path);
    EXPECT_EQ(windVariants(), expected);
    EXPECT_EQ(Parameters().Group(W).EntryCount(), 7);
    EXPECT_EQ(Parameters().Group(W).Entry(1).cases, "2 to 9");  // the model's own entry
    EXPECT_EQ(Parameters().Group(W).Entry(5).cases, "9 to 20");
}

TEST_F(CodeCombinationsTest, AnUnknownCodeChangesNothing) {
    AddCase(1, G);
    Model().Cases().CodeCombinations().Generate();
    const int32_t count = Model().Cases().Count();
    app->Project().Preferences().SetCurrentCode(CodeKind::Combinations, "EC0");
    EXPECT_THROW(Model().Cases().CodeCombinations().Generate(), core::HostError);
    EXPECT_EQ(Model().Cases().Count(), count);
    EXPECT_EQ(Parameters().SwitchCount(), 0);
}

TEST_F(CodeCombinationsTest, TheModelFileKeepsEachCombinationsComponents) {
    AddCase(1, G);
    AddCase(2, W);
    AddCase(3, W);
    Model().Cases().CodeCombinations().Generate();
    const std::string path = (home.Path() / "combinations.ktd").string();
    app->Project().SaveAs(path);
    const std::vector<Made> before = Combinations();
    app->Project().Open(path);
    const std::vector<Made> after = Combinations();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].row, before[i].row);
        EXPECT_EQ(after[i].components, before[i].components);
    }
}

TEST_F(CodeCombinationsTest, AFileWhoseCombinationNamesAMissingCaseIsRefused) {
    AddCase(1, G);
    Model().Cases().CodeCombinations().Generate();
    const std::filesystem::path path = home.Path() / "broken.ktd";
    app->Project().SaveAs(path.string());
    std::string text = ReadAll(path);
    const size_t at = text.find("<component case=\"1\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("<component case=\"1\"").size(), "<component case=\"7\"");
    std::ofstream(path, std::ios::binary) << text;
    EXPECT_THROW(app->Project().Open(path.string()), core::HostError);
    EXPECT_EQ(Model().Cases().Count(), 3);  // the open project is unchanged: G, 4/3G and G
}

// Three bays with two crane positions each (2 3, 4 5, 6 7) and their live cases (8, 9, 10): with
// setting B (1, 2) one or two bays' cranes act at once, each with all the live loads.
TEST_F(CodeCombinationsTest, SettingBLimitsHowManyCranesActTogether) {
    AddCase(1, G);
    for (int32_t n = 2; n <= 10; ++n) AddCase(n, Q);
    const CombinationParameters p = Parameters();
    for (const char* cranes : {"2 3", "4 5", "6 7"}) p.Group(Q).Add(cranes, 1);
    p.Group(Q).Add("8 9 10", 0);
    CombinationRelation live;
    live.SetA(2);
    for (int32_t i = 1; i <= p.Group(Q).EntryCount(); ++i) live.AddPair(1, i);
    p.StoreRelation(Q, live);
    for (int32_t i = 2; i <= p.SwitchCount(); ++i) p.SetSwitch(i, false);  // only 4/3G+3/2Q
    EXPECT_EQ(Model().Cases().CodeCombinations().Generate(), 2 * 2 * 2);  // no limit: every bay's crane at once

    live.SetB(1, 2);
    p.StoreRelation(Q, live);
    EXPECT_EQ(Model().Cases().CodeCombinations().Generate(), 3 * 2 + 3 * 4);
    for (const Made& m : Combinations()) {
        int cranes = 0;
        for (int32_t c = 2; c <= 7; ++c) cranes += m.components.contains(c) ? 1 : 0;
        EXPECT_TRUE(cranes == 1 || cranes == 2);
        for (int32_t c = 8; c <= 10; ++c) EXPECT_TRUE(m.components.contains(c));
    }
}

// EN 1990 with the French annex: G 1, an office floor's imposed load 2 (category B, ψ0 0.7, ψ1
// 0.5), wind 3, snow 4, temperature 5 and accidental snow 6, each a case of its own. Each leading
// action takes γQ 1.5, each accompanying one 1.5 ψ0 (snow 0.5 up to 1000 m and 0.7 above, wind
// and temperature 0.6); the permanent action 1.35, or 1.0 where it is favourable.
TEST_F(CodeCombinationsTest, EachEn1990RowTakesTheFactorsOfItsLeadingAndAccompanyingActions) {
    app->Project().Preferences().SetCurrentCode(CodeKind::Combinations, "EN 1990 - French NA");
    for (auto [number, nature] : std::vector<std::pair<int32_t, int32_t>>{{1, G}, {2, Q}, {3, W}, {4, S}, {5, T}, {6, A}}) {
        AddCase(number, nature);
    }
    Model().Cases().Get(2)->SetCategory("B");
    // Four actions lead in turn, alone and with each of the 7 sets of the other three, in the
    // ultimate and the characteristic combinations; G favourable under each alone; G alone;
    // accidental snow with and without the imposed load.
    EXPECT_EQ(Parameters().SwitchCount(), 2 * (4 + 4 * 7 + 1) + 4 + 2);

    struct Case {
        double altitude;
        const char* row;
        std::map<int32_t, double> factors;
    };
    const Case table[] = {
        {0, "ULS 1.35G+1.5Q", {{1, 1.35}, {2, 1.5}}},
        {0, "ULS 1.35G+1.5S+1.5psi0Q", {{1, 1.35}, {4, 1.5}, {2, 1.05}}},
        {0, "ULS 1.35G+1.5Q+0.75S+0.9W+0.9T", {{1, 1.35}, {2, 1.5}, {4, 0.75}, {3, 0.9}, {5, 0.9}}},
        {1500, "ULS 1.35G+1.5Q+1.05S", {{1, 1.35}, {2, 1.5}, {4, 1.05}}},
        {0, "ULS G+1.5W", {{1, 1.0}, {3, 1.5}}},
        {0, "ULS 1.35G", {{1, 1.35}}},
        {0, "SLS G+W+psi0Q+0.5S", {{1, 1.0}, {3, 1.0}, {2, 0.7}, {4, 0.5}}},
        {1500, "SLS G+T+0.7S", {{1, 1.0}, {5, 1.0}, {4, 0.7}}},
        {0, "SLS G", {{1, 1.0}}},
        {0, "ACC G+A+psi1Q", {{1, 1.0}, {6, 1.0}, {2, 0.5}}},
    };
    for (const Case& c : table) {
        Model().Cases().SnowWind().Parameters().SetAltitude(c.altitude);
        Model().Cases().CodeCombinations().Generate();
        const std::vector<Made> made = Combinations();
        const auto found = std::find_if(made.begin(), made.end(), [&](const Made& m) { return m.row == c.row; });
        ASSERT_NE(found, made.end()) << c.row;
        ASSERT_EQ(found->components.size(), c.factors.size()) << c.row;
        for (const auto& [number, factor] : c.factors) EXPECT_NEAR(found->components.at(number), factor, 1e-12) << c.row << " case " << number;
    }
}

// A roof imposed load (2, category H) never acts with wind, snow or accidental snow, in any row of
// any code at any altitude; a floor's imposed load (3, no category) does, and the roof's acts
// where no wind or snow does.
TEST_F(CodeCombinationsTest, NoCodeCombinesARoofImposedLoadWithSnowOrWind) {
    for (auto [number, nature] : std::vector<std::pair<int32_t, int32_t>>{{1, G}, {2, Q}, {3, Q}, {4, W}, {5, S}, {6, T}, {7, A}}) {
        AddCase(number, nature);
    }
    Model().Cases().Get(2)->SetCategory("H");
    for (const CombinationRules::Code& code : CombinationRules::Codes()) {
        app->Project().Preferences().SetCurrentCode(CodeKind::Combinations, std::string(code.name));
        for (double altitude : {0.0, 1500.0}) {
            Model().Cases().SnowWind().Parameters().SetAltitude(altitude);
            Model().Cases().CodeCombinations().Generate();
            bool roofActs = false;
            bool floorWithClimate = false;
            for (const Made& m : Combinations()) {
                const bool climate = m.components.contains(4) || m.components.contains(5) || m.components.contains(7);
                EXPECT_FALSE(climate && m.components.contains(2)) << code.name << " at " << altitude << " m: " << m.row;
                roofActs = roofActs || m.components.contains(2);
                floorWithClimate = floorWithClimate || (climate && m.components.contains(3));
            }
            EXPECT_TRUE(roofActs) << code.name;
            EXPECT_TRUE(floorWithClimate) << code.name;
        }
    }
    EXPECT_THROW(Model().Cases().Get(2)->SetCategory("I"), core::HostError);
}

// The live cases of the bays and spans (entries whose cases act together) act only where they
// are unfavourable; a bay's crane positions stay alternatives of which one acts. The model file
// keeps both marks and the categories.
TEST_F(CodeCombinationsTest, LiveCasesActWhereUnfavourableAndCranePositionsAlways) {
    for (auto [number, nature] : std::vector<std::pair<int32_t, int32_t>>{{1, G}, {2, G}, {3, Q}, {4, Q}, {5, Q}}) AddCase(number, nature);
    Model().Cases().Get(5)->SetCategory("H");
    CraneBayGroups();
    Model().Cases().CodeCombinations().Generate();
    const auto marks = [this] {
        std::map<int32_t, bool> seen;
        const LoadCase uls = Model().Cases().Get(6).value();
        EXPECT_EQ(uls.Name(), "ULS 4/3G+3/2Q [3 5]");
        for (int32_t k = 1; k <= uls.ComponentCount(); ++k) seen[uls.Component(k).caseNumber] = uls.Component(k).whereUnfavourable;
        return seen;
    };
    EXPECT_EQ(marks(), (std::map<int32_t, bool>{{1, false}, {2, false}, {3, false}, {5, true}}));

    const std::string path = (home.Path() / "patterns.ktd").string();
    app->Project().SaveAs(path);
    app->Project().Open(path);
    EXPECT_EQ(marks(), (std::map<int32_t, bool>{{1, false}, {2, false}, {3, false}, {5, true}}));
    EXPECT_EQ(Model().Cases().Get(5)->Category(), "H");
    EXPECT_EQ(Model().Cases().Get(4)->Category(), "");
}

// A combination made like another (the purlin model's twin of a combination, which carries the
// other sense of the building's sway imperfection) has its components, factors and marks, none of
// its records, and goes with the code combinations when they are made again.
TEST_F(CodeCombinationsTest, ACombinationMadeLikeAnotherHasItsComponentsAndGoesWhenTheyAreMadeAgain) {
    for (auto [number, nature] : std::vector<std::pair<int32_t, int32_t>>{{1, G}, {2, Q}, {3, Q}}) AddCase(number, nature);
    CraneBayGroups();
    Model().Cases().CodeCombinations().Generate();
    const CaseServer cases = Model().Cases();
    const LoadCase uls = cases.Get(4).value();
    uls.AddRecord(RecordKind::NodalForce);
    const int32_t number = cases.NextFreeNumber();
    const LoadCase twin = cases.CreateCombinationLike(number, uls.Name() + " (twin)", 4);
    EXPECT_EQ(twin.Name(), uls.Name() + " (twin)");
    EXPECT_EQ(twin.Type(), uls.Type());
    EXPECT_EQ(twin.RecordCount(), 0);
    ASSERT_EQ(twin.ComponentCount(), uls.ComponentCount());
    for (int32_t k = 1; k <= uls.ComponentCount(); ++k) {
        EXPECT_EQ(twin.Component(k).caseNumber, uls.Component(k).caseNumber);
        EXPECT_EQ(twin.Component(k).factor, uls.Component(k).factor);
        EXPECT_EQ(twin.Component(k).whereUnfavourable, uls.Component(k).whereUnfavourable);
    }
    EXPECT_THROW(cases.CreateCombinationLike(number + 1, "of a simple case", 1), core::HostError);
    EXPECT_THROW(cases.CreateCombinationLike(number + 1, "of no case", 99), core::HostError);
    EXPECT_THROW(cases.CreateCombinationLike(number, "on a used number", 4), core::HostError);

    cases.CodeCombinations().Generate();
    for (int32_t n = 1; n < cases.NextFreeNumber(); ++n) {
        if (const auto c = cases.Get(n)) {
            EXPECT_EQ(c->Name().find("(twin)"), std::string::npos) << n;
        }
    }
}
