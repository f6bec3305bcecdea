#include "platform/analysis/ElasticStability.h"

#include "platform/analysis/SparseCholesky.h"

#include <Spectra/SymGEigsSolver.h>

#include <Eigen/SparseCholesky>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <unordered_map>

namespace analysis {

namespace {

// The directions of one bending plane in the twelve local values of an element: the translation
// across the axis and the rotation at each end, and the sign of that rotation against the slope
// of the deflection (θz = dv/dx, θy = −dw/dx).
struct BendingPlane {
    std::array<int, 4> dofs;
    double slopeSign;
};
constexpr BendingPlane kAboutZ{{1, 5, 7, 11}, 1.0};
constexpr BendingPlane kAboutY{{2, 4, 8, 10}, -1.0};

// The elastic bending stiffness (EI = 1) and the geometric stiffness (N = 1) of one plane, in the
// order v1, θ1, v2, θ2 with θ the slope: the geometric one is N ∫ N'ᵀ N' dx of the cubic shape
// functions, N/(30 L) [36, 3L, −36, 3L; ...; 4L², −L²] (docs/analysis.md gives its source).
Eigen::Matrix4d BendingStiffness(double L) {
    Eigen::Matrix4d k;
    k << 12, 6 * L, -12, 6 * L,  //
        6 * L, 4 * L * L, -6 * L, 2 * L * L,  //
        -12, -6 * L, 12, -6 * L,  //
        6 * L, 2 * L * L, -6 * L, 4 * L * L;
    return k / (L * L * L);
}

Eigen::Matrix4d GeometricBending(double L) {
    Eigen::Matrix4d k;
    k << 36, 3 * L, -36, 3 * L,  //
        3 * L, 4 * L * L, -3 * L, -L * L,  //
        -36, -3 * L, 36, -3 * L,  //
        3 * L, -L * L, -3 * L, 4 * L * L;
    return k / (30 * L);
}

// The geometric stiffness of one plane with some of its ends released: the released values follow
// the kept ones as the condensed element's shape makes them (no force where released), so the
// matrix is that of the shape the condensed stiffness has.
Eigen::Matrix4d CondensedGeometricBending(double L, const std::array<bool, 4>& released) {
    const Eigen::Matrix4d kg = GeometricBending(L);
    std::vector<int> free;
    std::vector<int> held;
    for (int i = 0; i < 4; ++i) (released[static_cast<size_t>(i)] ? free : held).push_back(i);
    if (free.empty()) return kg;
    // Three or four released values leave a mechanism in the plane: it takes no transverse force.
    if (free.size() > 2) return Eigen::Matrix4d::Zero();
    const Eigen::Matrix4d k = BendingStiffness(L);
    Eigen::MatrixXd kff(free.size(), free.size());
    Eigen::MatrixXd kfh(free.size(), held.size());
    for (size_t r = 0; r < free.size(); ++r) {
        for (size_t c = 0; c < free.size(); ++c) kff(static_cast<Eigen::Index>(r), static_cast<Eigen::Index>(c)) = k(free[r], free[c]);
        for (size_t c = 0; c < held.size(); ++c) kfh(static_cast<Eigen::Index>(r), static_cast<Eigen::Index>(c)) = k(free[r], held[c]);
    }
    const Eigen::MatrixXd follow = -kff.ldlt().solve(kfh);
    // The four values from the kept ones: d = C · d_held.
    Eigen::MatrixXd c = Eigen::MatrixXd::Zero(4, static_cast<Eigen::Index>(held.size()));
    for (size_t h = 0; h < held.size(); ++h) c(held[h], static_cast<Eigen::Index>(h)) = 1.0;
    for (size_t r = 0; r < free.size(); ++r) c.row(free[r]) = follow.row(static_cast<Eigen::Index>(r));
    const Eigen::MatrixXd reduced = c.transpose() * kg * c;
    Eigen::Matrix4d out = Eigen::Matrix4d::Zero();
    for (size_t r = 0; r < held.size(); ++r)
        for (size_t s = 0; s < held.size(); ++s) out(held[r], held[s]) = reduced(static_cast<Eigen::Index>(r), static_cast<Eigen::Index>(s));
    return out;
}

Eigen::Matrix3d Skew(const Vec3& e) {
    Eigen::Matrix3d s;
    s << 0, -e[2], e[1], e[2], 0, -e[0], -e[1], e[0], 0;
    return s;
}

// Global values at the element's nodes to local values at its flexible ends (rigid offsets: the
// end moves with its node, u_end = u_node + θ × e).
Matrix12 ToLocal(const Element& element, const Matrix3& axes) {
    Matrix12 t = Matrix12::Zero();
    for (int end = 0; end < 2; ++end) {
        const Vec3& offset = end == 0 ? element.offsetI : element.offsetJ;
        const int at = 6 * end;
        t.block<3, 3>(at, at) = axes;
        t.block<3, 3>(at, at + 3) = -axes * Skew(offset);
        t.block<3, 3>(at + 3, at + 3) = axes;
    }
    return t;
}

// The operator A = −KG of the eigenproblem −KG φ = μ K φ (μ = 1/λ), for the solver.
class NegativeGeometricOp {
public:
    using Scalar = double;
    explicit NegativeGeometricOp(const Eigen::SparseMatrix<double>& lower) : lower_(lower) {}
    Eigen::Index rows() const { return lower_.rows(); }
    Eigen::Index cols() const { return lower_.cols(); }
    void perform_op(const double* in, double* out) const {
        Eigen::Map<const Eigen::VectorXd> x(in, lower_.rows());
        Eigen::Map<Eigen::VectorXd> y(out, lower_.rows());
        y = -(lower_.selfadjointView<Eigen::Lower>() * x);
    }

private:
    const Eigen::SparseMatrix<double>& lower_;
};

// B = K: its product and its solution through the Cholesky factor.
class StiffnessOp {
public:
    using Scalar = double;
    StiffnessOp(const Eigen::SparseMatrix<double>& lower, SparseCholesky& factor) : lower_(lower), factor_(factor) {}
    Eigen::Index rows() const { return lower_.rows(); }
    Eigen::Index cols() const { return lower_.cols(); }
    void perform_op(const double* in, double* out) const {
        Eigen::Map<const Eigen::VectorXd> x(in, lower_.rows());
        Eigen::Map<Eigen::VectorXd> y(out, lower_.rows());
        y = lower_.selfadjointView<Eigen::Lower>() * x;
    }
    void solve(const double* in, double* out) const {
        const Eigen::MatrixXd x = Eigen::Map<const Eigen::VectorXd>(in, lower_.rows());
        Eigen::Map<Eigen::VectorXd>(out, lower_.rows()) = factor_.Solve(x).col(0);
    }

private:
    const Eigen::SparseMatrix<double>& lower_;
    SparseCholesky& factor_;
};

// Lanczos vectors kept: enough for the extreme eigenvalue of a frame to converge in a few restarts.
constexpr Eigen::Index kLanczosVectors = 20;
constexpr double kEigenTolerance = 1e-10;

}  // namespace

// The static sway shapes of a plane frame taken alone in its plane: its stiffness on UX, UZ and RY
// of its nodes, factorised once, and its displacements U under a unit force along X at each
// column head that is free to move. Its sway buckles in their span (Rayleigh-Ritz): a member's
// own buckling between its nodes is not among them.
struct ElasticStability::FrameShapes {
    bool stiff = true;
    std::vector<size_t> loaded;               // the columns whose head takes a force, in order
    Eigen::MatrixXd flexibility;              // Uᵀ K U: the loaded heads' displacements, loaded × loaded
    // F = V D Vᵀ on its independent directions: W = V D^-1/2 of those, so that Wᵀ F W = I.
    Eigen::MatrixXd independent;
    Eigen::MatrixXd drift;                    // each column's head less its foot along X, columns × loaded
    std::vector<Eigen::MatrixXd> geometric;   // per element of the frame: Uₑᵀ KGₑ(N = 1) Uₑ (empty: slack)
};

Matrix12 LocalGeometricStiffness(const Element& element, double length, double axialForce) {
    Matrix12 kg = Matrix12::Zero();
    if (!(length > 0.0) || axialForce == 0.0) return kg;
    for (const BendingPlane& plane : {kAboutZ, kAboutY}) {
        std::array<bool, 4> released{};
        for (size_t i = 0; i < 4; ++i) {
            const int dof = plane.dofs[i];
            // A truss element is pinned at both ends in both planes.
            const bool rotation = i == 1 || i == 3;
            released[i] = (dof < 6 ? element.releaseI[static_cast<size_t>(dof)] : element.releaseJ[static_cast<size_t>(dof - 6)]) ||
                          (element.truss && rotation);
        }
        const Eigen::Matrix4d k = CondensedGeometricBending(length, released);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                const double sign = ((r % 2 == 1) ? plane.slopeSign : 1.0) * ((c % 2 == 1) ? plane.slopeSign : 1.0);
                kg(plane.dofs[static_cast<size_t>(r)], plane.dofs[static_cast<size_t>(c)]) = axialForce * sign * k(r, c);
            }
        }
    }
    return kg;
}

