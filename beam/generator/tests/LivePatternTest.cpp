#include "BeamFixture.h"

#include "framework/hostlink/tests/RolledISection.h"

#include "platform/host/calculation/CalculationEngine.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/NoteItem.h"
#include "platform/host/model/ReactionRange.h"
#include "platform/host/model/Results.h"
#include "platform/host/notes/NoteTables.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

// Each span's live load acts where it is unfavourable: the starting beam (two spans of 6 m, IPE 270,
// 5 kN/m dead and 5 kN/m live on each span, its self weight) and a three-span beam, combined by
// CM66 and designed by the host, against the engineer's three-moment equation.

namespace {

// IPE 270 (A = 45.945 cm2 by hand from its dimensions, 45.95 cm2 to the four digits of the section
// tables, which the model takes) and the steel of the material database: self weight 0.3607 kN/m.
constexpr double kSelfWeight = 78.5e3 * 45.95e-4;
constexpr double kDead = 5e3 + kSelfWeight;
constexpr double kLive = 5e3;
constexpr double kSpan = 6.0;

// A span's load under 4/3 G + 3/2 Q, loaded or not by its live load.
double Uls(bool live) { return 4.0 / 3.0 * kDead + (live ? 1.5 * kLive : 0.0); }

// The end span 1 of a continuous beam of equal spans L pinned at its end A, with the support
// moment M_B of the three-moment equation: R_A = w1 L / 2 + M_B / L; its largest sagging moment
// R_A^2 / (2 w1) lies at x = R_A / w1, where the shear changes sign.
struct EndSpan {
    double w1;
    double MB;
    double RA() const { return w1 * kSpan / 2.0 + MB / kSpan; }
    double At() const { return RA() / w1; }
    double Sagging() const { return RA() * RA() / (2.0 * w1); }
};

// Two equal spans (M_A = M_C = 0): 2 M_B (L + L) = -(w1 L^3 + w2 L^3) / 4, M_B = -(w1 + w2) L^2 / 16.
EndSpan TwoSpans(double w1, double w2) { return {w1, -(w1 + w2) * kSpan * kSpan / 16.0}; }

// Three equal spans (M_A = M_D = 0): 4 M_B + M_C = -(w1 + w2) L^2 / 4 and M_B + 4 M_C =
// -(w2 + w3) L^2 / 4, so M_B = (4 a - b) / 15 with a and b those right-hand sides.
EndSpan ThreeSpans(double w1, double w2, double w3) {
    const double a = -(w1 + w2) * kSpan * kSpan / 4.0;
    const double b = -(w2 + w3) * kSpan * kSpan / 4.0;
    return {w1, (4.0 * a - b) / 15.0};
}

class LivePatternTest : public BeamTest {
protected:
    void Calculate(int spans) {
        app->Project().Preferences().SetCurrentCode(host::CodeKind::Design, "CM66");
        app->Project().Preferences().SetCurrentCode(host::CodeKind::Combinations, "CM66");
        Spans(spans);
        Start();
        host::CalculationEngine& engine = app->Project().CalcEngine();
        engine.GenerateModel();
        ASSERT_EQ(engine.Calculate(), 1) << engine.Message();
    }

    host::LoadCase Combination() const { return CaseNamed("ULS 4/3G+3/2Q"); }

