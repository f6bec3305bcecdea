// Tension-only elements: a braced panel whose compressed diagonal goes slack, against statics.
#include "platform/analysis/LinearStaticAnalysis.h"
#include "platform/analysis/SparseCholesky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace analysis {
namespace {

constexpr double E = 2.1e11;
constexpr double A = 1e-3;
constexpr double W = 4.0;  // panel width (X)
constexpr double H = 3.0;  // panel height (Z)
constexpr double D = 5.0;  // diagonal length
constexpr double P = 10e3;

// The panel's nodes: 0 and 1 at the feet (pinned), 2 and 3 at the top; elements: columns 0 and
// 1, beam 2, diagonals 3 (foot 0 to top 3) and 4 (foot 1 to top 2), all pin-ended bars, so that
// without its diagonals the panel sways freely.
constexpr int32_t kRising = 3;   // rises to the right: stretched when the top moves to +X
constexpr int32_t kFalling = 4;  // shortened when the top moves to +X

Element Bar(int32_t i, int32_t j, bool tensionOnly) {
    Element e;
    e.nodeI = i;
    e.nodeJ = j;
    e.section.A = A;
    e.material = {E, 0.0, 1.2e-5};
    e.truss = true;
    e.tensionOnly = tensionOnly;
    return e;
}

LoadCase NodalX(int32_t node, double value) {
    LoadCase c;
    c.nodal.push_back({node, {value, 0, 0, 0, 0, 0}});
    return c;
}

LoadCase AtTop(double fz) {
    LoadCase c;
    c.nodal.push_back({2, {0, 0, fz, 0, 0, 0}});
    c.nodal.push_back({3, {0, 0, fz, 0, 0, 0}});
    return c;
}

FrameModel Panel(bool tensionOnly, bool bothDiagonals = true) {
    FrameModel m;
    m.planeXZ = true;
    m.AddNode({0, 0, 0});
    m.AddNode({W, 0, 0});
    m.AddNode({0, 0, H});
    m.AddNode({W, 0, H});
    m.AddElement(Bar(0, 2, false));
    m.AddElement(Bar(1, 3, false));
    m.AddElement(Bar(2, 3, false));
    m.AddElement(Bar(0, 3, tensionOnly));
    if (bothDiagonals) m.AddElement(Bar(1, 2, tensionOnly));
    Support pinned;
    pinned.fixed = {true, true, true, false, false, false};
    m.SetSupport(0, pinned);
    m.SetSupport(1, pinned);
    return m;
}

double N(const LinearStaticAnalysis& a, int32_t loadCase, int32_t element) { return a.InternalForces(loadCase, element, 0.5)[0]; }

// A horizontal load at the top: the stretched diagonal carries the whole shear, P·D/W, the
// compressed one goes slack and carries nothing; reversed, the two swap. The beam, the columns
// and the reactions follow from the statics of the braced truss.
TEST(TensionOnlyTest, TheStretchedDiagonalCarriesTheShearAlone) {
    FrameModel m = Panel(true);
    m.cases = {NodalX(2, P), NodalX(3, -P)};
    const LinearStaticAnalysis a(m);
    EXPECT_TRUE(a.UnsettledCases().empty());

    EXPECT_NEAR(N(a, 0, kRising), P * D / W, 1e-6);
    EXPECT_EQ(N(a, 0, kFalling), 0.0);
    EXPECT_TRUE(a.Slack(0, kFalling));
    EXPECT_FALSE(a.Slack(0, kRising));
    EXPECT_NEAR(N(a, 0, 2), -P, 1e-6);          // the beam pushes the load across
    EXPECT_NEAR(N(a, 0, 1), -P * H / W, 1e-6);  // the diagonal pulls the right column down
    EXPECT_NEAR(N(a, 0, 0), 0.0, 1e-6);
    EXPECT_NEAR(a.Reaction(0, 0)[0], -P, 1e-6);
    EXPECT_NEAR(a.Reaction(0, 0)[2], -P * H / W, 1e-6);
    EXPECT_NEAR(a.Reaction(0, 1)[2], P * H / W, 1e-6);

    EXPECT_NEAR(N(a, 1, kFalling), P * D / W, 1e-6);
    EXPECT_EQ(N(a, 1, kRising), 0.0);
    EXPECT_TRUE(a.Slack(1, kRising));
    EXPECT_NEAR(N(a, 1, 2), -P, 1e-6);

    // Both diagonals active share the shear: the answer the linear analysis gives.
    FrameModel both = Panel(false);
    both.cases = m.cases;
    const LinearStaticAnalysis linear(both);
    EXPECT_LT(N(linear, 0, kFalling), -0.1 * P);
    EXPECT_LT(N(linear, 0, kRising), 0.9 * P * D / W);
}

// Loads that compress no diagonal (an uplift stretches the columns and both diagonals) give the
// linear answer to the last digit; loads that shorten both (the columns under gravity) leave both
// slack, and the columns carry them, though nothing else then holds the panel's sway.
TEST(TensionOnlyTest, NothingCompressedIsTheLinearAnswerAndBothSlackCarriesGravity) {
    FrameModel m = Panel(true);
    FrameModel plain = Panel(false);
    m.cases = plain.cases = {AtTop(P), AtTop(-P)};
    const LinearStaticAnalysis a(m);
    const LinearStaticAnalysis linear(plain);
    for (int32_t e = 0; e < 5; ++e) {
        EXPECT_FALSE(a.Slack(0, e));
        EXPECT_EQ(a.EndForces(0, e), linear.EndForces(0, e)) << "element " << e;
    }
    EXPECT_EQ(a.Displacement(0, 3), linear.Displacement(0, 3));
    EXPECT_GT(N(a, 0, kRising), 0.0);

    EXPECT_TRUE(a.Slack(1, kRising));
    EXPECT_TRUE(a.Slack(1, kFalling));
    EXPECT_EQ(N(a, 1, kRising), 0.0);
    EXPECT_NEAR(N(a, 1, 0), -P, 1e-6);
    EXPECT_NEAR(N(a, 1, 1), -P, 1e-6);
    const double shortening = P * H / (E * A);
    EXPECT_NEAR(a.Displacement(1, 2)[2], -shortening, 1e-9 * shortening);
    EXPECT_NEAR(a.Displacement(1, 2)[0], 0.0, 1e-9 * shortening);
    EXPECT_NEAR(a.Reaction(1, 0)[2] + a.Reaction(1, 1)[2], 2 * P, 1e-9 * P);
}

// A single diagonal that the load compresses leaves nothing to hold the sway: the case is named
// as a mechanism, with the slack diagonal, instead of answering huge displacements.
TEST(TensionOnlyTest, ASwayThatOnlySlackBracingHeldIsAMechanism) {
    FrameModel m = Panel(true, false);
    m.cases = {NodalX(2, P), NodalX(2, -P)};
    try {
        const LinearStaticAnalysis a(m);
        FAIL() << "no mechanism found";
    } catch (const AnalysisError& e) {
        EXPECT_EQ(e.fault, AnalysisError::Fault::Mechanism);
        EXPECT_EQ(e.loadCase, 1);
        EXPECT_EQ(e.elements, std::vector<int32_t>{kRising});
        EXPECT_NE(std::string(e.what()).find("tension-only"), std::string::npos) << e.what();
    }
    // Stretched, the same diagonal holds the panel.
    m.cases = {NodalX(2, P)};
    const LinearStaticAnalysis a(m);
    EXPECT_NEAR(N(a, 0, kRising), P * D / W, 1e-6);
}

// A row of braced panels whose cases leave different diagonals slack: the sets of slack
// diagonals are solved side by side, and each case gets what it gets solved alone.
TEST(TensionOnlyTest, CasesWithDifferentSlackDiagonalsGetTheirOwnAnswers) {
    constexpr int32_t bays = 4;
    FrameModel m;
    m.planeXZ = true;
    for (int32_t i = 0; i <= bays; ++i) m.AddNode({W * i, 0, 0});
    for (int32_t i = 0; i <= bays; ++i) m.AddNode({W * i, 0, H});
    const auto top = [](int32_t i) { return bays + 1 + i; };
    Support pinned;
    pinned.fixed = {true, true, true, false, false, false};
    for (int32_t i = 0; i <= bays; ++i) {
        m.SetSupport(i, pinned);
        m.AddElement(Bar(i, top(i), false));
    }
    for (int32_t i = 0; i < bays; ++i) {
        m.AddElement(Bar(top(i), top(i + 1), false));
        m.AddElement(Bar(i, top(i + 1), true));
        m.AddElement(Bar(i + 1, top(i), true));
    }
    LoadCase pushAndPress = NodalX(top(0), P);
    pushAndPress.nodal.push_back({top(2), {0, 0, -20 * P, 0, 0, 0}});
    LoadCase pullAndLift = NodalX(top(bays), -P);
    pullAndLift.nodal.push_back({top(1), {0, 0, 5 * P, 0, 0, 0}});
    const std::vector<LoadCase> cases = {NodalX(top(0), P), NodalX(top(0), -P), pushAndPress, pullAndLift, NodalX(top(bays), 3 * P)};
    m.cases = cases;
    const LinearStaticAnalysis together(m);
    for (size_t c = 0; c < cases.size(); ++c) {
        m.cases = {cases[c]};
        const LinearStaticAnalysis alone(m);
        const auto loadCase = static_cast<int32_t>(c);
        for (int32_t e = 0; e < static_cast<int32_t>(m.elements.size()); ++e) {
            EXPECT_EQ(together.Slack(loadCase, e), alone.Slack(0, e)) << "case " << c << ", element " << e;
            EXPECT_NEAR(N(together, loadCase, e), N(alone, 0, e), 1e-9 * P) << "case " << c << ", element " << e;
        }
    }
    // Elements: the columns, then each bay's beam, rising and falling diagonal.
    const auto falling = [](int32_t bay) { return bays + 1 + 3 * bay + 2; };
    EXPECT_TRUE(together.Slack(0, falling(1)));   // pushed to +X: shortened
    EXPECT_FALSE(together.Slack(1, falling(1)));  // pulled to -X: stretched
}

// Three storeys of three bays, rigid beams and columns, X-bracing of tension-only bars in every
// panel, under cases whose slack diagonals settle over several rounds (some cases twice over,
// so that sets are shared). Settled from the first factor's flexibility, only the sets the
// cases end with are factorised, and every displacement, end force, reaction and slack
// diagonal is the same, to the last bit, as when every set of every round is factorised. The
// bars' refinement reads their lengthening off their one column; diagonals that are beams (a
// stiffness of several columns) take the general refinement.
class SettledByFlexibility : public ::testing::TestWithParam<bool> {};

TEST_P(SettledByFlexibility, AsEveryFactorisationWould) {
    const bool beamDiagonals = GetParam();
    constexpr int32_t bays = 3;
    constexpr int32_t storeys = 3;
    FrameModel m;
    m.planeXZ = true;
    const auto node = [](int32_t column, int32_t level) { return level * (bays + 1) + column; };
    for (int32_t level = 0; level <= storeys; ++level) {
        for (int32_t column = 0; column <= bays; ++column) m.AddNode({W * column, 0, H * level});
    }
    Support fixed;
    fixed.fixed = {true, true, true, true, true, true};
    for (int32_t column = 0; column <= bays; ++column) m.SetSupport(node(column, 0), fixed);
    auto rigid = [](int32_t i, int32_t j) {
        Element e = Bar(i, j, false);
        e.truss = false;
        e.section = {5e-3, 8e-5, 8e-6, 2e-7};
        e.material.G = 8.1e10;
        return e;
    };
    for (int32_t level = 0; level < storeys; ++level) {
        for (int32_t column = 0; column <= bays; ++column) m.AddElement(rigid(node(column, level), node(column, level + 1)));
        for (int32_t bay = 0; bay < bays; ++bay) {
            m.AddElement(rigid(node(bay, level + 1), node(bay + 1, level + 1)));
            for (const auto& [from, to] : {std::pair{node(bay, level), node(bay + 1, level + 1)}, std::pair{node(bay + 1, level), node(bay, level + 1)}}) {
                Element diagonal = Bar(from, to, true);
                if (beamDiagonals) {
                    diagonal.truss = false;
                    diagonal.section = {A, 2e-7, 2e-7, 4e-7};
                    diagonal.material.G = 8.1e10;
                }
                m.AddElement(diagonal);
            }
        }
    }
    auto sway = [&](double push, double gravity, int32_t pressedColumn) {
        LoadCase c;
        for (int32_t level = 1; level <= storeys; ++level) {
            c.nodal.push_back({node(0, level), {push * level, 0, 0, 0, 0, 0}});
            for (int32_t column = 0; column <= bays; ++column) {
                const double weight = column == pressedColumn ? 8 * gravity : gravity;
                c.nodal.push_back({node(column, level), {0, 0, -weight, 0, 0, 0}});
            }
        }
        return c;
    };
    m.cases = {sway(P, 0.0, -1), sway(-P, 0.0, -1), sway(P, 2 * P, 1),   sway(P, 2 * P, 1), sway(-0.3 * P, 3 * P, 2),
               sway(0.0, P, 0), sway(2 * P, 0.5 * P, 3), sway(-P, 4 * P, 0), sway(-P, 4 * P, 0)};
    const LinearStaticAnalysis flexibility(m, LinearStaticAnalysis::SettleMethod::Flexibility);
    const LinearStaticAnalysis factorisation(m, LinearStaticAnalysis::SettleMethod::Factorisation);
    EXPECT_TRUE(flexibility.UnsettledCases().empty());
    EXPECT_LT(flexibility.Statistics().factorisations, factorisation.Statistics().factorisations);
    int32_t slack = 0;
    for (int32_t c = 0; c < static_cast<int32_t>(m.cases.size()); ++c) {
        for (int32_t n = 0; n < static_cast<int32_t>(m.nodes.size()); ++n) {
            EXPECT_EQ(flexibility.Displacement(c, n), factorisation.Displacement(c, n)) << "case " << c << ", node " << n;
            EXPECT_EQ(flexibility.Reaction(c, n), factorisation.Reaction(c, n)) << "case " << c << ", node " << n;
        }
        for (int32_t e = 0; e < static_cast<int32_t>(m.elements.size()); ++e) {
            EXPECT_EQ(flexibility.EndForces(c, e), factorisation.EndForces(c, e)) << "case " << c << ", element " << e;
            EXPECT_EQ(flexibility.Slack(c, e), factorisation.Slack(c, e)) << "case " << c << ", element " << e;
            slack += flexibility.Slack(c, e) ? 1 : 0;
        }
    }
    EXPECT_GT(slack, 0);
}

INSTANTIATE_TEST_SUITE_P(TensionOnlyTest, SettledByFlexibility, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "BeamDiagonals" : "BarDiagonals"; });

}  // namespace
}  // namespace analysis

