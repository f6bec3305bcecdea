#include "platform/analysis/BeamElement.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace analysis {

namespace {

Eigen::Vector3d ToVector(const Vec3& v) { return Eigen::Vector3d(v[0], v[1], v[2]); }

Eigen::Matrix3d Skew(const Eigen::Vector3d& e) {
    Eigen::Matrix3d s;
    s << 0, -e.z(), e.y(), e.z(), 0, -e.x(), -e.y(), e.x(), 0;
    return s;
}

// Three-point Gauss-Legendre rule on [0, 1]: exact for polynomials up to degree 5, which covers a
// cubic shape function times a linearly varying load.
constexpr std::array<double, 3> kGaussPoints{0.5 - 0.3872983346207417, 0.5, 0.5 + 0.3872983346207417};
constexpr std::array<double, 3> kGaussWeights{5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};

// A stand-in bending and torsion stiffness for a truss element: the condensation of its end
// rotations removes it exactly, so its value does not matter, only that it is not zero.
constexpr double kTrussNominalStiffness = 1.0;

double LinearLoadAt(const ElementLoads::Distributed& d, double s) {
    if (d.b == d.a) return d.qa;
    return d.qa + (d.qb - d.qa) * (s - d.a) / (d.b - d.a);
}

}  // namespace

Matrix3 LocalAxes(const Vec3& start, const Vec3& end, double gamma) {
    const Eigen::Vector3d x = (ToVector(end) - ToVector(start)).normalized();
    Eigen::Vector3d y0;
    if (std::hypot(x.x(), x.y()) < 1e-9) {
        y0 = Eigen::Vector3d::UnitY();
    } else {
        y0 = Eigen::Vector3d::UnitZ().cross(x).normalized();
    }
    const Eigen::Vector3d z0 = x.cross(y0);
    const double c = std::cos(gamma);
    const double s = std::sin(gamma);
    Matrix3 axes;
    axes.row(0) = x;
    axes.row(1) = c * y0 + s * z0;
    axes.row(2) = -s * y0 + c * z0;
    return axes;
}

BeamElement::BeamElement(const FrameModel& model, int32_t index) : element_(&model.elements.at(static_cast<size_t>(index))) {
    const Vec3& pi = model.nodes.at(static_cast<size_t>(element_->nodeI)).position;
    const Vec3& pj = model.nodes.at(static_cast<size_t>(element_->nodeJ)).position;
    const Eigen::Vector3d start = ToVector(pi) + ToVector(element_->offsetI);
    const Eigen::Vector3d end = ToVector(pj) + ToVector(element_->offsetJ);
    length_ = (end - start).norm();
    axes_ = LocalAxes({start.x(), start.y(), start.z()}, {end.x(), end.y(), end.z()}, element_->gamma);
    Flags6 releaseI = element_->releaseI;
    Flags6 releaseJ = element_->releaseJ;
    if (element_->truss) {
        releaseI[4] = releaseI[5] = true;
        releaseJ[3] = releaseJ[4] = releaseJ[5] = true;
    }
    for (int k = 0; k < 12; ++k) {
        const bool released = k < 6 ? releaseI[static_cast<size_t>(k)] : releaseJ[static_cast<size_t>(k - 6)];
        if (released) released_.push_back(k);
    }
    if (!released_.empty()) {
        const Matrix12 kFull = LocalStiffness();
        Matrix12 loadCondensation = Matrix12::Identity();
        const auto nb = static_cast<Eigen::Index>(released_.size());
        Eigen::MatrixXd kbb(nb, nb);
        for (Eigen::Index r = 0; r < nb; ++r)
            for (Eigen::Index c = 0; c < nb; ++c) kbb(r, c) = kFull(released_[static_cast<size_t>(r)], released_[static_cast<size_t>(c)]);
        const Eigen::MatrixXd kbbInverse = kbb.inverse();
        Eigen::MatrixXd kxb(12, nb);
        for (Eigen::Index c = 0; c < nb; ++c) kxb.col(c) = kFull.col(released_[static_cast<size_t>(c)]);
        Matrix12 kCondensed = kFull - kxb * kbbInverse * kxb.transpose();
        // p - Kxb·Kbb⁻¹·p_b as one matrix, so that the loads of every case cost one product.
        const Eigen::MatrixXd shift = kxb * kbbInverse;
        for (Eigen::Index c = 0; c < nb; ++c) loadCondensation.col(released_[static_cast<size_t>(c)]) -= shift.col(c);
        for (int b : released_) {
            kCondensed.row(b).setZero();
            kCondensed.col(b).setZero();
            loadCondensation.row(b).setZero();
        }
        KeepCondensation(kCondensed, loadCondensation);
    }
}

