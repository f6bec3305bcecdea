#include "BeamFixture.h"

#include "platform/core/NumberText.h"
#include "platform/host/model/CodeCombinations.h"

// The code combinations of the beam after Start, as the host's combination engine makes and keeps
// them.

class CodeCombinationsTest : public BeamTest {
protected:
    host::CombinationParameters Parameters() const { return Model().Cases().CodeCombinations().Parameters(); }
    std::vector<host::CaseGroupEntry> Entries(int32_t nature) const {
        const host::CaseGroup group = Parameters().Group(nature);
        std::vector<host::CaseGroupEntry> entries;
        for (int32_t i = 1; i <= group.EntryCount(); ++i) entries.push_back(group.Entry(i));
        return entries;
    }
    static std::vector<std::pair<int32_t, int32_t>> JoinedToEntryOne(int32_t entries) {
        std::vector<std::pair<int32_t, int32_t>> pairs;
        for (int32_t i = 1; i <= entries; ++i) pairs.emplace_back(1, i);
        return pairs;
    }
};

// On Start the combinations are made again after each span; the last set covers every case of the
// beam, each once, and replaces the earlier sets.
TEST_F(CodeCombinationsTest, CodeCombinationsOfTheWholeBeamOnce) {
    Set("2IsThermalLoad", "1");
    Set("2ThermalLoad", "20");
    Start();
    const int32_t made = CodeCombinationCount();
    EXPECT_GT(made, 0);
    EXPECT_EQ(Model().Cases().CodeCombinations().Generate(), made);  // no earlier set is left over
    const double g = 4.0 / 3.0;
    EXPECT_EQ(Components("ULS 4/3G+3/2Q"), (std::map<std::string, double>{{"Self-weight1", g},
                                                                          {"Dead load 1", g},
                                                                          {"Self-weight2", g},
                                                                          {"Dead load 2", g},
                                                                          {"Live load 1", 1.5},
                                                                          {"Live load 2", 1.5}}));
}

// One span with its self weight, a dead, a live and a thermal load under CM66 (docs/combinations.md,
// rows 1 to 21): the permanent action G is the self weight with the dead load, Q the live load and
// T the temperature; no wind, snow or accidental case, so only the rows of G, Q and T are made,
// each once.
TEST_F(CodeCombinationsTest, ASpansSelfWeightDeadLiveAndThermalLoadsMakeTheRowsOfGQAndT) {
    Set("SpanCount", "1");
    Set("1IsThermalLoad", "1");
    Set("1ThermalLoad", "20");
    Start();
    const std::string temperature = Model().Cases().Get(4)->Name();
    ASSERT_EQ(Cases(), (std::vector<std::string>{"Self-weight1 (0)", "Live load 1 (1)", "Dead load 1 (0)",
                                                 temperature + " (4)"}));

    const double g = 4.0 / 3, f = 17.0 / 12;
    using Factors = std::map<std::string, double>;
    const std::map<std::string, Factors> expected = {
        {"ULS 4/3G+3/2Q", {{"Self-weight1", g}, {"Dead load 1", g}, {"Live load 1", 1.5}}},
        {"ULS 4/3G+3/2T", {{"Self-weight1", g}, {"Dead load 1", g}, {temperature, 1.5}}},
        {"ULS 4/3G+17/12(Q+T)", {{"Self-weight1", g}, {"Dead load 1", g}, {"Live load 1", f}, {temperature, f}}},
        {"ULS 4/3G", {{"Self-weight1", g}, {"Dead load 1", g}}},
        {"SLS G+Q", {{"Self-weight1", 1}, {"Dead load 1", 1}, {"Live load 1", 1}}},
        {"SLS G+T", {{"Self-weight1", 1}, {"Dead load 1", 1}, {temperature, 1}}},
        {"SLS G+Q+T", {{"Self-weight1", 1}, {"Dead load 1", 1}, {"Live load 1", 1}, {temperature, 1}}},
        {"SLS G", {{"Self-weight1", 1}, {"Dead load 1", 1}}},
    };
    ASSERT_EQ(CodeCombinationCount(), static_cast<int32_t>(expected.size()));
    for (const auto& [row, factors] : expected) {
        SCOPED_TRACE(row);
        for (const auto& [name, factor] : Components(row)) {
            ASSERT_TRUE(factors.contains(name)) << name;
            EXPECT_DOUBLE_EQ(factor, factors.at(name)) << name;
        }
        EXPECT_EQ(Components(row).size(), factors.size());
    }
}

// The settings that Start leaves with the structure, which the model file keeps: each span's call
// adds the self-weight cases made so far to the permanent group and every case up to the next free
// number to the accidental group; the imposed and accidental groups join entry 1 with every entry;
// the wind and snow groups, which hold nothing, keep a new structure's relations.
TEST_F(CodeCombinationsTest, StartLeavesTheGroupsAndRelationsOfEachSpansCall) {
    Start();
    const host::CombinationParameters p = Parameters();
    const std::string first = core::SignedIntText(CaseNamed("Self-weight1").Number());
    const std::string second = core::SignedIntText(CaseNamed("Self-weight2").Number());
    const std::vector<host::CaseGroupEntry> permanent = Entries(host::CaseNature::Dead);
    ASSERT_EQ(permanent.size(), 3u);  // the model's own, then one per span
    EXPECT_EQ(permanent[1].cases, " " + first);
    EXPECT_EQ(permanent[2].cases, " " + first + " " + second);
    EXPECT_EQ(permanent[2].flag, 0);

    const host::CombinationRelation imposed = p.Relation(host::CaseNature::Live);
    EXPECT_EQ(imposed.A(), 2);
    EXPECT_EQ(imposed.B(), (std::pair<int32_t, int32_t>{1, 2}));
    EXPECT_EQ(imposed.Pairs(), JoinedToEntryOne(p.Group(host::CaseNature::Live).EntryCount()));

    const std::vector<host::CaseGroupEntry> accidental = Entries(host::CaseNature::Accidental);
    ASSERT_EQ(accidental.size(), 2u);  // no accidental case: no entry of the model's own
    // The second call's range ends at the number the last combinations started from.
    EXPECT_EQ(accidental[1].cases, "1 to " + core::SignedIntText(CaseNamed("ULS 4/3G+3/2Q").Number()));
    EXPECT_EQ(accidental[1].flag, 1);
    const host::CombinationRelation accidentalRelation = p.Relation(host::CaseNature::Accidental);
    EXPECT_EQ(accidentalRelation.A(), 2);
    EXPECT_EQ(accidentalRelation.B(), (std::pair<int32_t, int32_t>{0, 0}));
    EXPECT_EQ(accidentalRelation.Pairs(), JoinedToEntryOne(2));

    for (int32_t nature : {host::CaseNature::Wind, host::CaseNature::Snow}) {
        EXPECT_EQ(p.Group(nature).EntryCount(), 0) << nature;
        EXPECT_EQ(p.Relation(nature).A(), 1) << nature;
        EXPECT_TRUE(p.Relation(nature).Pairs().empty()) << nature;
    }
    for (int32_t kind : {1, 2, 3, 5, 6, 7, 8, 9}) EXPECT_TRUE(p.Kind(kind)) << kind;
    EXPECT_FALSE(p.Kind(4));
}
