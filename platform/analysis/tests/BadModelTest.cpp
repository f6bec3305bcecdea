// Models that cannot be calculated, and the directions that the solver holds by itself.
#include "platform/analysis/LinearStaticAnalysis.h"
#include "TrussPair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <limits>

namespace analysis {
namespace {

Element Beam(int32_t i, int32_t j) {
    Element e;
    e.nodeI = i;
    e.nodeJ = j;
    e.section = {5e-3, 8e-5, 6e-6, 2e-7};
    e.material = {2.1e11, 8.1e10, 1.2e-5};
    return e;
}

Support Pinned() {
    Support s;
    s.fixed = {true, true, true, true, false, false};
    return s;
}

// Two 3 m beams in a line on pinned ends.
FrameModel TwoBeams() {
    FrameModel m;
    for (int k = 0; k < 3; ++k) m.AddNode({3.0 * k, 0, 0});
    m.AddElement(Beam(0, 1));
    m.AddElement(Beam(1, 2));
    m.SetSupport(0, Pinned());
    m.SetSupport(2, Pinned());
    LoadCase c;
    c.nodal.push_back({1, {0, 0, -1e3, 0, 0, 0}});
    m.cases.push_back(c);
    return m;
}

AnalysisError FailureOf(const FrameModel& model) {
    try {
        LinearStaticAnalysis analysis(model);
    } catch (const AnalysisError& e) {
        return e;
    }
    ADD_FAILURE() << "the model was calculated";
    return AnalysisError(AnalysisError::Fault::NotFinite, {}, {}, "");
}

TEST(BadModel, EachFaultNamesWhatIsWrong) {
    FrameModel floating = TwoBeams();
    floating.supports.clear();

    FrameModel hinged = TwoBeams();
    hinged.elements[0].releaseJ[4] = true;
    hinged.elements[1].releaseI[4] = true;

    FrameModel noInertia = TwoBeams();
    noInertia.elements[1].section.Iy = 0.0;

    FrameModel nanLoad = TwoBeams();
    nanLoad.cases[0].distributed.push_back({0, LoadAxes::Global, 2, 0, 3, std::nan(""), 1});

    FrameModel infiniteNode = TwoBeams();
    infiniteNode.nodes[2].position[0] = std::numeric_limits<double>::infinity();

    const AnalysisError unsupported = FailureOf(floating);
    EXPECT_EQ(unsupported.fault, AnalysisError::Fault::Unsupported);
    EXPECT_EQ(unsupported.nodes, (std::vector<int32_t>{0, 1, 2}));

    const AnalysisError mechanism = FailureOf(hinged);
    EXPECT_EQ(mechanism.fault, AnalysisError::Fault::Mechanism);
    EXPECT_EQ(mechanism.nodes, std::vector<int32_t>{1}) << mechanism.what();

    const AnalysisError bad = FailureOf(noInertia);
    EXPECT_EQ(bad.fault, AnalysisError::Fault::BadElement);
    EXPECT_EQ(bad.elements, std::vector<int32_t>{1});

    EXPECT_EQ(FailureOf(nanLoad).fault, AnalysisError::Fault::BadLoad);
    EXPECT_EQ(FailureOf(infiniteNode).fault, AnalysisError::Fault::NotFinite);
}

// Two truss bars meeting in the XZ plane: nothing stiffens the apex across that plane, nor any
// node's rotations. The solver holds those directions and names them; a load along one of them is
// refused.
TEST(BadModel, DirectionsThatOnlyTrussBarsReachAreHeldAndNamed) {
    FrameModel m = TrussPair(Beam(0, 2), -1e4);

    const LinearStaticAnalysis analysis(m);
    int apexTranslations = 0;
    int rotations = 0;
    for (const HeldDirection& h : analysis.HeldDirections()) {
        if (h.rotation) {
            ++rotations;
        } else {
            EXPECT_EQ(h.node, 2);
            EXPECT_NEAR(std::abs(h.direction[1]), 1.0, 1e-12);
            ++apexTranslations;
        }
    }
    EXPECT_EQ(apexTranslations, 1);
    EXPECT_EQ(rotations, 9);
    EXPECT_EQ(analysis.Displacement(0, 2)[1], 0.0);

    m.cases[0].nodal.push_back({2, {0, 5e3, 0, 0, 0, 0}});
    const AnalysisError unheld = FailureOf(m);
    EXPECT_EQ(unheld.fault, AnalysisError::Fault::UnheldLoad);
    EXPECT_EQ(unheld.nodes, std::vector<int32_t>{2});
}


// A purlin line, the way a sub-model holds it: two 3 m beams along Y standing perpendicular to a
// roof of 30 degrees (gamma -30 degrees: local y, the weak axis's direction, runs down the roof
// as (-cos 30, 0, -sin 30), local z (sin -30, 0, cos 30) across it), hinged about their strong
// axis at every end. The middle node is held vertically only: its translation across the roof,
// which no beam stiffens, and the vertical support leave it free along X against the weak-axis
// bending alone, and its rotation about local y is held by the solver.
TEST(BadModel, ASupportAndTheElementsHoldADirectionTogetherAndLoadsAcrossAHeldOneAreTaken) {
    const double gamma = -30.0 * std::numbers::pi / 180.0;
    FrameModel m;
    for (int k = 0; k < 3; ++k) m.AddNode({0, 3.0 * k, 0});
    for (int k = 0; k < 2; ++k) {
        Element e = Beam(k, k + 1);
        e.gamma = gamma;
        e.releaseI[4] = e.releaseJ[4] = true;
        m.AddElement(e);
    }
    Support first;
    first.fixed = {true, true, true, false, true, false};
    Support middle;
    middle.fixed = {false, false, true, false, false, false};
    Support last;
    last.fixed = {true, false, true, false, false, false};
    m.SetSupport(0, first);
    m.SetSupport(1, middle);
    m.SetSupport(2, last);
    // Case 1: 10 kN along X at the middle node. Across the roof it goes to the vertical support,
    // along it to the weak axis: X: F + S cos 30 = 0, Z: R - S sin 30 = 0, so the weak-axis beam of
    // 6 m takes S = 10 / cos 30 = 11.547 kN at its middle, M = S * 6 / 4 = 17.321 kNm, and the
    // support R = 10 tan 30 = 5.774 kN. Case 2: 5 kNm about local z at the middle node: end
    // reactions 5 / 6 kN, moments 5 / 2 = 2.5 kNm on either side, nothing on the middle support.
    LoadCase alongX;
    alongX.nodal.push_back({1, {1e4, 0, 0, 0, 0, 0}});
    LoadCase aboutZ;
    aboutZ.nodal.push_back({1, {0, 0, 0, 5e3 * std::sin(gamma), 0, 5e3 * std::cos(gamma)}});
    m.cases = {alongX, aboutZ};

    const LinearStaticAnalysis analysis(m);
    for (const HeldDirection& h : analysis.HeldDirections()) {
        EXPECT_TRUE(h.rotation) << "node " << h.node;
        EXPECT_NEAR(std::abs(h.direction[0]), std::cos(gamma), 1e-9);
    }
    EXPECT_NEAR(std::abs(analysis.InternalForces(0, 0, 3.0)[5]), 17.321e3, 1.0);
    EXPECT_NEAR(std::abs(analysis.Reaction(0, 1)[2]), 5.774e3, 1.0);
    EXPECT_NEAR(std::abs(analysis.InternalForces(0, 0, 1.5)[4]), 0.0, 1e-6);
    EXPECT_NEAR(std::abs(analysis.InternalForces(1, 0, 3.0)[5]), 2.5e3, 1.0);
    EXPECT_NEAR(std::abs(analysis.InternalForces(1, 1, 0.0)[5]), 2.5e3, 1.0);
    EXPECT_NEAR(analysis.Reaction(1, 1)[2], 0.0, 1e-3);

    // About local y, the hinged axis, nothing holds the node.
    m.cases = {LoadCase{}};
    m.cases[0].nodal.push_back({1, {0, 0, 0, -5e3 * std::cos(gamma), 0, 5e3 * std::sin(gamma)}});
    const AnalysisError unheld = FailureOf(m);
    EXPECT_EQ(unheld.fault, AnalysisError::Fault::UnheldLoad);
    EXPECT_EQ(unheld.nodes, std::vector<int32_t>{1});
}

}  // namespace
}  // namespace analysis
