// Models that cannot be calculated, and the directions that the solver holds by itself.
#include "platform/analysis/LinearStaticAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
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
    FrameModel m;
    m.AddNode({0, 0, 0});
    m.AddNode({8, 0, 0});
    m.AddNode({4, 0, 3});
    for (int32_t i : {0, 1}) {
        Element e = Beam(i, 2);
        e.truss = true;
        m.AddElement(e);
        Support s;
        s.fixed = {true, true, true, false, false, false};
        m.SetSupport(i, s);
    }
    LoadCase c;
    c.nodal.push_back({2, {0, 0, -1e4, 0, 0, 0}});
    m.cases.push_back(c);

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

}  // namespace
}  // namespace analysis