// Of the condensed matrices only what differs from zero and the identity is kept: the stiffness
// of the kept directions (a truss's is exactly the axial bar's, CondensedStiffness) and the
// released columns of the load condensation. Put back together they are the same numbers.
void BeamElement::KeepCondensation(const Matrix12& kCondensed, const Matrix12& loadCondensation) {
    const std::vector<int> kept = KeptDirections();
    const size_t stiffnessSize = element_->truss ? 0 : kept.size() * kept.size();
    condensation_ = std::make_unique<double[]>(stiffnessSize + 12 * released_.size());
    double* out = condensation_.get();
    if (!element_->truss) {
        for (int c : kept)
            for (int r : kept) *out++ = kCondensed(r, c);
    }
    for (int b : released_)
        for (int r = 0; r < 12; ++r) *out++ = loadCondensation(r, b);
}

std::vector<int> BeamElement::KeptDirections() const {
    std::vector<int> kept;
    for (int k = 0; k < 12; ++k) {
        if (std::find(released_.begin(), released_.end(), k) == released_.end()) kept.push_back(k);
    }
    return kept;
}

Matrix12 BeamElement::CondensedStiffness() const {
    if (released_.empty()) return LocalStiffness();
    Matrix12 k = Matrix12::Zero();
    if (!element_->truss) {
        const std::vector<int> kept = KeptDirections();
        const double* in = condensation_.get();
        for (int c : kept)
            for (int r : kept) k(r, c) = *in++;
        return k;
    }
    // Exactly the axial bar: no rounding residue of the condensed bending terms.
    const double axial = element_->material.E * element_->section.A / length_;
    k(0, 0) = k(6, 6) = axial;
    k(0, 6) = k(6, 0) = -axial;
    return k;
}

Eigen::Matrix<double, 6, 6> BeamElement::EndTransform(const Vec3& offset) const {
    // The flexible end moves with its node as a rigid body: u_end = u_node + θ × e.
    Eigen::Matrix<double, 6, 6> t = Eigen::Matrix<double, 6, 6>::Zero();
    t.block<3, 3>(0, 0) = axes_;
    t.block<3, 3>(0, 3) = -axes_ * Skew(ToVector(offset));
    t.block<3, 3>(3, 3) = axes_;
    return t;
}

Matrix12 BeamElement::LocalStiffness() const {
    const Section& s = element_->section;
    const double E = element_->material.E;
    const double L = length_;
    const bool truss = element_->truss;
    const double EA = E * s.A;
    const double EIy = truss ? kTrussNominalStiffness : E * s.Iy;
    const double EIz = truss ? kTrussNominalStiffness : E * s.Iz;
    const double GJ = truss ? kTrussNominalStiffness : element_->material.G * s.J;
    Matrix12 k = Matrix12::Zero();
    auto set = [&k](int r, int c, double v) {
        k(r, c) = v;
        k(c, r) = v;
    };
    set(0, 0, EA / L);
    set(6, 6, EA / L);
    set(0, 6, -EA / L);
    set(3, 3, GJ / L);
    set(9, 9, GJ / L);
    set(3, 9, -GJ / L);
    // Bending about z: v and θz.
    const double L2 = L * L;
    const double L3 = L2 * L;
    set(1, 1, 12 * EIz / L3);
    set(7, 7, 12 * EIz / L3);
    set(1, 7, -12 * EIz / L3);
    set(1, 5, 6 * EIz / L2);
    set(1, 11, 6 * EIz / L2);
    set(5, 7, -6 * EIz / L2);
    set(7, 11, -6 * EIz / L2);
    set(5, 5, 4 * EIz / L);
    set(11, 11, 4 * EIz / L);
    set(5, 11, 2 * EIz / L);
    // Bending about y: w and θy, with θy = -dw/dx.
    set(2, 2, 12 * EIy / L3);
    set(8, 8, 12 * EIy / L3);
    set(2, 8, -12 * EIy / L3);
    set(2, 4, -6 * EIy / L2);
    set(2, 10, -6 * EIy / L2);
    set(4, 8, 6 * EIy / L2);
    set(8, 10, 6 * EIy / L2);
    set(4, 4, 4 * EIy / L);
    set(10, 10, 4 * EIy / L);
    set(4, 10, 2 * EIy / L);
    return k;
}