SolvedColumns::SolvedColumns(Eigen::Index rows, Eigen::Index cols) : rows_(rows), cols_(cols) {
    const auto count = static_cast<size_t>(rows) * static_cast<size_t>(cols);
    if (count == 0) return;
    // Not advised onto large pages: the factor made next takes those the system has free, and a
    // block of this size taking them first left the factor's to be compacted.
    data_ = static_cast<double*>(std::calloc(count, sizeof(double)));
    if (!data_) throw std::bad_alloc();
}

SolvedColumns::~SolvedColumns() { std::free(data_); }

NodalResponse::NodalResponse(const LinearStaticAnalysis& analysis, const Eigen::VectorXd& displacements)
    : analysis_(analysis) {
    auto solution = std::make_shared<SolvedColumns>(displacements.size(), 1);
    solution->Matrix().col(0) = displacements;
    solution_ = std::move(solution);
}

NodalResponse::NodalResponse(const LinearStaticAnalysis& analysis, std::shared_ptr<const SolvedColumns> solution, Eigen::Index column)
    : analysis_(analysis), solution_(std::move(solution)), column_(column) {}

Dof6 NodalResponse::InternalForces(int32_t element, double x) const { return InternalForces(element, EndForces(element), x); }

Vector12 NodalResponse::EndForces(int32_t element) const { return EndForces(element, analysis_.ElementAt(element).EndForceStiffness()); }

