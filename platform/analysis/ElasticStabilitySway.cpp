#include "platform/analysis/ElasticStability.h"

#include "platform/analysis/ElasticStabilityShapes.h"
#include "platform/analysis/SparseCholesky.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// The sway frames of a structure: each plane frame's sway shapes and its critical load factor in its
// own plane, and the roof members that decide whether the frame may be checked as a whole.

namespace analysis {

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
