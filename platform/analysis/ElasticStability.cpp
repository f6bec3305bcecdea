#include "platform/analysis/ElasticStability.h"

#include "platform/analysis/SparseCholesky.h"

#include <Spectra/SymGEigsSolver.h>

#include <algorithm>
#include <array>
#include <cmath>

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

NodalResponse::NodalResponse(const LinearStaticAnalysis& analysis, Eigen::VectorXd displacements)
    : analysis_(analysis), displacements_(std::move(displacements)) {}

Dof6 NodalResponse::InternalForces(int32_t element, double x) const {
    const Element& el = analysis_.Model().elements[static_cast<size_t>(element)];
    Vector12 u = Vector12::Zero();
    for (int r = 0; r < 12; ++r) {
        const int32_t dof = analysis_.DofNumbers(r < 6 ? el.nodeI : el.nodeJ)[static_cast<size_t>(r % 6)];
        if (dof >= 0) u(r) = displacements_(dof);
    }
    const BeamElement& beam = analysis_.ElementAt(element);
    const ElementLoads none;
    return beam.InternalForces(beam.EndForces(u, none), none, x);
}

ElasticStability::ElasticStability(const LinearStaticAnalysis& analysis, BucklingDirections directions)
    : analysis_(analysis), stiffness_(analysis.FreeStiffness()) {
    // The directions the buckled shape may take: every free one, or those of the XZ plane (UX, UZ,
    // RY), the others held.
    for (size_t n = 0; n < analysis.Model().nodes.size(); ++n) {
        for (size_t d = 0; d < 6; ++d) {
            const int32_t dof = analysis.DofNumbers(static_cast<int32_t>(n))[d];
            if (dof >= 0 && (directions == BucklingDirections::All || d == 0 || d == 2 || d == 4)) kept_.push_back(dof);
        }
    }
    std::sort(kept_.begin(), kept_.end());
    position_.assign(static_cast<size_t>(stiffness_.rows()), -1);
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
        const BeamElement& beam = analysis_.ElementAt(element);
        const double n = AxialForce(combination, element);
        if (n == 0.0) continue;
        const Matrix12 t = ToLocal(el, beam.Axes());
        const Matrix12 kg = t.transpose() * LocalGeometricStiffness(el, beam.Length(), n) * t;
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
    Eigen::SparseMatrix<double> kg(stiffness_.rows(), stiffness_.cols());
    kg.setFromTriplets(triplets.begin(), triplets.end());
    return kg;
}

// The stiffness without the slack elements of a tension-only case, factorised once per set.
SparseCholesky& ElasticStability::FactorFor(const std::vector<int32_t>& slack) {
    auto found = factors_.find(slack);
    if (found != factors_.end()) return *found->second;
    Eigen::SparseMatrix<double> k = stiffness_;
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
    std::vector<int32_t> slack;
    if (combination.size() == 1) {
        for (size_t e = 0; e < analysis_.Model().elements.size(); ++e) {
            if (analysis_.Model().elements[e].tensionOnly && analysis_.Slack(combination.front().first, static_cast<int32_t>(e)))
                slack.push_back(static_cast<int32_t>(e));
        }
    }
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

NodalResponse ElasticStability::Respond(const std::vector<NodalLoad>& loads) {
    Eigen::MatrixXd rhs = Eigen::MatrixXd::Zero(stiffness_.rows(), 1);
    for (const NodalLoad& load : loads) {
        for (size_t d = 0; d < 6; ++d) {
            const int32_t row = analysis_.DofNumbers(load.node)[d];
            if (row >= 0) rhs(row, 0) += load.values[d];
        }
    }
    if (stiffness_.rows() > 0 && !fullFactor_) {
        fullFactor_ = std::make_unique<SparseCholesky>(stiffness_);
        if (!fullFactor_->Succeeded()) throw core::Error("The stiffness of the structure could not be factorised");
    }
    Eigen::VectorXd u = stiffness_.rows() > 0 ? Eigen::VectorXd(fullFactor_->Solve(rhs).col(0)) : Eigen::VectorXd();
    return NodalResponse(analysis_, std::move(u));
}

}  // namespace analysis