Vector12 NodalResponse::EndForces(int32_t element, const Matrix12& endForceStiffness) const {
    const Element& el = analysis_.Model().elements[static_cast<size_t>(element)];
    Vector12 u = Vector12::Zero();
    for (int r = 0; r < 12; ++r) {
        const int32_t dof = analysis_.DofNumbers(r < 6 ? el.nodeI : el.nodeJ)[static_cast<size_t>(r % 6)];
        if (dof >= 0) u(r) = (*solution_)(dof, column_);
    }
    return analysis_.ElementAt(element).EndForces(endForceStiffness, u, ElementLoads{});
}

void NodalResponse::Prefetch(int32_t element) const {
    const Element& el = analysis_.Model().elements[static_cast<size_t>(element)];
    for (int32_t node : {el.nodeI, el.nodeJ}) {
        // A node's free directions are numbered together: their first and last span its values.
        const std::array<int32_t, 6>& dofs = analysis_.DofNumbers(node);
        const auto first = std::find_if(dofs.begin(), dofs.end(), [](int32_t d) { return d >= 0; });
        if (first == dofs.end()) continue;
        const auto last = std::find_if(dofs.rbegin(), dofs.rend(), [](int32_t d) { return d >= 0; });
        __builtin_prefetch(solution_->At(*first, column_));
        __builtin_prefetch(solution_->At(*last, column_));
    }
}

Dof6 NodalResponse::InternalForces(int32_t element, const Vector12& endForces, double x) const {
    return analysis_.ElementAt(element).InternalForces(endForces, ElementLoads{}, x);
}

ElasticStability::ElasticStability(const LinearStaticAnalysis& analysis, BucklingDirections directions)
    : analysis_(analysis) {
    // The directions the buckled shape may take: every free one, or those of the XZ plane (UX, UZ,
    // RY), the others held.
    for (size_t n = 0; n < analysis.Model().nodes.size(); ++n) {
        for (size_t d = 0; d < 6; ++d) {
            const int32_t dof = analysis.DofNumbers(static_cast<int32_t>(n))[d];
            if (dof >= 0 && (directions == BucklingDirections::All || d == 0 || d == 2 || d == 4)) kept_.push_back(dof);
        }
    }
    std::sort(kept_.begin(), kept_.end());
    position_.assign(static_cast<size_t>(analysis.FreeDofCount()), -1);
    for (size_t i = 0; i < kept_.size(); ++i) position_[static_cast<size_t>(kept_[i])] = static_cast<Eigen::Index>(i);
}

Eigen::SparseMatrix<double> ElasticStability::Restricted(const Eigen::SparseMatrix<double>& lower) const {
    if (static_cast<Eigen::Index>(kept_.size()) == lower.rows()) return lower;
    std::vector<Eigen::Triplet<double>> triplets;
    for (Eigen::Index c = 0; c < lower.outerSize(); ++c) {
        for (Eigen::SparseMatrix<double>::InnerIterator it(lower, c); it; ++it) {
            const Eigen::Index row = position_[static_cast<size_t>(it.row())];
            const Eigen::Index col = position_[static_cast<size_t>(it.col())];
            // The order is kept, so the lower triangle stays the lower triangle.
            if (row >= 0 && col >= 0) triplets.emplace_back(row, col, it.value());
        }
    }
    const auto size = static_cast<Eigen::Index>(kept_.size());
    Eigen::SparseMatrix<double> restricted(size, size);
    restricted.setFromTriplets(triplets.begin(), triplets.end());
    return restricted;
}

ElasticStability::~ElasticStability() = default;

const Eigen::SparseMatrix<double>& ElasticStability::Stiffness() {
    if (!assembled_) stiffness_ = analysis_.FreeStiffness();
    assembled_ = true;
    return stiffness_;
}

double ElasticStability::AxialForce(const CaseFactors& combination, int32_t element) const {
    const double middle = analysis_.ElementAt(element).Length() / 2.0;
    double n = 0.0;
    for (const auto& [loadCase, factor] : combination) n += factor * analysis_.InternalForces(loadCase, element, middle)[0];
    return n;
}

Eigen::SparseMatrix<double> ElasticStability::GeometricStiffness(const CaseFactors& combination) const {
    const FrameModel& model = analysis_.Model();
    std::vector<Eigen::Triplet<double>> triplets;
    for (size_t e = 0; e < model.elements.size(); ++e) {
        const auto element = static_cast<int32_t>(e);
        const Element& el = model.elements[e];
        const double n = AxialForce(combination, element);
        if (n == 0.0) continue;
        const Matrix12 kg = GlobalGeometricStiffness(element, n);
        for (int r = 0; r < 12; ++r) {
            const int32_t row = analysis_.DofNumbers(r < 6 ? el.nodeI : el.nodeJ)[static_cast<size_t>(r % 6)];
            if (row < 0) continue;
            for (int c = 0; c < 12; ++c) {
                const int32_t col = analysis_.DofNumbers(c < 6 ? el.nodeI : el.nodeJ)[static_cast<size_t>(c % 6)];
                if (col < 0 || col > row || kg(r, c) == 0.0) continue;
                triplets.emplace_back(row, col, kg(r, c));
            }
        }
    }
    const auto size = static_cast<Eigen::Index>(analysis_.FreeDofCount());
    Eigen::SparseMatrix<double> kg(size, size);
    kg.setFromTriplets(triplets.begin(), triplets.end());
    return kg;
}

