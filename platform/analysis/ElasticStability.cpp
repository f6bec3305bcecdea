#include "platform/analysis/ElasticStability.h"

#include "platform/analysis/ElasticStabilityShapes.h"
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

}  // namespace analysis
