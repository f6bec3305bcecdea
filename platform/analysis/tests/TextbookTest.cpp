// Closed-form answers of the frame textbooks, checked against the solver.
#include "platform/analysis/LinearStaticAnalysis.h"
#include "TrussPair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <functional>

namespace analysis {
namespace {

constexpr double E = 2.1e11;
constexpr double G = 8.1e10;
constexpr double A = 5.381e-3;
constexpr double Iy = 8.356e-5;
constexpr double Iz = 6.04e-6;
constexpr double J = 2.01e-7;
constexpr double alpha = 1.2e-5;
constexpr double L = 6.0;
constexpr double P = -10e3;  // downwards
constexpr double w = -5e3;   // per metre, downwards

Element Beam(int32_t i, int32_t j, Section section = {A, Iy, Iz, J}) {
    Element e;
    e.nodeI = i;
    e.nodeJ = j;
    e.section = section;
    e.material = {E, G, alpha};
    return e;
}

Support Fixed() {
    Support s;
    s.fixed.fill(true);
    return s;
}

// Translations held; the first one also holds the rotation about the beam's axis.
Support Pinned(bool torsion) {
    Support s;
    s.fixed = {true, true, true, torsion, false, false};
    return s;
}

Support Roller() {
    Support s;
    s.fixed = {false, true, true, false, false, false};
    return s;
}

LoadCase UniformZ(int32_t element, double length, double q) {
    LoadCase c;
    c.distributed.push_back({element, LoadAxes::Global, 2, 0.0, length, q, q});
    return c;
}

FrameModel Cantilever(const LoadCase& loads, double gamma = 0.0) {
    FrameModel m;
    m.AddNode({0, 0, 0});
    m.AddNode({L, 0, 0});
    Element e = Beam(0, 1);
    e.gamma = gamma;
    m.AddElement(e);
    m.SetSupport(0, Fixed());
    m.cases.push_back(loads);
    return m;
}

LoadCase TipLoad(int32_t component, double value) {
    LoadCase c;
    NodalLoad n{1, {}};
    n.values[static_cast<size_t>(component)] = value;
    c.nodal.push_back(n);
    return c;
}

FrameModel SimpleBeam() {
    FrameModel m;
    m.AddNode({0, 0, 0});
    m.AddNode({L, 0, 0});
    m.AddElement(Beam(0, 1));
    m.SetSupport(0, Pinned(true));
    m.SetSupport(1, Roller());
    m.cases.push_back(UniformZ(0, L, w));
    return m;
}

FrameModel TwoSpans() {
    FrameModel m;
    for (int k = 0; k < 3; ++k) m.AddNode({k * L, 0, 0});
    m.AddElement(Beam(0, 1));
    m.AddElement(Beam(1, 2));
    m.SetSupport(0, Pinned(true));
    m.SetSupport(1, Roller());
    m.SetSupport(2, Roller());
    LoadCase c = UniformZ(0, L, w);
    c.distributed.push_back({1, LoadAxes::Global, 2, 0.0, L, w, w});
    m.cases.push_back(c);
    return m;
}

// A fixed-base portal frame in the XZ plane: columns h high, a beam L long, axial deformations made
// negligible (the closed forms ignore them).
constexpr double h = 4.0;
constexpr double IColumn = 2.0e-4;
constexpr double IBeam = 1.0e-4;
constexpr double H = 20e3;
constexpr double kPortal = (IBeam / L) / (IColumn / h);

FrameModel Portal(const LoadCase& loads) {
    FrameModel m;
    m.planeXZ = true;
    m.AddNode({0, 0, 0});
    m.AddNode({0, 0, h});
    m.AddNode({L, 0, h});
    m.AddNode({L, 0, 0});
    m.AddElement(Beam(0, 1, {100.0, IColumn, IColumn, J}));
    m.AddElement(Beam(1, 2, {100.0, IBeam, IBeam, J}));
    m.AddElement(Beam(3, 2, {100.0, IColumn, IColumn, J}));
    m.SetSupport(0, Fixed());
    m.SetSupport(3, Fixed());
    m.cases.push_back(loads);
    return m;
}

LoadCase HorizontalAtTop() {
    LoadCase c;
    c.nodal.push_back({1, {H, 0, 0, 0, 0, 0}});
    return c;
}

// Fixed at the start; the end rests on a roller and the element's end turns freely.
FrameModel ProppedByRelease() {
    FrameModel m;
    m.AddNode({0, 0, 0});
    m.AddNode({L, 0, 0});
    Element e = Beam(0, 1);
    e.releaseJ[4] = true;
    m.AddElement(e);
    m.SetSupport(0, Fixed());
    m.SetSupport(1, Fixed());
    m.cases.push_back(UniformZ(0, L, w));
    return m;
}

FrameModel HeatedBetweenWalls() {
    FrameModel m;
    m.AddNode({0, 0, 0});
    m.AddNode({L, 0, 0});
    m.AddElement(Beam(0, 1));
    m.SetSupport(0, Fixed());
    m.SetSupport(1, Fixed());
    LoadCase c;
    c.thermal.push_back({0, 30.0});
    m.cases.push_back(c);
    return m;
}

// A cantilever whose last metre is a rigid offset: the flexible part is L - 1 long.
constexpr double kArm = 1.0;
FrameModel CantileverWithRigidTip() {
    FrameModel m = Cantilever(TipLoad(2, P));
    m.elements[0].offsetJ = {-kArm, 0, 0};
    return m;
}

struct TextbookCase {
    const char* name;
    std::function<FrameModel()> model;
    std::function<double(const LinearStaticAnalysis&)> result;
    double expected;
};

class Textbook : public ::testing::TestWithParam<TextbookCase> {};

TEST_P(Textbook, AgreesWithTheClosedForm) {
    const TextbookCase& c = GetParam();
    const FrameModel model = c.model();
    const LinearStaticAnalysis analysis(model);
    EXPECT_NEAR(c.result(analysis), c.expected, 1e-6 * std::abs(c.expected)) << c.name;
}

const TextbookCase kCases[] = {
    {"cantilever tip deflection PL3/3EI", [] { return Cantilever(TipLoad(2, P)); },
     [](const LinearStaticAnalysis& a) { return a.Displacement(0, 1)[2]; }, P * L * L * L / (3 * E * Iy)},
    {"cantilever tip rotation PL2/2EI", [] { return Cantilever(TipLoad(2, P)); },
     [](const LinearStaticAnalysis& a) { return a.Displacement(0, 1)[4]; }, -P * L * L / (2 * E * Iy)},
    {"cantilever root moment -PL (hogging)", [] { return Cantilever(TipLoad(2, P)); },
     [](const LinearStaticAnalysis& a) { return a.InternalForces(0, 0, 0.0)[4]; }, P * L},
    {"cantilever turned by gamma 90 bends about its weak axis", [] { return Cantilever(TipLoad(2, P), std::numbers::pi / 2); },
     [](const LinearStaticAnalysis& a) { return a.Displacement(0, 1)[2]; }, P * L * L * L / (3 * E * Iz)},
    {"cantilever sideways load bends about z", [] { return Cantilever(TipLoad(1, P)); },
     [](const LinearStaticAnalysis& a) { return a.Displacement(0, 1)[1]; }, P * L * L * L / (3 * E * Iz)},
    {"cantilever torque TL/GJ", [] { return Cantilever(TipLoad(3, 1e3)); },
     [](const LinearStaticAnalysis& a) { return a.Displacement(0, 1)[3]; }, 1e3 * L / (G * J)},
    {"simple beam midspan deflection 5wL4/384EI", SimpleBeam,
     [](const LinearStaticAnalysis& a) { return a.DisplacementAt(0, 0, L / 2)[2]; }, 5 * w * L * L * L * L / (384 * E * Iy)},
    {"simple beam midspan moment wL2/8 (sagging)", SimpleBeam,
     [](const LinearStaticAnalysis& a) { return a.InternalForces(0, 0, L / 2)[4]; }, -w * L * L / 8},
    {"simple beam end shear wL/2", SimpleBeam,
     [](const LinearStaticAnalysis& a) { return a.InternalForces(0, 0, 0.0)[2]; }, -w * L / 2},
    {"two spans end reaction 3/8 wL", TwoSpans,
     [](const LinearStaticAnalysis& a) { return a.Reaction(0, 0)[2]; }, -3.0 / 8 * w * L},
    {"two spans middle reaction 10/8 wL", TwoSpans,
     [](const LinearStaticAnalysis& a) { return a.Reaction(0, 1)[2]; }, -10.0 / 8 * w * L},
    {"two spans far reaction 3/8 wL", TwoSpans,
     [](const LinearStaticAnalysis& a) { return a.Reaction(0, 2)[2]; }, -3.0 / 8 * w * L},
    {"two spans support moment -wL2/8", TwoSpans,
     [](const LinearStaticAnalysis& a) { return a.InternalForces(0, 0, L)[4]; }, w * L * L / 8},
    {"portal sway: base moment Hh(3k+1)/2(6k+1)", [] { return Portal(HorizontalAtTop()); },
     [](const LinearStaticAnalysis& a) { return std::abs(a.Reaction(0, 0)[4]); },
     H * h * (3 * kPortal + 1) / (2 * (6 * kPortal + 1))},
    {"portal sway: column top moment Hh 3k/2(6k+1)", [] { return Portal(HorizontalAtTop()); },
     [](const LinearStaticAnalysis& a) { return std::abs(a.InternalForces(0, 0, h)[4]); },
     H * h * 3 * kPortal / (2 * (6 * kPortal + 1))},
    {"portal rafter load: corner moment qL2/6(k+2)", [] { return Portal(UniformZ(1, L, w)); },
     [](const LinearStaticAnalysis& a) { return std::abs(a.InternalForces(0, 1, 0.0)[4]); },
     -w * L * L / (6 * (kPortal + 2))},
    {"portal rafter load: base moment qL2/12(k+2)", [] { return Portal(UniformZ(1, L, w)); },
     [](const LinearStaticAnalysis& a) { return std::abs(a.Reaction(0, 3)[4]); }, -w * L * L / (12 * (kPortal + 2))},
    {"portal rafter load: midspan moment qL2/8 - corner", [] { return Portal(UniformZ(1, L, w)); },
     [](const LinearStaticAnalysis& a) { return a.InternalForces(0, 1, L / 2)[4]; },
     -w * L * L / 8 + w * L * L / (6 * (kPortal + 2))},
    {"released end: fixed-end moment -wL2/8", ProppedByRelease,
     [](const LinearStaticAnalysis& a) { return a.InternalForces(0, 0, 0.0)[4]; }, w * L * L / 8},
    {"released end: reaction 3wL/8 at the hinge", ProppedByRelease,
     [](const LinearStaticAnalysis& a) { return a.Reaction(0, 1)[2]; }, -3.0 / 8 * w * L},
    {"released end: no moment at the hinge", ProppedByRelease,
     [](const LinearStaticAnalysis& a) { return a.InternalForces(0, 0, L)[4] + 1.0; }, 1.0},
    {"thermal load on a restrained bar: N = -EA alpha dT", HeatedBetweenWalls,
     [](const LinearStaticAnalysis& a) { return a.InternalForces(0, 0, L / 3)[0]; }, -E * A * alpha * 30.0},
    {"truss bar force P/2 sin(theta)", [] { return TrussPair(Beam(0, 2), P); },
     [](const LinearStaticAnalysis& a) { return a.InternalForces(0, 0, 2.5)[0]; }, P / (2 * 0.6)},
    {"truss apex deflection N2 L/(EA sin(theta)) per bar", [] { return TrussPair(Beam(0, 2), P); },
     [](const LinearStaticAnalysis& a) { return a.Displacement(0, 2)[2]; },
     // Virtual work: 2 · N · n · L / EA with n = N / P.
     2 * (P / 1.2) * (1 / 1.2) * 5.0 / (E * A)},
    {"rigid tip offset: deflection P(L3 - a3)/3EI", CantileverWithRigidTip,
     [](const LinearStaticAnalysis& a) { return a.Displacement(0, 1)[2]; }, P * (L * L * L - kArm * kArm * kArm) / (3 * E * Iy)},
    {"rigid tip offset: support moment PL", CantileverWithRigidTip,
     [](const LinearStaticAnalysis& a) { return a.Reaction(0, 0)[4]; }, P * L},
};

INSTANTIATE_TEST_SUITE_P(Analysis, Textbook, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace analysis