namespace analysis {
namespace {

bool SameBits(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b) {
    return a.rows() == b.rows() && a.cols() == b.cols() && std::memcmp(a.data(), b.data(), sizeof(double) * static_cast<size_t>(a.size())) == 0;
}

// An analysis asked to keep the factor of its stiffness with every element active hands over the
// factor of FreeStiffness(): its solutions are those of a factor made afresh of that matrix, to the
// last bit, whether a case left a tension-only diagonal slack (its set factorised beside the kept
// one) or the model has none; every result and the count of factorisations are those of an
// analysis that does not keep it. It is handed over once; an analysis not asked, or whose factor is
// large (the lean path), keeps none.
TEST(TensionOnlyTest, TheKeptActiveFactorIsThatOfTheFreeStiffness) {
    using ActiveFactor = LinearStaticAnalysis::ActiveFactor;
    for (const bool tensionOnly : {true, false}) {
        FrameModel m = Panel(tensionOnly);
        m.cases = {NodalX(2, P), NodalX(3, -P), AtTop(-P)};
        FrameModel copy = m;
        const LinearStaticAnalysis plain(m);
        const LinearStaticAnalysis keeping(copy, LinearStaticAnalysis::ElementLoadLists::Keep, LinearStaticAnalysis::SettleMethod::Cheaper,
                                           ActiveFactor::Keep);
        EXPECT_EQ(plain.Slack(0, kFalling), tensionOnly);
        EXPECT_EQ(keeping.Statistics().factorisations, plain.Statistics().factorisations);
        EXPECT_EQ(plain.Statistics().factorisations > 1, tensionOnly) << "the slack sets factorised after the first";
        for (int32_t c = 0; c < 3; ++c) {
            for (int32_t n = 0; n < 4; ++n) EXPECT_EQ(keeping.Displacement(c, n), plain.Displacement(c, n)) << "case " << c << ", node " << n;
            for (int32_t e = 0; e < static_cast<int32_t>(m.elements.size()); ++e) {
                EXPECT_TRUE(keeping.EndForces(c, e) == plain.EndForces(c, e)) << "case " << c << ", element " << e;
            }
        }
        const std::unique_ptr<SparseCholesky> factor = keeping.TakeActiveFactor();
        ASSERT_TRUE(factor) << tensionOnly;
        EXPECT_FALSE(keeping.TakeActiveFactor());
        EXPECT_FALSE(plain.TakeActiveFactor());
        SparseCholesky fresh(keeping.FreeStiffness());
        const Eigen::MatrixXd forces = Eigen::MatrixXd::Random(keeping.FreeDofCount(), 3);
        EXPECT_TRUE(SameBits(factor->Solve(forces), fresh.Solve(forces))) << tensionOnly;
    }
    const double usual = LinearStaticAnalysis::largeFactorEntries;
    LinearStaticAnalysis::largeFactorEntries = 0.0;
    FrameModel m = Panel(true);
    m.cases = {NodalX(2, P)};
    const LinearStaticAnalysis lean(m, LinearStaticAnalysis::ElementLoadLists::Keep, LinearStaticAnalysis::SettleMethod::Cheaper, ActiveFactor::Keep);
    LinearStaticAnalysis::largeFactorEntries = usual;
    EXPECT_FALSE(lean.TakeActiveFactor());
}

}  // namespace
}  // namespace analysis
