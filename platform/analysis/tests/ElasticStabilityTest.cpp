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

// The pinned-foot portal: columns of height h on pinned feet under a beam of the span, each member
// in eight elements, P down at each head.
struct PinnedPortal {
    PinnedPortal(double h, double span, double P)
        : footL(frame.Node(0, 0)), headL(frame.Node(0, h)), headR(frame.Node(span, h)), footR(frame.Node(span, 0)) {
        frame.Member(footL, headL, kColumn, 8);
        frame.Member(headL, headR, kBeam, 8);
        frame.Member(headR, footR, kColumn, 8);
        frame.Pin(footL);
        frame.Pin(footR);
        LoadDown(frame.model, {headL, headR}, P);
    }
    PlaneFrame frame;
    int32_t footL, headL, headR, footR;
};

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
    const PinnedPortal portal(h, span, P);
    const PlaneFrame& f = portal.frame;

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

// The sway of a plane frame of a structure, alone in its plane (the frame of every element there).
SwayFactor SwayOf(const FrameModel& model, const std::vector<SwayFrame::Column>& columns, const CaseFactors& combination = {{0, 1.0}}) {
    const LinearStaticAnalysis analysis(model);
    ElasticStability stability(analysis, BucklingDirections::InPlaneXZ);
    SwayFrame frame;
    for (size_t e = 0; e < model.elements.size(); ++e) {
        const Element& el = model.elements[e];
        if (model.nodes[static_cast<size_t>(el.nodeI)].position[1] == 0 && model.nodes[static_cast<size_t>(el.nodeJ)].position[1] == 0)
            frame.elements.push_back(static_cast<int32_t>(e));
    }
    frame.columns = columns;
    return stability.SwayOf(stability.AddSwayFrame(frame), combination);
}

// The sway of the pinned-foot portal above, from the static sway shapes of its two heads: the
// closed form kh tan(kh) = 6 (Ib / Ic)(h / L) (within 2%), the eigen analysis of the whole plane
// model (its lowest mode is the sway: within 1%), and 5.2.1(4)B, αcr = (HEd / VEd)(h / δ) with
// forces V / 200 at the heads. By hand (two-hinged portal under a horizontal force H at its beam,
// force method): δ = (H h² / 12 E)(L / Ib + 2 h / Ic), so with H = 2 V / 200 αcr = 6 E / (V h (L /
// Ib + 2 h / Ic)) = 1.26e12 / (1e5 × 6 × (169 924 + 73 756)) = 8.618. A flat beam that carries no
// compression: the formula applies.
TEST(ElasticStability, APortalsSwayIsItsEigenModeAndTheSimplifiedFormula) {
    constexpr double h = 6.0, span = 20.0, P = 100e3;
    const PinnedPortal portal(h, span, P);
    const PlaneFrame& f = portal.frame;
    const int32_t footL = portal.footL, headL = portal.headL, headR = portal.headR, footR = portal.footR;

    const double stiffness = 6 * kBeam.Iy / kColumn.Iy * h / span;
    const double kh = Root([&](double x) { return x * std::tan(x) - stiffness; }, 1e-6, kPi / 2 - 1e-9);
    const double closedForm = kh * kh * E * kColumn.Iy / (h * h) / P;
    const double simplified = 6 * E / (P * h * (span / kBeam.Iy + 2 * h / kColumn.Iy));
    EXPECT_NEAR(simplified, 8.618, 5e-4);

    const SwayFactor sway = SwayOf(f.model, {{footL, headL}, {footR, headR}});
    ASSERT_TRUE(sway.stiff && sway.eigen && sway.simplified && sway.alphaCr);
    EXPECT_NEAR(*sway.eigen, closedForm, 0.02 * closedForm);
    EXPECT_NEAR(*sway.eigen, CriticalFactor(f.model), 0.01 * *sway.eigen);
    EXPECT_GE(*sway.eigen, CriticalFactor(f.model) * (1 - 1e-9)) << "a Rayleigh-Ritz value lies above the lowest";
    // The hand formula leaves out the members' axial strain (the columns' under the overturning).
    EXPECT_NEAR(*sway.simplified, simplified, 1e-3 * simplified);
    EXPECT_EQ(*sway.alphaCr, std::min(*sway.eigen, *sway.simplified));
    EXPECT_NEAR(sway.rafterRatio, 0.0, 1e-6);
}