Matrix12 ElasticStability::GlobalGeometricStiffness(int32_t element, double axialForce) const {
    const Element& el = analysis_.Model().elements[static_cast<size_t>(element)];
    const BeamElement& beam = analysis_.ElementAt(element);
    const Matrix12 t = ToLocal(el, beam.Axes());
    return t.transpose() * LocalGeometricStiffness(el, beam.Length(), axialForce) * t;
}

const std::vector<int32_t>& ElasticStability::SlackOf(const CaseFactors& combination) {
    // The frames' sway asks it of each frame in turn under the same combination: a pass over
    // every element of the structure each time.
    if (slackOf_ && slackOf_->first == combination) return slackOf_->second;
    // Only a combination solved as a case of its own has slack elements of its own.
    std::vector<int32_t> slack;
    if (combination.size() == 1) {
        const std::vector<Element>& elements = analysis_.Model().elements;
        for (size_t e = 0; e < elements.size(); ++e) {
            if (elements[e].tensionOnly && analysis_.Slack(combination.front().first, static_cast<int32_t>(e))) slack.push_back(static_cast<int32_t>(e));
        }
    }
    slackOf_.emplace(combination, std::move(slack));
    slackByFrame_.clear();
    return slackOf_->second;
}

// The stiffness without the slack elements of a tension-only case, factorised once per set.
SparseCholesky& ElasticStability::FactorFor(const std::vector<int32_t>& slack) {
    auto found = factors_.find(slack);
    if (found != factors_.end()) return *found->second;
    Eigen::SparseMatrix<double> k = Stiffness();
    if (!slack.empty()) {
        const FrameModel& model = analysis_.Model();
        std::vector<Eigen::Triplet<double>> removed;
        for (int32_t e : slack) {
            const Element& el = model.elements[static_cast<size_t>(e)];
            const Matrix12 ke = analysis_.ElementAt(e).GlobalStiffness();
            for (int r = 0; r < 12; ++r) {
                const int32_t row = analysis_.DofNumbers(r < 6 ? el.nodeI : el.nodeJ)[static_cast<size_t>(r % 6)];
                for (int c = 0; c < 12; ++c) {
                    const int32_t col = analysis_.DofNumbers(c < 6 ? el.nodeI : el.nodeJ)[static_cast<size_t>(c % 6)];
                    if (row >= 0 && col >= 0 && col <= row && ke(r, c) != 0.0) removed.emplace_back(row, col, ke(r, c));
                }
            }
        }
        Eigen::SparseMatrix<double> less(k.rows(), k.cols());
        less.setFromTriplets(removed.begin(), removed.end());
        // The analysis keeps a millionth of a slack element: so does this.
        k -= (1.0 - 1e-6) * less;
        k.prune(0.0);
    }
    k = Restricted(k);
    auto factor = std::make_unique<SparseCholesky>(k);
    if (!factor->Succeeded()) throw core::Error("The stiffness of the structure could not be factorised for its critical load");
    slackStiffness_[slack] = std::move(k);
    return *factors_.emplace(slack, std::move(factor)).first->second;
}

std::optional<double> ElasticStability::CriticalLoadFactor(const CaseFactors& combination) {
    const auto n = static_cast<Eigen::Index>(kept_.size());
    if (n == 0) return std::nullopt;
    // A case whose tension-only elements went slack buckles without them.
    const std::vector<int32_t> slack = SlackOf(combination);
    SparseCholesky& factor = FactorFor(slack);
    const Eigen::SparseMatrix<double>& k = slackStiffness_.at(slack);
    const Eigen::SparseMatrix<double> kg = Restricted(GeometricStiffness(combination));
    if (kg.nonZeros() == 0) return std::nullopt;

    double largest = 0.0;  // μ = 1/λ
    if (n <= 2) {
        const Eigen::SparseMatrix<double> fullKg = kg.selfadjointView<Eigen::Lower>();
        const Eigen::SparseMatrix<double> fullK = k.selfadjointView<Eigen::Lower>();
        const Eigen::MatrixXd a = -Eigen::MatrixXd(fullKg);
        const Eigen::MatrixXd b = Eigen::MatrixXd(fullK);
        const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> dense(a, b);
        largest = dense.eigenvalues().maxCoeff();
    } else {
        NegativeGeometricOp op(kg);
        StiffnessOp bop(k, factor);
        Spectra::SymGEigsSolver<NegativeGeometricOp, StiffnessOp, Spectra::GEigsMode::RegularInverse> eigen(
            op, bop, 1, std::min(n, kLanczosVectors));
        eigen.init();
        eigen.compute(Spectra::SortRule::LargestAlge, 1000, kEigenTolerance);
        if (eigen.info() != Spectra::CompInfo::Successful)
            throw core::Error("The elastic critical load factor of the structure did not converge");
        largest = eigen.eigenvalues()(0);
    }
    // No positive factor: the loads compress nothing that could buckle.
    if (!(largest > 0.0)) return std::nullopt;
    return 1.0 / largest;
}