Matrix12 BeamElement::GlobalStiffness() const {
    Matrix12 transform = Matrix12::Zero();
    transform.block<6, 6>(0, 0) = EndTransform(element_->offsetI);
    transform.block<6, 6>(6, 6) = EndTransform(element_->offsetJ);
    return transform.transpose() * CondensedStiffness() * transform;
}

// The work-equivalent end loads of a force or moment at distance a. With the cubic shape functions
// of a prismatic Euler-Bernoulli element they are the exact fixed-end reactions (with the sign of
// loads on the ends).
void BeamElement::AddPointLoad(Vector12& p, int32_t component, double a, double value) const {
    const double L = length_;
    const double xi = std::clamp(a / L, 0.0, 1.0);
    const double xi2 = xi * xi;
    const double xi3 = xi2 * xi;
    const double n1 = 1 - 3 * xi2 + 2 * xi3;
    const double n2 = L * (xi - 2 * xi2 + xi3);
    const double n3 = 3 * xi2 - 2 * xi3;
    const double n4 = L * (-xi2 + xi3);
    // Derivatives along x.
    const double d1 = (-6 * xi + 6 * xi2) / L;
    const double d2 = 1 - 4 * xi + 3 * xi2;
    const double d3 = (6 * xi - 6 * xi2) / L;
    const double d4 = -2 * xi + 3 * xi2;
    switch (component) {
        case 0:
            p(0) += (1 - xi) * value;
            p(6) += xi * value;
            break;
        case 1:
            p(1) += n1 * value;
            p(5) += n2 * value;
            p(7) += n3 * value;
            p(11) += n4 * value;
            break;
        case 2:
            p(2) += n1 * value;
            p(4) -= n2 * value;
            p(8) += n3 * value;
            p(10) -= n4 * value;
            break;
        case 3:
            p(3) += (1 - xi) * value;
            p(9) += xi * value;
            break;
        case 4:  // work M·θy = M·(-dw/dx)
            p(2) -= d1 * value;
            p(4) += d2 * value;
            p(8) -= d3 * value;
            p(10) += d4 * value;
            break;
        case 5:  // work M·θz = M·dv/dx
            p(1) += d1 * value;
            p(5) += d2 * value;
            p(7) += d3 * value;
            p(11) += d4 * value;
            break;
        default:
            break;
    }
}

Vector12 BeamElement::LocalFixedEndLoads(const ElementLoads& loads) const {
    Vector12 p = Vector12::Zero();
    for (const ElementLoads::Point& point : loads.points) AddPointLoad(p, point.component, point.a, point.value);
    for (const ElementLoads::Distributed& d : loads.distributed) {
        const double span = d.b - d.a;
        if (span <= 0) continue;
        for (size_t g = 0; g < kGaussPoints.size(); ++g) {
            const double s = d.a + kGaussPoints[g] * span;
            AddPointLoad(p, d.direction, s, LinearLoadAt(d, s) * kGaussWeights[g] * span);
        }
    }
    if (loads.deltaT != 0.0) {
        // A free element would lengthen by α ΔT L; held at its ends it pushes them apart.
        const double n = element_->material.E * element_->section.A * element_->material.alpha * loads.deltaT;
        p(0) -= n;
        p(6) += n;
    }
    return p;
}

// The released directions carry no force: their share of the loads goes to the kept ones.
Vector12 BeamElement::CondensedLoads(const ElementLoads& loads) const {
    // No loads: zeros, as the condensation of zero fixed-end loads gives them (each of its rows
    // holds a kept direction's +0), without making the condensation: the forces of a response to
    // nodal forces are read element by element under every case.
    if (loads.Empty()) return Vector12::Zero();
    const Vector12 p = LocalFixedEndLoads(loads);
    if (released_.empty()) return p;
    // The load condensation is the identity but in the released directions' columns, which
    // condensation_ keeps. Its product with p is summed without making the matrix (making it took
    // a third of the load vectors' time), as Eigen sums a matrix's lazy product: every row from
    // the first column's term to the last, one term at a time, each the column's entry times
    // p's. A kept direction's column is the identity's, read from a table: the numbers of the
    // product of the whole matrix, zeros and their signs included.
    static constexpr std::array<std::array<double, 12>, 12> kIdentity = [] {
        std::array<std::array<double, 12>, 12> identity{};
        for (size_t k = 0; k < 12; ++k) identity[k][k] = 1.0;
        return identity;
    }();
    const size_t keptSize = 12 - released_.size();
    const double* stored = condensation_.get() + (element_->truss ? 0 : keptSize * keptSize);
    std::array<const double*, 12> column{};
    for (size_t k = 0; k < 12; ++k) column[k] = kIdentity[k].data();
    for (size_t j = 0; j < released_.size(); ++j) column[static_cast<size_t>(released_[j])] = stored + 12 * j;
    Vector12 condensed = Eigen::Map<const Vector12>(column[0]) * p(0);
    for (size_t k = 1; k < 12; ++k) condensed = Eigen::Map<const Vector12>(column[k]) * p(static_cast<Eigen::Index>(k)) + condensed;
    return condensed;
}