// A slender post standing in the frame's plane, pinned at its foot and hinged to the beam's middle,
// carries Q: the whole model's lowest mode is the post buckling between its ends (Euler's load
// π²EI/h² = 28.8 kN, below Q), while the frame's sway has the post leaning on it (its geometric
// stiffness Q / h across it). The frame's factor is that sway: the eigen factor of the same model
// with a stiff post (the same leaning load, no buckling of its own), within 2%, and the same
// whatever the post's own stiffness. Under uplift nothing sways; a frame whose beam is hinged at
// both heads over pinned feet is, alone in its plane, a mechanism (held here by a member across it).
TEST(ElasticStability, AMembersOwnBucklingIsNotItsFramesSway) {
    constexpr double h = 6.0, span = 20.0, P = 100e3, Q = 50e3;
    // The post's area is the stiff one's: only its bending stiffness differs.
    constexpr Section kSlender{kColumn.A, 50e-8, 50e-8, 1e-8};
    const auto build = [&](const Section& post, bool hinged) {
        PlaneFrame f;
        const int32_t footL = f.Node(0, 0), headL = f.Node(0, h), middle = f.Node(span / 2, h), headR = f.Node(span, h),
                      footR = f.Node(span, 0), postFoot = f.Node(span / 2, 0);
        f.Member(footL, headL, kColumn, 1);
        f.Member(headL, middle, kBeam, 1, hinged, false);
        f.Member(middle, headR, kBeam, 1, false, hinged);
        f.Member(headR, footR, kColumn, 1);
        f.Member(postFoot, middle, post, 2, false, true);
        f.Pin(footL);
        f.Pin(footR);
        f.Pin(postFoot);
        LoadDown(f.model, {headL, headR}, P);
        f.model.cases[0].nodal.push_back({middle, {0, 0, -Q, 0, 0, 0}});
        return std::pair{f, std::vector<SwayFrame::Column>{{footL, headL}, {footR, headR}}};
    };
    const auto [slender, columns] = build(kSlender, false);
    const double euler = kPi * kPi * E * kSlender.Iy / (h * h);
    EXPECT_NEAR(euler, 28.79e3, 0.01e3);
    EXPECT_NEAR(CriticalFactor(slender.model), euler / Q, 0.02 * euler / Q) << "the model's lowest mode is the post's";
    const SwayFactor own = SwayOf(slender.model, columns);
    ASSERT_TRUE(own.eigen);
    const auto stiff = build(kColumn, false).first;
    EXPECT_NEAR(*own.eigen, CriticalFactor(stiff.model), 0.02 * *own.eigen);
    EXPECT_NEAR(*own.eigen, *SwayOf(stiff.model, columns).eigen, 1e-9 * *own.eigen);
    EXPECT_GT(*own.eigen, 3 * euler / Q);

    PlaneFrame lifted = slender;
    for (NodalLoad& load : lifted.model.cases[0].nodal) load.values[2] = -load.values[2];
    const SwayFactor up = SwayOf(lifted.model, columns);
    EXPECT_TRUE(up.stiff);
    EXPECT_FALSE(up.eigen || up.simplified || up.alphaCr);

    auto [mechanism, heads] = build(kColumn, true);
    const int32_t across = mechanism.model.AddNode({0, 5, h});
    Element tie = mechanism.model.elements.front();
    tie.nodeI = heads.front().head;
    tie.nodeJ = across;
    mechanism.model.AddElement(tie);
    mechanism.Fix(across);
    EXPECT_FALSE(SwayOf(mechanism.model, heads).stiff);
}