namespace {

// Whether two sets of nodal forces are the same nodes' forces, negated.
bool NegatedForces(const std::vector<NodalLoad>& a, const std::vector<NodalLoad>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].node != b[i].node) return false;
        for (size_t d = 0; d < 6; ++d) {
            if (!(a[i].values[d] == -b[i].values[d])) return false;
        }
    }
    return true;
}

// Whether column a of a solution is column b negated, every value to the last bit (a zero of
// either sign counts as the other's: a sum or a product keeps it zero).
bool NegatedColumns(const SolvedColumns& solution, Eigen::Index a, Eigen::Index b) {
    const double* x = solution.At(0, a);
    const double* y = solution.At(0, b);
    for (Eigen::Index r = 0; r < solution.Rows(); ++r) {
        if (!(x[r] == -y[r])) return false;
    }
    return true;
}

}  // namespace

NodalResponse ElasticStability::Respond(const std::vector<NodalLoad>& loads) {
    return std::move(Respond(std::vector<std::vector<NodalLoad>>{loads}).front());
}

std::vector<NodalResponse> ElasticStability::Respond(const std::vector<std::vector<NodalLoad>>& sets) {
    // The columns come zeroed from the system: a force's place is fetched once, when it goes in.
    const auto rows = static_cast<Eigen::Index>(analysis_.FreeDofCount());
    auto solution = std::make_shared<SolvedColumns>(rows, static_cast<Eigen::Index>(sets.size()));
    Eigen::Map<Eigen::MatrixXd> rhs = solution->Matrix();
    for (size_t s = 0; s < sets.size(); ++s) {
        for (const NodalLoad& load : sets[s]) {
            for (size_t d = 0; d < 6; ++d) {
                const int32_t row = analysis_.DofNumbers(load.node)[d];
                if (row >= 0) rhs(row, static_cast<Eigen::Index>(s)) += load.values[d];
            }
        }
    }
    if (rows > 0 && !fullFactor_) fullFactor_ = analysis_.TakeActiveFactor();
    if (rows > 0 && !fullFactor_) {
        fullFactor_ = std::make_unique<SparseCholesky>(Stiffness());
        if (!fullFactor_->Succeeded()) throw core::Error("The stiffness of the structure could not be factorised");
    }
    // The responses read their columns of the one solution: copying each out was a tenth of a
    // design's stability.
    // Solved over the forces: a second matrix of that size was a tenth of the responses' time, most
    // of it the kernel clearing its pages.
    if (rows > 0 && !sets.empty()) fullFactor_->SolveInPlace(rhs);
    const std::shared_ptr<const SolvedColumns> u = std::move(solution);
    std::vector<NodalResponse> responses;
    responses.reserve(sets.size());
    for (size_t s = 0; s < sets.size(); ++s) {
        responses.emplace_back(analysis_, u, static_cast<Eigen::Index>(s));
        if (s > 0 && NegatedForces(sets[s], sets[s - 1]) && NegatedColumns(*u, static_cast<Eigen::Index>(s), static_cast<Eigen::Index>(s - 1)))
            responses.back().negates_ = static_cast<Eigen::Index>(s - 1);
    }
    return responses;
}

namespace {

// The directions of a plane frame in XZ: UX, UZ and RY.
constexpr std::array<int, 3> kInPlane{0, 2, 4};
// A roof no steeper than this, and a rafter compression no larger than this share of the Euler load
// of its span, let 5.2.1(4)B stand (Steel Buildings in Europe, Single-Storey, Part 4, 3.3.1).
constexpr double kShallowRoof = 26.0 * std::numbers::pi / 180.0;
constexpr double kRafterNotSignificant = 0.09;
// An element counts as a column piece when its axis is within some 8 degrees of the vertical.
constexpr double kVertical = 0.99;
// An axial force below this share of the frame's largest is the solver's rounding, not a load.
constexpr double kNegligibleAxial = 1e-6;
// Directions of the sway shapes' span whose flexibility is below this share of the largest are
// left out: heads joined by an axially stiff beam move together.
constexpr double kDependentShapes = 1e-9;
// The frame's factorised stiffness is a mechanism when its smallest pivot is below this share of
// its largest.
constexpr double kMechanismPivot = 1e-12;

double Distance(const Vec3& a, const Vec3& b) { return std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]); }

}  // namespace

size_t ElasticStability::AddSwayFrame(SwayFrame frame) {
    std::vector<int32_t> sorted = frame.elements;
    std::sort(sorted.begin(), sorted.end());
    const FrameModel& model = analysis_.Model();
    if (frameOfElement_.empty()) frameOfElement_.assign(model.elements.size(), -1);
    for (const int32_t e : sorted) {
        int32_t& of = frameOfElement_[static_cast<size_t>(e)];
        of = of == -1 ? static_cast<int32_t>(swayFrames_.size()) : kInSeveralFrames;
    }
    sortedFrameElements_.push_back(std::move(sorted));
    roofs_.push_back(RoofMembers(frame));
    swayFrames_.push_back(std::move(frame));
    frameShapes_.emplace_back();
    return swayFrames_.size() - 1;
}