    // My of bar 1 at a position under the combination with only the live cases of `loaded` spans.
    double Moment(const std::vector<int>& loaded, double x) const {
        const host::LoadCase combination = Combination();
        const host::Results results = Model().Results();
        double sum = 0.0;
        for (int32_t k = 1; k <= combination.ComponentCount(); ++k) {
            const host::CaseComponent c = combination.Component(k);
            if (c.whereUnfavourable) {
                const std::string name = Model().Cases().Get(c.caseNumber)->Name();
                const bool on = std::any_of(loaded.begin(), loaded.end(),
                                            [&](int span) { return name == "Live load " + std::to_string(span); });
                if (!on) continue;
            }
            sum += results.BarForcesEx(1, combination.Number(), k, x / kSpan)->MY;
        }
        return sum;
    }
};

// w1 = 4/3 x 5.3607 + 3/2 x 5 = 14.648 kN/m, w2 = 7.148 kN/m: M_B = -49.039 kNm, R_A = 35.770 kN,
// the largest sagging moment 43.675 kNm at 2.4420 m. Both spans loaded give 37.077 kNm at 2.25 m.
TEST_F(LivePatternTest, TheStartingBeamsSpanOneTakesItsLargestSaggingMomentWithItsOwnLiveLoadAlone) {
    EXPECT_NEAR(RolledISection({0.270, 0.135, 0.0066, 0.0102, 0.015}).Area(), 45.95e-4, 0.005e-4);
    Calculate(2);
    const EndSpan hand = TwoSpans(Uls(true), Uls(false));
    EXPECT_NEAR(hand.Sagging(), 43.675e3, 1.0);
    EXPECT_NEAR(hand.At(), 2.442, 5e-4);
    EXPECT_NEAR(TwoSpans(Uls(true), Uls(true)).Sagging(), 37.077e3, 1.0);

    // Both live cases stand in the combination as actions present only where unfavourable.
    int patterned = 0;
    for (int32_t k = 1; k <= Combination().ComponentCount(); ++k) patterned += Combination().Component(k).whereUnfavourable;
    EXPECT_EQ(patterned, 2);
    EXPECT_NEAR(Moment({1}, hand.At()), hand.Sagging(), 1e-6 * hand.Sagging());

    // The design reads that pattern: span 1's governing check sits where its shear changes sign
    // under it, not at 2.25 m where the fully loaded beam's does.
    const host::MemberResult bar = VerifiedBar(1);
    ASSERT_TRUE(bar.designed) << bar.reason;
    EXPECT_EQ(bar.governingCase, Combination().Number());
    EXPECT_NEAR(bar.position, hand.At(), 1e-6);
}

// Span 1 of three sags most with the live load on spans 1 and 3 (alternating): the load on span 3
// lifts M_B towards sagging, the load on span 2 pulls it the other way.
TEST_F(LivePatternTest, AThreeSpanBeamsEndSpanSagsMostUnderAlternatingLiveLoad) {
    Calculate(3);
    const EndSpan alternating = ThreeSpans(Uls(true), Uls(false), Uls(true));
    const EndSpan alone = ThreeSpans(Uls(true), Uls(false), Uls(false));
    const EndSpan all = ThreeSpans(Uls(true), Uls(true), Uls(true));
    EXPECT_GT(alternating.Sagging(), alone.Sagging());
    EXPECT_GT(alone.Sagging(), all.Sagging());
    EXPECT_NEAR(Moment({1, 3}, alternating.At()), alternating.Sagging(), 1e-6 * alternating.Sagging());

    const host::MemberResult bar = VerifiedBar(1);
    ASSERT_TRUE(bar.designed) << bar.reason;
    EXPECT_EQ(bar.governingCase, Combination().Number());
    EXPECT_NEAR(bar.position, alternating.At(), 1e-6);
}

// The reactions of a three-span beam over the patterns of its live loads. The end support A (R_A
// above) takes its largest reaction with the live load on spans 1 and 3: w = 14.648, 7.148, 14.648
// kN/m, M_B = -39.231 kNm, R_A = 14.648 x 3 - 39.231 / 6 = 37.404 kN; its least with span 2 alone:
// w = 7.148, 14.648, 7.148 kN/m, M_B = -39.231 kNm, R_A = 14.904 kN. The combination with every
// span loaded gives 35.154 kN for both, 6 % below the largest and far above the least. At every
// support the range is that of all eight patterns of the three live cases, found one by one.
TEST_F(LivePatternTest, AThreeSpanBeamsReactionsRangeOverTheLiveLoadsPatterns) {
    Calculate(3);
    const EndSpan largest = ThreeSpans(Uls(true), Uls(false), Uls(true));
    const EndSpan least = ThreeSpans(Uls(false), Uls(true), Uls(false));
    EXPECT_NEAR(largest.RA(), 37.404e3, 1.0);
    EXPECT_NEAR(least.RA(), 14.904e3, 1.0);
    EXPECT_NEAR(ThreeSpans(Uls(true), Uls(true), Uls(true)).RA(), 35.154e3, 1.0);

    const host::LoadCase combination = Combination();
    const host::Results results = Model().Results();
    const int32_t a = Model().Bars().Get(1).StartNode().Number();
    // The results give the range as the note does; their reaction stays the combination's own.
    const auto range = results.ReactionOverPatterns(a, combination.Number());
    ASSERT_TRUE(range);
    EXPECT_NEAR(range->largest[2], largest.RA(), 1e-6 * largest.RA());
    EXPECT_NEAR(range->least[2], least.RA(), 1e-6 * least.RA());
    EXPECT_NEAR((*results.Reaction(a, combination.Number()))[2], 35.154e3, 1.0);

    std::vector<int32_t> supports{a};
    for (int32_t bar = 1; bar <= 3; ++bar) supports.push_back(Model().Bars().Get(bar).EndNode().Number());
    std::vector<host::CaseComponent> components;
    for (int32_t k = 1; k <= combination.ComponentCount(); ++k) components.push_back(combination.Component(k));
    for (const int32_t node : supports) {
        std::array<double, 6> most{}, fewest{};
        most.fill(-1e300);
        fewest.fill(1e300);
        for (int pattern = 0; pattern < 8; ++pattern) {
            std::array<double, 6> sum{};
            int live = 0;
            for (const host::CaseComponent& c : components) {
                if (c.whereUnfavourable && !(pattern & (1 << live++))) continue;
                const auto r = results.Reaction(node, c.caseNumber);
                ASSERT_TRUE(r);
                for (size_t d = 0; d < 6; ++d) sum[d] += c.factor * (*r)[d];
            }
            ASSERT_EQ(live, 3);
            for (size_t d = 0; d < 6; ++d) {
                most[d] = std::max(most[d], sum[d]);
                fewest[d] = std::min(fewest[d], sum[d]);
            }
        }
        const auto found = host::ReactionOverPatterns(Model(), node, combination.Number());
        ASSERT_TRUE(found);
        for (size_t d = 0; d < 6; ++d) {
            EXPECT_NEAR(found->largest[d], most[d], 1e-6 * (1 + std::abs(most[d]))) << "node " << node << " direction " << d;
            EXPECT_NEAR(found->least[d], fewest[d], 1e-6 * (1 + std::abs(fewest[d]))) << "node " << node << " direction " << d;
        }
    }

    // The note's reaction table gives the combination's two rows; a simple case keeps its one.
    host::NoteItem item;
    item.columns = {803};
    std::string problem;
    const auto table = host::ResultsTable(Model(), item, problem);
    ASSERT_TRUE(table) << problem;
    std::map<std::string, std::string> fz;
    for (const auto& row : table->rows) {
        if (row.size() == 3 && row[0].Text() == std::to_string(a)) fz[row[1].Text()] = row[2].Text();
    }
    const std::string number = std::to_string(combination.Number());
    EXPECT_FALSE(fz.contains(number));
    EXPECT_EQ(fz[number + " max"], core::FormatFixed(largest.RA() / 1000, 2));
    EXPECT_EQ(fz[number + " min"], core::FormatFixed(least.RA() / 1000, 2));
    EXPECT_TRUE(fz.contains(std::to_string(CaseNamed("Live load 1").Number())));
}

}  // namespace

