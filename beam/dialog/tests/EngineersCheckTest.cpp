// An engineer's check of the beam wizard, run as its user runs it: a continuous beam of three spans
// of 5, 6 and 5 m in IPE 270 under the starting template's uniform loads, calculated by a Start,
// against the hand calculation: the support moments by the three-moment equation, then the
// reactions, span moments and deflections of each span as a simple beam with those end moments.
#include "beam/dialog/tests/StartedBeamFixture.h"
#include "framework/hostlink/tests/RolledISection.h"

#include "platform/host/model/Bar.h"
#include "platform/host/model/BarServer.h"
#include "platform/host/model/CaseServer.h"
#include "platform/host/model/Node.h"
#include "platform/host/model/Results.h"
#include "platform/qtui/ModelDrawing.h"
#include "platform/qtui/ResultsDrawing.h"

#include "platform/ui/ListControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr std::array<double, 3> kSpans = {5, 6, 5};
// The starting template's live load on every span, N/m.
constexpr double kLoad = 5000;
// IPE 270 (270 x 135 x 6.6 x 10.2 mm, r = 15 mm): A = 45.95 cm2, Iy = 5790 cm4 by hand; steel's E
// (Pa) and unit weight (N/m3).
const RolledISection kIpe270{0.270, 0.135, 0.0066, 0.0102, 0.015};
const double kArea = kIpe270.Area(), kInertia = kIpe270.SecondMomentY();
constexpr double kE = 210e9, kSteelWeight = 78.5e3;
// What an engineer accepts of a program against a hand calculation.
constexpr double kTolerance = 0.005;

void ExpectClose(double program, double hand, const std::string& what) {
    EXPECT_NEAR(program, hand, kTolerance * std::fabs(hand)) << what << ": program " << program << ", hand " << hand;
}

// The hand calculation of a continuous beam of three spans, ends on simple supports, under a
// uniform load w on every span; moments sagging positive.
struct ThreeSpanBeam {
    ThreeSpanBeam(const std::array<double, 3>& L, double w) : L(L), w(w) {
        // Three-moment equation at B and C (constant EI, M_A = M_D = 0):
        //   2 M_B (L1 + L2) + M_C L2 = -w (L1^3 + L2^3) / 4
        //   M_B L2 + 2 M_C (L2 + L3) = -w (L2^3 + L3^3) / 4
        const double a = 2 * (L[0] + L[1]), b = L[1], c = L[1], d = 2 * (L[1] + L[2]);
        const double r1 = -w * (std::pow(L[0], 3) + std::pow(L[1], 3)) / 4;
        const double r2 = -w * (std::pow(L[1], 3) + std::pow(L[2], 3)) / 4;
        const double det = a * d - b * c;
        M = {0, (r1 * d - b * r2) / det, (a * r2 - c * r1) / det, 0};
    }
    // The shear at the left end of a span, upwards, from statics of the span with its end moments.
    double LeftShear(int span) const { return w * L[span] / 2 + (M[span + 1] - M[span]) / L[span]; }
    double RightShear(int span) const { return w * L[span] - LeftShear(span); }
    double Reaction(int support) const {
        return (support > 0 ? RightShear(support - 1) : 0) + (support < 3 ? LeftShear(support) : 0);
    }
    // The greatest sagging moment of a span, where its shear is nought.
    double SpanMoment(int span) const { return M[span] + std::pow(LeftShear(span), 2) / (2 * w); }
    double ZeroShearAt(int span) const { return LeftShear(span) / w; }
    // The deflection at mid-span, downwards: the simple beam's 5 w L^4 / 384 EI and the end moments'
    // (M_left + M_right) L^2 / 16 EI.
    double MidSpanDeflection(int span, double EI) const {
        return 5 * w * std::pow(L[span], 4) / (384 * EI) + (M[span] + M[span + 1]) * L[span] * L[span] / (16 * EI);
    }

    std::array<double, 3> L;
    double w;
    std::array<double, 4> M{};
};

class BeamEngineersCheckTest : public StartedBeamTest {
protected:
    // The starting beam's span 2 copied into a third span, the spans made 5, 6 and 5 m long, and a
    // Start.
    void StartThreeSpans() {
        CopyTheSecondSpan();
        ShowPage(2, 0);
        for (int span = 0; span < 3; ++span) {
            dialog->Get<ui::ComboBox>("ComboBoxSpanID").SetListIndex(span);
            Item("textboxBeamLength").SetText(std::to_string(static_cast<int>(kSpans[span])));
            EXPECT_EQ(Item("ComboBoxBeamProfile").Text(), "IPE 270");
        }
        Item("checkboxOptimization").SetValue(false);
        Item("checkboxNote").SetValue(false);
        ShowPage(4, 0);
        Start();
        ASSERT_TRUE(OtherMessages().empty()) << OtherMessages().front();
        ASSERT_EQ(Numbers(host::SelectionKind::Bars), (std::vector<int32_t>{1, 2, 3}));
        ASSERT_EQ(Model().Results().Valid(), host::Results::kStillValid) << "the beam is calculated";
        for (int span = 0; span < 3; ++span) {
            const host::Bar bar = Model().Bars().Get(span + 1);
            EXPECT_NEAR(bar.EndNode().X() - bar.StartNode().X(), kSpans[span], 1e-9);
        }
    }