ElasticStability::FrameShapes& ElasticStability::ShapesOf(size_t frame, const std::vector<int32_t>& slack) {
    auto& cache = frameShapes_[frame];
    if (auto found = cache.find(slack); found != cache.end()) return *found->second;
    auto shapes = std::make_unique<FrameShapes>();
    const SwayFrame& f = swayFrames_[frame];
    const FrameModel& model = analysis_.Model();

    // The free in-plane directions of the frame's nodes, numbered; those that nothing of the frame
    // stiffens (a node's rotation that only truss elements reach) are held.
    std::unordered_map<int64_t, int32_t> slotOf;  // node * 3 + direction → row
    std::vector<Eigen::Triplet<double>> triplets;
    std::vector<double> diagonal;
    const auto rowOf = [&](int32_t node, size_t d) -> int32_t {
        if (analysis_.DofNumbers(node)[static_cast<size_t>(kInPlane[d])] < 0) return -1;
        const auto [at, added] = slotOf.try_emplace(int64_t{node} * 3 + static_cast<int64_t>(d), static_cast<int32_t>(diagonal.size()));
        if (added) diagonal.push_back(0.0);
        return at->second;
    };
    const auto rowsOf = [&](int32_t e) {
        const Element& el = model.elements[static_cast<size_t>(e)];
        std::array<int32_t, 6> rows{};
        for (size_t k = 0; k < 6; ++k) rows[k] = rowOf(k < 3 ? el.nodeI : el.nodeJ, k % 3);
        return rows;
    };
    for (const int32_t e : f.elements) {
        if (std::binary_search(slack.begin(), slack.end(), e)) continue;
        const Matrix12 ke = analysis_.ElementAt(e).GlobalStiffness();
        const std::array<int32_t, 6> rows = rowsOf(e);
        for (size_t r = 0; r < 6; ++r) {
            if (rows[r] < 0) continue;
            for (size_t c = 0; c < 6; ++c) {
                const double v = ke(6 * static_cast<int>(r / 3) + kInPlane[r % 3], 6 * static_cast<int>(c / 3) + kInPlane[c % 3]);
                if (rows[c] < 0 || v == 0.0) continue;
                triplets.emplace_back(rows[r], rows[c], v);
                if (rows[r] == rows[c]) diagonal[static_cast<size_t>(rows[r])] += v;
            }
        }
    }
    for (const auto& [key, row] : slotOf) {
        const auto node = static_cast<size_t>(key / 3);
        const auto d = static_cast<size_t>(kInPlane[static_cast<size_t>(key % 3)]);
        if (node < model.supports.size() && model.supports[node].spring[d] > 0.0) {
            triplets.emplace_back(row, row, model.supports[node].spring[d]);
            diagonal[static_cast<size_t>(row)] += model.supports[node].spring[d];
        }
    }
    std::vector<int32_t> kept(diagonal.size(), -1);
    int32_t size = 0;
    for (size_t r = 0; r < diagonal.size(); ++r) {
        if (diagonal[r] > 0.0) kept[r] = size++;
    }
    std::vector<Eigen::Triplet<double>> held;
    held.reserve(triplets.size());
    for (const auto& t : triplets) {
        const int32_t r = kept[static_cast<size_t>(t.row())];
        const int32_t c = kept[static_cast<size_t>(t.col())];
        if (r >= 0 && c >= 0) held.emplace_back(r, c, t.value());
    }
    const auto rowOfKept = [&](int32_t node, size_t d) {
        const auto found = slotOf.find(int64_t{node} * 3 + static_cast<int64_t>(d));
        return found == slotOf.end() ? -1 : kept[static_cast<size_t>(found->second)];
    };

    Eigen::SparseMatrix<double> k(size, size);
    k.setFromTriplets(held.begin(), held.end());
    for (size_t c = 0; c < f.columns.size(); ++c) {
        if (rowOfKept(f.columns[c].head, 0) >= 0) shapes->loaded.push_back(c);
    }
    const auto m = static_cast<Eigen::Index>(shapes->loaded.size());
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> factor;
    if (size > 0) factor.compute(k);
    const bool factorised = size > 0 && factor.info() == Eigen::Success && factor.vectorD().minCoeff() > kMechanismPivot * factor.vectorD().maxCoeff();
    if (!factorised || m == 0) {
        shapes->stiff = factorised || size == 0;
        return *cache.emplace(slack, std::move(shapes)).first->second;
    }
    Eigen::MatrixXd forces = Eigen::MatrixXd::Zero(size, m);
    for (Eigen::Index j = 0; j < m; ++j) forces(rowOfKept(f.columns[shapes->loaded[static_cast<size_t>(j)]].head, 0), j) = 1.0;
    const Eigen::MatrixXd u = factor.solve(forces);

    shapes->flexibility = forces.transpose() * u;
    shapes->flexibility = (shapes->flexibility + shapes->flexibility.transpose().eval()) / 2.0;
    // The same for every combination: worked out once with the shapes.
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> flexibility(shapes->flexibility);
    const Eigen::VectorXd& d = flexibility.eigenvalues();
    std::vector<Eigen::Index> independent;
    for (Eigen::Index i = 0; i < d.size(); ++i) {
        if (d(i) > kDependentShapes * d.maxCoeff()) independent.push_back(i);
    }
    shapes->independent.resize(m, static_cast<Eigen::Index>(independent.size()));
    for (size_t i = 0; i < independent.size(); ++i)
        shapes->independent.col(static_cast<Eigen::Index>(i)) = flexibility.eigenvectors().col(independent[i]) / std::sqrt(d(independent[i]));
    shapes->drift = Eigen::MatrixXd::Zero(static_cast<Eigen::Index>(f.columns.size()), m);
    for (size_t c = 0; c < f.columns.size(); ++c) {
        const int32_t head = rowOfKept(f.columns[c].head, 0);
        const int32_t foot = rowOfKept(f.columns[c].foot, 0);
        if (head >= 0) shapes->drift.row(static_cast<Eigen::Index>(c)) += u.row(head);
        if (foot >= 0) shapes->drift.row(static_cast<Eigen::Index>(c)) -= u.row(foot);
    }
    shapes->geometric.resize(f.elements.size());
    for (size_t i = 0; i < f.elements.size(); ++i) {
        const int32_t e = f.elements[i];
        if (std::binary_search(slack.begin(), slack.end(), e)) continue;
        const Matrix12 kg = GlobalGeometricStiffness(e, 1.0);
        const Element& el = model.elements[static_cast<size_t>(e)];
        Eigen::Matrix<double, 6, Eigen::Dynamic> ue = Eigen::Matrix<double, 6, Eigen::Dynamic>::Zero(6, m);
        Eigen::Matrix<double, 6, 6> kg6;
        for (size_t r = 0; r < 6; ++r) {
            const int32_t row = rowOfKept(r < 3 ? el.nodeI : el.nodeJ, r % 3);
            if (row >= 0) ue.row(static_cast<Eigen::Index>(r)) = u.row(row);
            for (size_t c = 0; c < 6; ++c)
                kg6(static_cast<Eigen::Index>(r), static_cast<Eigen::Index>(c)) =
                    kg(6 * static_cast<int>(r / 3) + kInPlane[r % 3], 6 * static_cast<int>(c / 3) + kInPlane[c % 3]);
        }
        shapes->geometric[i] = ue.transpose() * kg6 * ue;
    }
    return *cache.emplace(slack, std::move(shapes)).first->second;
}