namespace {

// A combination that holds a load of its own (a sub-model's share of the building's actions) still
// stands for the patterns of its live loads: the own load o = 1 kN/m on span 1 acts in every
// pattern. With span 1's live load alone, w1 = 14.648 + 1 = 15.648 kN/m and w2 = 7.148 kN/m:
// M_B = -(w1 + w2) L^2 / 16 = -51.289 kNm, R_A = 46.943 - 8.548 = 38.395 kN, the largest sagging
// moment R_A^2 / (2 w1) = 47.105 kNm at 2.4537 m; both spans loaded it is 40.456 kNm at 2.2740 m.
// The combination's results are its cases' sum plus the own load's response alone.
TEST_F(LivePatternTest, ACombinationWithALoadOfItsOwnKeepsThePatternsOfItsLiveLoads) {
    constexpr double own = 1e3;
    Calculate(2);
    host::LoadCase combination = Combination();
    const host::LoadRecord record = combination.Record(combination.AddRecord(host::RecordKind::Uniform));
    record.SetValue(2, -own);
    record.Objects().ReadText("1");
    host::CalculationEngine& engine = app->Project().CalcEngine();
    ASSERT_EQ(engine.Calculate(), 1) << engine.Message();

    const EndSpan hand = TwoSpans(Uls(true) + own, Uls(false));
    const EndSpan all = TwoSpans(Uls(true) + own, Uls(true));
    EXPECT_NEAR(hand.Sagging(), 47.105e3, 1.0);
    EXPECT_NEAR(hand.At(), 2.4537, 5e-4);
    EXPECT_NEAR(all.Sagging(), 40.456e3, 1.0);
    EXPECT_NEAR(all.At(), 2.2740, 5e-4);
    // The own load alone on span 1 of two: M_B = -o L^2 / 16.
    const EndSpan alone = TwoSpans(own, 0.0);
    const auto ownMoment = [&](double x) { return alone.RA() * x - own * x * x / 2.0; };
    for (const double x : {all.At(), hand.At(), kSpan}) {
        const double sum = Moment({1, 2}, x) + ownMoment(x);
        EXPECT_NEAR(Model().Results().BarForces(1, Combination().Number(), x / kSpan)->MY, sum, 1e-9 * hand.Sagging()) << x;
    }
    EXPECT_NEAR(Moment({1}, hand.At()) + ownMoment(hand.At()), hand.Sagging(), 1e-6 * hand.Sagging());

    const host::MemberResult bar = VerifiedBar(1);
    ASSERT_TRUE(bar.designed) << bar.reason;
    EXPECT_EQ(bar.governingCase, Combination().Number());
    EXPECT_NEAR(bar.position, hand.At(), 1e-6);
}

}  // namespace