Vector12 BeamElement::GlobalLoads(const ElementLoads& loads) const { return NodeForces(CondensedLoads(loads)); }

// The end transformation by parts (axes and offsets), as it is applied for every load case.
Vector12 BeamElement::LocalEndDisplacements(const Vector12& nodeDisplacements) const {
    Vector12 local;
    for (int end = 0; end < 2; ++end) {
        const Eigen::Vector3d offset = ToVector(end == 0 ? element_->offsetI : element_->offsetJ);
        const Eigen::Vector3d translation = nodeDisplacements.segment<3>(6 * end);
        const Eigen::Vector3d rotation = nodeDisplacements.segment<3>(6 * end + 3);
        local.segment<3>(6 * end) = axes_ * (translation + rotation.cross(offset));
        local.segment<3>(6 * end + 3) = axes_ * rotation;
    }
    return local;
}

Vector12 BeamElement::EndForces(const Vector12& nodeDisplacements, const ElementLoads& loads) const {
    return EndForces(CondensedStiffness(), nodeDisplacements, loads);
}

Vector12 BeamElement::EndForces(const Matrix12& k, const Vector12& nodeDisplacements, const ElementLoads& loads) const {
    return EndForces(k, nodeDisplacements, CondensedLoads(loads));
}

Vector12 BeamElement::EndForces(const Matrix12& k, const Vector12& nodeDisplacements, const Vector12& endLoads) const {
    Vector12 f = k.lazyProduct(LocalEndDisplacements(nodeDisplacements)) - endLoads;
    for (int b : released_) f(b) = 0.0;
    return f;
}

double BeamElement::Elongation(const Vector12& nodeDisplacements) const {
    const Vector12 local = LocalEndDisplacements(nodeDisplacements);
    return local(6) - local(0);
}

double BeamElement::MeanAxialForce(const Vector12& nodeDisplacements, const ElementLoads& loads) const {
    return AxialForce(Elongation(nodeDisplacements), loads);
}

double BeamElement::AxialForce(double elongation, const ElementLoads& loads) const {
    // EA/L, or zero when the condensation removed the axial direction.
    const double k = CondensedStiffness()(6, 6);
    if (k == 0.0) return 0.0;
    return k * (elongation - element_->material.alpha * loads.deltaT * length_);
}

Vector12 BeamElement::NodeForces(const Vector12& endForces) const {
    Vector12 global;
    for (int end = 0; end < 2; ++end) {
        const Eigen::Vector3d offset = ToVector(end == 0 ? element_->offsetI : element_->offsetJ);
        const Eigen::Vector3d force = axes_.transpose() * endForces.segment<3>(6 * end);
        global.segment<3>(6 * end) = force;
        global.segment<3>(6 * end + 3) = offset.cross(force) + axes_.transpose() * endForces.segment<3>(6 * end + 3);
    }
    return global;
}