SwayFactor ElasticStability::SwayOf(size_t frame, const CaseFactors& combination) {
    const SwayFrame& f = swayFrames_[frame];
    const FrameModel& model = analysis_.Model();
    const FrameShapes& shapes = ShapesOf(frame, SlackIn(frame, combination));
    SwayFactor out;
    out.stiff = shapes.stiff;
    if (!shapes.stiff || shapes.loaded.empty()) return out;

    std::vector<double> axial(f.elements.size(), 0.0);
    double largest = 0.0;
    for (size_t i = 0; i < f.elements.size(); ++i) {
        axial[i] = AxialForce(combination, f.elements[i]);
        largest = std::max(largest, std::abs(axial[i]));
    }
    const auto m = static_cast<Eigen::Index>(shapes.loaded.size());
    Eigen::MatrixXd geometric = Eigen::MatrixXd::Zero(m, m);
    for (size_t i = 0; i < f.elements.size(); ++i) {
        if (std::abs(axial[i]) <= kNegligibleAxial * largest) axial[i] = 0.0;
        if (axial[i] != 0.0 && shapes.geometric[i].size() > 0) geometric += axial[i] * shapes.geometric[i];
    }

    // μ F q = −G q in the span of the shapes, F = V D Vᵀ taken on its independent directions.
    const Eigen::MatrixXd& w = shapes.independent;
    const Eigen::MatrixXd reduced = -(w.transpose() * geometric * w);
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> modes((reduced + reduced.transpose()) / 2.0);
    const Eigen::VectorXd& mu = modes.eigenvalues();
    if (mu.size() > 0 && mu(mu.size() - 1) > kDependentShapes * mu.cwiseAbs().maxCoeff()) {
        out.eigen = 1.0 / mu(mu.size() - 1);
        const Eigen::VectorXd sway = shapes.drift * (w * modes.eigenvectors().col(mu.size() - 1));
        Eigen::Index most = 0;
        sway.cwiseAbs().maxCoeff(&most);
        out.column = static_cast<int32_t>(most);
    }

    // 5.2.1(4)B: forces V at the column heads (200 times V / 200), then h / δ of each column.
    // V of a column: the compression of its piece at the foot.
    std::unordered_multimap<int32_t, size_t> columnsAtFoot;
    for (size_t c = 0; c < f.columns.size(); ++c) columnsAtFoot.emplace(f.columns[c].foot, c);
    std::vector<double> v(f.columns.size(), 0.0);
    Eigen::VectorXd h = Eigen::VectorXd::Zero(m);
    for (size_t i = 0; i < f.elements.size(); ++i) {
        const Element& el = model.elements[static_cast<size_t>(f.elements[i])];
        const Vec3& a = model.nodes[static_cast<size_t>(el.nodeI)].position;
        const Vec3& b = model.nodes[static_cast<size_t>(el.nodeJ)].position;
        if (std::abs(b[2] - a[2]) < kVertical * Distance(a, b)) continue;
        for (const int32_t end : {el.nodeI, el.nodeJ}) {
            const auto [first, last] = columnsAtFoot.equal_range(end);
            for (auto it = first; it != last; ++it) v[it->second] = std::max(v[it->second], -axial[i]);
        }
    }
    for (Eigen::Index j = 0; j < m; ++j) h(j) = v[shapes.loaded[static_cast<size_t>(j)]];
    const Eigen::VectorXd drift = shapes.drift * h;
    std::optional<double> simplified;
    for (size_t c = 0; c < f.columns.size(); ++c) {
        const double height = model.nodes[static_cast<size_t>(f.columns[c].head)].position[2] - model.nodes[static_cast<size_t>(f.columns[c].foot)].position[2];
        const double delta = drift(static_cast<Eigen::Index>(c));
        if (!(v[c] > 0.0 && height > 0.0 && delta > 0.0)) continue;
        simplified = std::min(simplified.value_or(height / delta), height / delta);
    }
    RoofOf(frame, axial, out);
    if (simplified && out.slope <= kShallowRoof && out.rafterRatio <= kRafterNotSignificant) out.simplified = simplified;
    if (out.eigen || out.simplified) out.alphaCr = std::min(out.eigen.value_or(*out.simplified), out.simplified.value_or(*out.eigen));
    return out;
}