    // The case numbers whose names begin with a text, one per span.
    std::vector<int32_t> CasesNamed(const std::string& stem) const {
        std::vector<int32_t> numbers;
        const host::CaseServer cases = Model().Cases();
        for (int32_t p = 1; p <= cases.Count(); ++p) {
            if (cases.GetByPosition(p).Name().rfind(stem, 0) == 0) numbers.push_back(cases.GetByPosition(p).Number());
        }
        return numbers;
    }
    // A result summed over cases (the live load of every span together).
    template <class Read>
    double Sum(const std::vector<int32_t>& cases, Read read) const {
        double sum = 0;
        for (int32_t loadCase : cases) sum += read(loadCase);
        return sum;
    }
    double Moment(int32_t bar, const std::vector<int32_t>& cases, double position) const {
        return Sum(cases, [&](int32_t c) { return Model().Results().BarForces(bar, c, position).value().MY; });
    }
    double Reaction(int32_t node, const std::vector<int32_t>& cases) const {
        return Sum(cases, [&](int32_t c) { return Model().Results().Reaction(node, c).value()[2]; });
    }
    // The nodes over the supports A, B, C, D.
    std::array<int32_t, 4> Supports() const {
        return {Model().Bars().Get(1).StartNode().Number(), Model().Bars().Get(2).StartNode().Number(),
                Model().Bars().Get(3).StartNode().Number(), Model().Bars().Get(3).EndNode().Number()};
    }
};

TEST_F(BeamEngineersCheckTest, AThreeSpanBeamIsTheThreeMomentEquationsBeam) {
    StartThreeSpans();
    const std::vector<int32_t> live = CasesNamed("Live load");
    ASSERT_EQ(live.size(), 3u);
    const ThreeSpanBeam hand(kSpans, kLoad);
    ASSERT_NEAR(hand.M[1] / kLoad, -3.0446, 1e-4);  // -85.25 w / 28 for these spans

    // Support moments: over B at the end of span 1 and the start of span 2; over C likewise.
    ExpectClose(Moment(1, live, 1.0), hand.M[1], "moment over B (span 1)");
    ExpectClose(Moment(2, live, 0.0), hand.M[1], "moment over B (span 2)");
    ExpectClose(Moment(2, live, 1.0), hand.M[2], "moment over C (span 2)");
    ExpectClose(Moment(3, live, 0.0), hand.M[2], "moment over C (span 3)");

    const std::array<int32_t, 4> supports = Supports();
    double total = 0;
    for (int support = 0; support < 4; ++support) {
        const double reaction = Reaction(supports[support], live);
        ExpectClose(reaction, hand.Reaction(support), "reaction " + std::string(1, char('A' + support)));
        total += reaction;
    }
    ExpectClose(total, kLoad * (kSpans[0] + kSpans[1] + kSpans[2]), "the reactions together");

    const double EI = kE * kInertia;
    for (int span = 0; span < 3; ++span) {
        const std::string name = "span " + std::to_string(span + 1);
        const double at = hand.ZeroShearAt(span) / kSpans[span];
        ExpectClose(Moment(span + 1, live, at), hand.SpanMoment(span), name + ": greatest moment");
        const double deflection = Sum(live, [&](int32_t c) { return Model().Results().BarDeflection(span + 1, c, 0.5).value()[2]; });
        ExpectClose(-deflection, hand.MidSpanDeflection(span, EI), name + ": deflection at mid-span");
    }

    // The self weight of each span, A x unit weight per metre, reaches the supports whole.
    const std::vector<int32_t> selfWeight = CasesNamed("Self-weight");
    ASSERT_EQ(selfWeight.size(), 3u);
    double weight = 0;
    for (int32_t node : supports) weight += Reaction(node, selfWeight);
    ExpectClose(weight, kSteelWeight * kArea * (kSpans[0] + kSpans[1] + kSpans[2]), "self weight");
}

// The window draws each support's reactions under a combination whose live loads act where they
// are unfavourable as the results give them: the least and the largest over the patterns (the end
// support A lifts least with the live load on span 2 alone), with a legend line that says so.
TEST_F(BeamEngineersCheckTest, TheWindowDrawsTheReactionsOverTheLiveLoadsPatterns) {
    StartThreeSpans();
    int32_t patterned = 0;
    const host::CaseServer cases = Model().Cases();
    for (int32_t p = 1; p <= cases.Count() && patterned == 0; ++p) {
        const host::LoadCase c = cases.GetByPosition(p);
        for (int32_t k = 1; k <= c.ComponentCount(); ++k) {
            if (c.Component(k).whereUnfavourable) patterned = c.Number();
        }
    }
    ASSERT_GT(patterned, 0);
    const qtui::ResultSketch sketch =
        qtui::ResultSketch::Of(Model(), qtui::ModelSketch::Of(Model()), qtui::ResultKind::Reactions, patterned);
    ASSERT_EQ(sketch.reactions.size(), 4u);
    EXPECT_TRUE(sketch.reactionRanges);
    const host::Results results = Model().Results();
    const int32_t a = Supports()[0];
    bool seenA = false;
    for (const qtui::ResultSketch::Reaction& reaction : sketch.reactions) {
        const int32_t node = qtui::ModelSketch::Of(Model()).nodes[reaction.node].number;
        const auto range = results.ReactionOverPatterns(node, patterned);
        ASSERT_TRUE(range);
        EXPECT_EQ(reaction.values, range->largest);
        EXPECT_EQ(reaction.least, range->least);
        if (node != a) continue;
        seenA = true;
        const double all = (*results.Reaction(node, patterned))[2];
        EXPECT_GT(reaction.values[2], all);
        EXPECT_LT(reaction.least[2], all);
    }
    EXPECT_TRUE(seenA);
    const std::vector<std::string> legend = qtui::LegendLines(sketch);
    EXPECT_EQ(legend.back(), "Least to largest over the live loads' patterns");
}

}  // namespace