Dof6 BeamElement::InternalForces(const Vector12& endForces, const ElementLoads& loads, double x) const {
    // A: the action of the part [0, x] on the rest, moments about the section's centroid.
    Eigen::Vector3d force = endForces.segment<3>(0);
    Eigen::Vector3d moment = endForces.segment<3>(3) + Eigen::Vector3d(-x, 0, 0).cross(force);
    const bool atEnd = x >= length_;
    for (const ElementLoads::Point& point : loads.points) {
        if (!(point.a < x || atEnd)) continue;
        if (point.component < 3) {
            Eigen::Vector3d f = Eigen::Vector3d::Zero();
            f(point.component) = point.value;
            force += f;
            moment += Eigen::Vector3d(point.a - x, 0, 0).cross(f);
        } else {
            moment(point.component - 3) += point.value;
        }
    }
    for (const ElementLoads::Distributed& d : loads.distributed) {
        const double c = std::min(d.b, x);
        if (c <= d.a) continue;
        // ∫q ds and ∫(s - x) q ds over [a, c] for the linear q.
        const double qc = LinearLoadAt(d, c);
        const double resultant = 0.5 * (d.qa + qc) * (c - d.a);
        const double firstMoment = (c - d.a) * (c - d.a) * (d.qa + 2 * qc) / 6.0 + resultant * (d.a - x);
        force(d.direction) += resultant;
        if (d.direction == 1) moment(2) += firstMoment;
        if (d.direction == 2) moment(1) -= firstMoment;
    }
    return {-force(0), force(1), force(2), -moment(0), moment(1), -moment(2)};
}

Vec3 BeamElement::DisplacementAt(const Vector12& nodeDisplacements, const Vector12& endForces,
                                 const ElementLoads& loads, double x) const {
    const Vector12 ends = LocalEndDisplacements(nodeDisplacements);
    const double L = length_;
    const double t = std::clamp(x / L, 0.0, 1.0);
    Vec3 u{ends(0) + t * (ends(6) - ends(0)), ends(1) + t * (ends(7) - ends(1)), ends(2) + t * (ends(8) - ends(2))};
    if (element_->truss) return u;

    // The curvature is the bending moment over EI (MY sagging bends w'' > 0, MZ likewise v''),
    // and the elongation N/EA + αΔT; they are integrated piece by piece between the load
    // positions, where the internal forces are polynomials, with the Gauss rule.
    std::vector<double> breaks{0.0, L, x};
    for (const ElementLoads::Point& p : loads.points) breaks.push_back(p.a);
    for (const ElementLoads::Distributed& d : loads.distributed) {
        breaks.push_back(d.a);
        breaks.push_back(d.b);
    }
    for (double& b : breaks) b = std::clamp(b, 0.0, L);
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

    const double EA = element_->material.E * element_->section.A;
    const double EIy = element_->material.E * element_->section.Iy;
    const double EIz = element_->material.E * element_->section.Iz;
    double stretch = 0.0;  // ∫0^x (N/EA + αΔT)
    double w = 0.0;        // relative to the chord, Green's function of w'' = κ
    double v = 0.0;
    for (size_t k = 0; k + 1 < breaks.size(); ++k) {
        const double s0 = breaks[k];
        const double s1 = breaks[k + 1];
        for (size_t g = 0; g < kGaussPoints.size(); ++g) {
            const double s = s0 + kGaussPoints[g] * (s1 - s0);
            const double weight = kGaussWeights[g] * (s1 - s0);
            const Dof6 f = InternalForces(endForces, loads, s);
            const double green = s <= x ? -s * (L - x) / L : -x * (L - s) / L;
            w += weight * green * f[4] / EIy;
            v += weight * green * f[5] / EIz;
            if (s <= x) stretch += weight * (f[0] / EA + element_->material.alpha * loads.deltaT);
        }
    }
    u[0] = ends(0) + stretch;
    u[1] += v;
    u[2] += w;
    return u;
}

std::vector<Eigen::Vector3d> BeamElement::StiffenedTranslations(int end) const {
    std::vector<Eigen::Vector3d> directions;
    const Flags6& release = end == 0 ? element_->releaseI : element_->releaseJ;
    if (!release[0]) directions.push_back(axes_.row(0).transpose());
    if (element_->truss) return directions;
    // A transverse direction is stiff unless the bending that resists it is released at both ends.
    if (!release[1] && !(element_->releaseI[5] && element_->releaseJ[5])) directions.push_back(axes_.row(1).transpose());
    if (!release[2] && !(element_->releaseI[4] && element_->releaseJ[4])) directions.push_back(axes_.row(2).transpose());
    return directions;
}

std::vector<Eigen::Vector3d> BeamElement::StiffenedRotations(int end) const {
    std::vector<Eigen::Vector3d> directions;
    if (element_->truss) return directions;
    const Flags6& release = end == 0 ? element_->releaseI : element_->releaseJ;
    if (!element_->releaseI[3] && !element_->releaseJ[3]) directions.push_back(axes_.row(0).transpose());
    if (!release[4]) directions.push_back(axes_.row(1).transpose());
    if (!release[5]) directions.push_back(axes_.row(2).transpose());
    return directions;
}

}  // namespace analysis