// The roof members of a plane frame: the elements that are not columns between its outermost
// column heads, each in the span between the two heads around its middle. Its steepest slope and,
// for each, Ncr = π²EI / L² of the span's developed length L = span / cos θ, I about the plane's
// normal (the rafter pair taken pinned at the columns over the whole span): the same under every
// combination, found once with the frame.
ElasticStability::Roof ElasticStability::RoofMembers(const SwayFrame& f) const {
    const FrameModel& model = analysis_.Model();
    Roof roof;
    std::vector<double> heads;
    for (const SwayFrame::Column& c : f.columns) heads.push_back(model.nodes[static_cast<size_t>(c.head)].position[0]);
    std::sort(heads.begin(), heads.end());
    if (heads.size() < 2) return roof;
    for (size_t i = 0; i < f.elements.size(); ++i) {
        const Element& el = model.elements[static_cast<size_t>(f.elements[i])];
        const Vec3& a = model.nodes[static_cast<size_t>(el.nodeI)].position;
        const Vec3& b = model.nodes[static_cast<size_t>(el.nodeJ)].position;
        const double length = Distance(a, b);
        const double middle = (a[0] + b[0]) / 2.0;
        if (!(length > 0.0) || std::abs(b[2] - a[2]) >= kVertical * length || middle <= heads.front() || middle >= heads.back()) continue;
        const double slope = std::atan2(std::abs(b[2] - a[2]), std::abs(b[0] - a[0]));
        roof.slope = std::max(roof.slope, slope);
        const auto right = std::upper_bound(heads.begin(), heads.end(), middle);
        const double span = (*right - *(right - 1)) / std::cos(slope);
        const Matrix3& axes = analysis_.ElementAt(f.elements[i]).Axes();
        const double inertia = std::abs(axes(1, 1)) >= std::abs(axes(2, 1)) ? el.section.Iy : el.section.Iz;
        const double euler = std::numbers::pi * std::numbers::pi * el.material.E * inertia / (span * span);
        if (euler > 0.0) roof.members.push_back({i, euler});
    }
    return roof;
}

// The frame's steepest roof member and its roof members' largest NEd / Ncr under the axial forces
// of a combination.
void ElasticStability::RoofOf(size_t frame, const std::vector<double>& axial, SwayFactor& out) const {
    const Roof& roof = roofs_[frame];
    out.slope = roof.slope;
    for (const Roof::Member& member : roof.members) {
        if (axial[member.element] < 0.0) out.rafterRatio = std::max(out.rafterRatio, -axial[member.element] / member.euler);
    }
}

const std::vector<int32_t>& ElasticStability::SlackIn(size_t frame, const CaseFactors& combination) {
    const std::vector<int32_t>& slack = SlackOf(combination);
    if (slackByFrame_.empty()) {
        // Each slack element of the combination goes to its frame, in the ascending order of the list.
        slackByFrame_.resize(swayFrames_.size());
        for (const int32_t e : slack) {
            const int32_t of = frameOfElement_.empty() ? -1 : frameOfElement_[static_cast<size_t>(e)];
            if (of >= 0) {
                slackByFrame_[static_cast<size_t>(of)].push_back(e);
            } else if (of == kInSeveralFrames) {
                for (size_t f = 0; f < swayFrames_.size(); ++f) {
                    const std::vector<int32_t>& elements = sortedFrameElements_[f];
                    if (std::binary_search(elements.begin(), elements.end(), e)) slackByFrame_[f].push_back(e);
                }
            }
        }
    }
    return slackByFrame_[frame];
}

}  // namespace analysis