// Two braced portals side by side (y = 0 and y = 6), each with crossed tension-only diagonals, under
// one case: the first also pushed along X, so that one of its diagonals is stretched and the other
// slack; the second under gravity alone, both of its diagonals shortened and slack. Each frame
// sways without its own slack diagonals and with its stretched one: the factors of the same frames
// built with only the diagonal that carries, and none, to 1e-4 (a slack element keeps a millionth
// of its stiffness in the analysis). Braced, the first sways more than ten times later than the second.
TEST(ElasticStability, EachFrameSwaysWithoutItsOwnSlackDiagonals) {
    constexpr double h = 6.0, span = 8.0, P = 100e3, H = 5e3;
    constexpr Section kRod{10e-4, 1e-8, 1e-8, 1e-8};
    struct Portal {
        std::vector<SwayFrame::Column> columns;
        std::vector<int32_t> elements;
        int32_t stretched = -1;
        int32_t slack = -1;
    };
    const auto build = [&](FrameModel& model, double y, int diagonals, bool pushed) {
        Portal p;
        const int32_t footL = model.AddNode({0, y, 0}), headL = model.AddNode({0, y, h}), headR = model.AddNode({span, y, h}),
                      footR = model.AddNode({span, y, 0});
        const auto add = [&](int32_t a, int32_t b, const Section& section, bool brace) {
            Element e;
            e.nodeI = a;
            e.nodeJ = b;
            e.section = section;
            e.material = {E, G, 0};
            e.truss = brace;
            e.tensionOnly = brace && diagonals == 2;
            p.elements.push_back(model.AddElement(e));
            return p.elements.back();
        };
        add(footL, headL, kColumn, false);
        add(headL, headR, kBeam, false);
        add(headR, footR, kColumn, false);
        if (diagonals >= 1 && pushed) p.stretched = add(footL, headR, kRod, true);
        if (diagonals == 2) p.slack = add(footR, headL, kRod, true);
        if (diagonals == 2 && !pushed) p.stretched = add(footL, headR, kRod, true);
        for (const int32_t foot : {footL, footR}) model.SetSupport(foot, {{true, true, true, true, false, true}, {}});
        if (model.cases.empty()) model.cases.emplace_back();
        for (const int32_t head : {headL, headR}) model.cases[0].nodal.push_back({head, {0, 0, -P, 0, 0, 0}});
        if (pushed) model.cases[0].nodal.push_back({headL, {H, 0, 0, 0, 0, 0}});
        p.columns = {{footL, headL}, {footR, headR}};
        return p;
    };
    const auto factorsOf = [](const FrameModel& model, const std::vector<Portal>& portals) {
        const LinearStaticAnalysis analysis(model);
        ElasticStability stability(analysis, BucklingDirections::InPlaneXZ);
        std::vector<size_t> frames;
        for (const Portal& p : portals) frames.push_back(stability.AddSwayFrame({p.elements, p.columns}));
        std::vector<double> factors;
        for (const size_t f : frames) factors.push_back(stability.SwayOf(f, {{0, 1.0}}).eigen.value_or(0.0));
        return factors;
    };
    FrameModel braced;
    braced.planeXZ = true;
    const std::vector<Portal> both{build(braced, 0.0, 2, true), build(braced, 6.0, 2, false)};
    const LinearStaticAnalysis settled(braced);
    EXPECT_EQ((std::vector<bool>{settled.Slack(0, both[0].slack), settled.Slack(0, both[0].stretched), settled.Slack(0, both[1].slack),
                                 settled.Slack(0, both[1].stretched)}),
              (std::vector<bool>{true, false, true, true}))
        << "slack: the first's shortened diagonal, not its stretched one; both of the second's";
    const std::vector<double> factors = factorsOf(braced, both);

    FrameModel carrying;
    carrying.planeXZ = true;
    const std::vector<Portal> alone{build(carrying, 0.0, 1, true), build(carrying, 6.0, 0, false)};
    const std::vector<double> expected = factorsOf(carrying, alone);
    ASSERT_GT(expected[1], 0.0);
    EXPECT_GT(expected[0], 10 * expected[1]);
    for (size_t f = 0; f < 2; ++f) EXPECT_NEAR(factors[f], expected[f], 1e-4 * expected[f]) << "frame " << f + 1;
}

// The two senses of an imperfection: forces at the portal's heads, then the same negated, then the
// same with a little more at one head, solved together. The second response is marked as the
// first's negation, and every element's forces in it are the first's negated, to the last bit;
// the third (not the second's negation) and the first are not marked.
TEST(ElasticStability, TheOtherSenseOfTheSameForcesIsMarkedAsTheirNegation) {
    constexpr double h = 6.0, span = 20.0, P = 100e3;
    const PinnedPortal portal(h, span, P);
    const PlaneFrame& f = portal.frame;
    const int32_t footL = portal.footL, headL = portal.headL, headR = portal.headR;
    const LinearStaticAnalysis analysis(f.model);
    ElasticStability stability(analysis, BucklingDirections::InPlaneXZ);

    const double push = P / 283.0;
    const std::vector<NodalLoad> sense{{headL, {push, 0, 0, 0, 0, 0}}, {headR, {push, 0, 0, 0, 0, 0}}, {footL, {-push, 0, 0, 0, 0, 0}}};
    std::vector<NodalLoad> other = sense;
    for (NodalLoad& load : other) load.values[0] = -load.values[0];
    std::vector<NodalLoad> more = sense;
    more[0].values[0] += 1e-9;
    const std::vector<NodalResponse> responses = stability.Respond({sense, other, more});
    ASSERT_EQ(responses.size(), 3u);
    EXPECT_TRUE(responses[1].Negates(responses[0]));
    EXPECT_FALSE(responses[0].Negates(responses[1]));
    EXPECT_FALSE(responses[2].Negates(responses[1]));
    EXPECT_FALSE(responses[2].Negates(responses[0]));
    bool bends = false;
    for (int32_t e = 0; e < static_cast<int32_t>(f.model.elements.size()); ++e) {
        for (double x : {0.0, 0.3, analysis.ElementAt(e).Length()}) {
            const Dof6 a = responses[0].InternalForces(e, x);
            const Dof6 b = responses[1].InternalForces(e, x);
            for (size_t k = 0; k < 6; ++k) EXPECT_EQ(b[k], -a[k]) << "element " << e << " at " << x << ", value " << k;
            bends = bends || std::abs(a[4]) > 1.0;
        }
    }
    EXPECT_TRUE(bends) << "the forces sway the portal";
}

}  // namespace
}  // namespace analysis
