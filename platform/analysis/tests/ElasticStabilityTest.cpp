// The elastic critical load factor against closed forms of the stability textbooks and against a
// dense eigenvalue solve written here, independently of the library's assembly.
#include "platform/analysis/ElasticStability.h"

#include <Eigen/Dense>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace analysis {
namespace {

constexpr double E = 2.1e11;
constexpr double G = 8.1e10;
// IPE 360 columns and IPE 330 rafters' strong-axis constants (published section tables).
constexpr Section kColumn{72.73e-4, 16270e-8, 1043e-8, 37.32e-8};
constexpr Section kBeam{62.61e-4, 11770e-8, 788.1e-8, 28.15e-8};
constexpr double kPi = std::numbers::pi;

// The root of f between a and b (f changes sign there), by bisection.
double Root(const std::function<double(double)>& f, double a, double b) {
    for (int i = 0; i < 200; ++i) {
        const double m = (a + b) / 2;
        (f(a) * f(m) <= 0 ? b : a) = m;
    }
    return (a + b) / 2;
}

// A plane frame in XZ: nodes, and members cut into equal elements.
struct PlaneFrame {
    FrameModel model;
    int32_t Node(double x, double z) { return model.AddNode({x, 0, z}); }
    // Elements from node a to node b through `pieces - 1` new nodes; returns the element indices.
    std::vector<int32_t> Member(int32_t a, int32_t b, const Section& s, int pieces, bool hingeStart = false,
                                bool hingeEnd = false) {
        const Vec3 pa = model.nodes[static_cast<size_t>(a)].position;
        const Vec3 pb = model.nodes[static_cast<size_t>(b)].position;
        std::vector<int32_t> elements;
        int32_t from = a;
        for (int k = 1; k <= pieces; ++k) {
            const double t = static_cast<double>(k) / pieces;
            const int32_t to = k == pieces ? b : model.AddNode({pa[0] + t * (pb[0] - pa[0]), 0, pa[2] + t * (pb[2] - pa[2])});
            Element e;
            e.nodeI = from;
            e.nodeJ = to;
            e.section = s;
            e.material = {E, G, 0};
            e.releaseI[4] = hingeStart && k == 1;
            e.releaseJ[4] = hingeEnd && k == pieces;
            elements.push_back(model.AddElement(e));
            from = to;
        }
        return elements;
    }
    void Pin(int32_t node) { model.SetSupport(node, {{true, true, true, true, false, true}, {}}); }
    void Fix(int32_t node) { model.SetSupport(node, {{true, true, true, true, true, true}, {}}); }
};

// A vertical load P (downwards) at each listed node, as load case 0.
void LoadDown(FrameModel& model, const std::vector<int32_t>& nodes, double P) {
    LoadCase c;
    for (int32_t n : nodes) c.nodal.push_back({n, {0, 0, -P, 0, 0, 0}});
    model.cases.push_back(c);
    model.planeXZ = true;
}

double CriticalFactor(const FrameModel& model) {
    const LinearStaticAnalysis analysis(model);
    ElasticStability stability(analysis);
    const std::optional<double> factor = stability.CriticalLoadFactor({{0, 1.0}});
    EXPECT_TRUE(factor.has_value());
    return factor.value_or(0.0);
}

// The independent solve: the plane frame's stiffness and geometric stiffness (u, w, θ per node,
// the two-dimensional beam and its consistent geometric matrix) assembled densely, the axial
// forces taken from the library's linear analysis, and −KG φ = μ K φ solved by Eigen's dense
// generalised eigensolver; λ = 1 / μmax.
double DenseCriticalFactor(const FrameModel& model) {
    const LinearStaticAnalysis analysis(model);
    const auto nodes = static_cast<Eigen::Index>(model.nodes.size());
    Eigen::MatrixXd K = Eigen::MatrixXd::Zero(3 * nodes, 3 * nodes);
    Eigen::MatrixXd KG = Eigen::MatrixXd::Zero(3 * nodes, 3 * nodes);
    for (size_t e = 0; e < model.elements.size(); ++e) {
        const Element& el = model.elements[e];
        const Vec3 a = model.nodes[static_cast<size_t>(el.nodeI)].position;
        const Vec3 b = model.nodes[static_cast<size_t>(el.nodeJ)].position;
        const double dx = b[0] - a[0], dz = b[2] - a[2], L = std::hypot(dx, dz), c = dx / L, s = dz / L;
        const double EA = E * el.section.A, EI = E * el.section.Iy;
        // Local (u, w, θ) with w across the axis and θ its slope, per end.
        Eigen::Matrix<double, 6, 6> k = Eigen::Matrix<double, 6, 6>::Zero(), g = k;
        k(0, 0) = k(3, 3) = EA / L;
        k(0, 3) = k(3, 0) = -EA / L;
        const double b12 = 12 * EI / (L * L * L), b6 = 6 * EI / (L * L), b4 = 4 * EI / L, b2 = 2 * EI / L;
        const int w1 = 1, t1 = 2, w2 = 4, t2 = 5;
        k(w1, w1) = k(w2, w2) = b12, k(w1, w2) = k(w2, w1) = -b12;
        k(w1, t1) = k(t1, w1) = k(w1, t2) = k(t2, w1) = b6;
        k(w2, t1) = k(t1, w2) = k(w2, t2) = k(t2, w2) = -b6;
        k(t1, t1) = k(t2, t2) = b4, k(t1, t2) = k(t2, t1) = b2;
        const double N = analysis.InternalForces(0, static_cast<int32_t>(e), L / 2)[0];
        const double q = N / (30 * L);
        g(w1, w1) = g(w2, w2) = 36 * q, g(w1, w2) = g(w2, w1) = -36 * q;
        g(w1, t1) = g(t1, w1) = g(w1, t2) = g(t2, w1) = 3 * L * q;
        g(w2, t1) = g(t1, w2) = g(w2, t2) = g(t2, w2) = -3 * L * q;
        g(t1, t1) = g(t2, t2) = 4 * L * L * q, g(t1, t2) = g(t2, t1) = -L * L * q;
        // Global (X, Z, θ) with θ turning X into Z's negative: the slope of w is the rotation.
        Eigen::Matrix<double, 6, 6> T = Eigen::Matrix<double, 6, 6>::Zero();
        for (int end = 0; end < 2; ++end) {
            const int o = 3 * end;
            T(o, o) = c, T(o, o + 1) = s;
            T(o + 1, o) = -s, T(o + 1, o + 1) = c;
            T(o + 2, o + 2) = 1;
        }
        const Eigen::Matrix<double, 6, 6> kGlobal = T.transpose() * k * T, gGlobal = T.transpose() * g * T;
        const std::array<Eigen::Index, 2> at{3 * el.nodeI, 3 * el.nodeJ};
        for (int r = 0; r < 6; ++r)
            for (int cc = 0; cc < 6; ++cc) {
                K(at[static_cast<size_t>(r / 3)] + r % 3, at[static_cast<size_t>(cc / 3)] + cc % 3) += kGlobal(r, cc);
                KG(at[static_cast<size_t>(r / 3)] + r % 3, at[static_cast<size_t>(cc / 3)] + cc % 3) += gGlobal(r, cc);
            }
    }
    std::vector<Eigen::Index> free;
    for (Eigen::Index n = 0; n < nodes; ++n) {
        const Flags6 fixed = static_cast<size_t>(n) < model.supports.size() ? model.supports[static_cast<size_t>(n)].fixed : Flags6{};
        if (!fixed[0]) free.push_back(3 * n);
        if (!fixed[2]) free.push_back(3 * n + 1);
        if (!fixed[4]) free.push_back(3 * n + 2);
    }
    const auto size = static_cast<Eigen::Index>(free.size());
    Eigen::MatrixXd Kf(size, size), Gf(size, size);
    for (Eigen::Index r = 0; r < size; ++r)
        for (Eigen::Index c = 0; c < size; ++c) Kf(r, c) = K(free[r], free[c]), Gf(r, c) = KG(free[r], free[c]);
    const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> solver(-Gf, Kf);
    return 1.0 / solver.eigenvalues().maxCoeff();
}

// The pinned-foot portal in sway, worked here by hand from the equilibrium of a buckled column: a
// column pinned at its foot, its head held by the beam turning in double curvature (end moment
// 6 E Ib θ / L, both heads turning alike), no shear in either column while the frame sways
// symmetrically loaded. With y = A sin(kx), k² = P / E Ic, the head's moment P y(h) equals the beam's
// 6 E Ib y'(h) / L:  kh tan(kh) = 6 (Ib / Ic)(h / L).
TEST(ElasticStability, ThePinnedFootPortalIsTheClosedFormAndTheDenseSolve) {
    constexpr double h = 6.0, span = 20.0, P = 100e3;
    PlaneFrame f;
    const int32_t footL = f.Node(0, 0), headL = f.Node(0, h), headR = f.Node(span, h), footR = f.Node(span, 0);
    f.Member(footL, headL, kColumn, 8);
    f.Member(headL, headR, kBeam, 8);
    f.Member(headR, footR, kColumn, 8);
    f.Pin(footL);
    f.Pin(footR);
    LoadDown(f.model, {headL, headR}, P);

    const double stiffness = 6 * kBeam.Iy / kColumn.Iy * h / span;
    const double kh = Root([&](double x) { return x * std::tan(x) - stiffness; }, 1e-6, kPi / 2 - 1e-9);
    const double handFactor = kh * kh * E * kColumn.Iy / (h * h) / P;
    // By hand: 6 Ib h / (Ic L) = 1.3022, kh = 0.9437, Pcr = 845.2 kN on each column (l/L = 3.33).
    EXPECT_NEAR(stiffness, 1.3022, 1e-4);
    EXPECT_NEAR(kh, 0.9437, 1e-4);
    EXPECT_NEAR(handFactor * P, 845.2e3, 0.1e3);

    const double program = CriticalFactor(f.model);
    EXPECT_NEAR(program, handFactor, 0.02 * handFactor) << "program " << program << ", hand " << handFactor;
    const double dense = DenseCriticalFactor(f.model);
    EXPECT_NEAR(program, dense, 1e-6 * dense);
}

// Hinges and the columns that lean on others: a cantilever column fixed at its foot props a
// column pinned at both ends through a hinged link, both carrying P. The cantilever under P with
// a head load H deflects Δ = H (tan kh − kh) / (k P); the leaning column pushes H = P Δ / h, so
// tan kh = 2 kh: kh = 1.1656, Pcr = 1.3586 E I / h² (against π²/4 = 2.467 alone). The leaning
// column is one element hinged at both ends: its geometric stiffness is P / h across its axis.
TEST(ElasticStability, ALeaningColumnOnHingesLeansOnTheCantilever) {
    constexpr double h = 5.0, span = 6.0, P = 100e3;
    PlaneFrame f;
    const int32_t foot = f.Node(0, 0), head = f.Node(0, h), leanHead = f.Node(span, h), leanFoot = f.Node(span, 0);
    f.Member(foot, head, kColumn, 8);
    f.Member(head, leanHead, kBeam, 1, true, true);
    f.Member(leanFoot, leanHead, kColumn, 1, true, true);
    f.Fix(foot);
    f.Pin(leanFoot);
    LoadDown(f.model, {head, leanHead}, P);

    const double kh = Root([](double x) { return std::tan(x) - 2 * x; }, 0.5, kPi / 2 - 1e-6);
    EXPECT_NEAR(kh, 1.1656, 1e-4);
    const double handFactor = kh * kh * E * kColumn.Iy / (h * h) / P;
    EXPECT_NEAR(CriticalFactor(f.model), handFactor, 0.01 * handFactor);
}

// Euler's column pinned at both ends, and loads that compress nothing.
TEST(ElasticStability, EulersColumnAndALoadInTensionAlone) {
    constexpr double L = 8.0, P = 200e3;
    PlaneFrame f;
    const int32_t bottom = f.Node(0, 0), top = f.Node(0, L);
    f.Member(bottom, top, kColumn, 8);
    f.Pin(bottom);
    f.model.SetSupport(top, {{true, true, false, true, false, true}, {}});
    LoadDown(f.model, {top}, P);
    const double euler = kPi * kPi * E * kColumn.Iy / (L * L) / P;
    EXPECT_NEAR(CriticalFactor(f.model), euler, 0.001 * euler);

    f.model.cases[0].nodal[0].values[2] = P;  // pulled: nothing buckles
    const LinearStaticAnalysis analysis(f.model);
    ElasticStability stability(analysis);
    EXPECT_FALSE(stability.CriticalLoadFactor({{0, 1.0}}).has_value());
    // A combination is the sum of its cases: the same case twice over halves the factor.
    f.model.cases[0].nodal[0].values[2] = -P;
    const LinearStaticAnalysis pushed(f.model);
    ElasticStability twice(pushed);
    EXPECT_NEAR(*twice.CriticalLoadFactor({{0, 1.0}, {0, 1.0}}), euler / 2, 0.001 * euler);
}

}  // namespace
}  // namespace analysis
