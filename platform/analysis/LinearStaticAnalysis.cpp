#include "platform/analysis/LinearStaticAnalysis.h"

#include "platform/analysis/LargePages.h"
#include "platform/analysis/LinearStaticAnalysisInternal.h"
#include "platform/analysis/Parallel.h"
#include "platform/analysis/SparseCholesky.h"

#include <Eigen/Eigenvalues>
#include <Eigen/Sparse>
#include <array>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <malloc.h>

namespace analysis {

namespace {

using detail::IndexList;
using detail::Release;

constexpr const char* kDofNames[6] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};

bool Finite(const Vec3& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }
bool Finite(const Dof6& v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

// Pivots smaller than this, relative to the largest, mean a matrix that is singular but for
// rounding: a mechanism.
constexpr double kSingularCondition = 1e-14;

}  // namespace

AnalysisError::AnalysisError(Fault f, std::vector<int32_t> n, std::vector<int32_t> e, const std::string& what, int32_t c)
    : core::Error(what), fault(f), nodes(std::move(n)), elements(std::move(e)), loadCase(c) {}

LinearStaticAnalysis::LinearStaticAnalysis(const FrameModel& model, SettleMethod method)
    : LinearStaticAnalysis(model, nullptr, method, ActiveFactor::Release) {}

LinearStaticAnalysis::LinearStaticAnalysis(FrameModel& model, ElementLoadLists lists, SettleMethod method, ActiveFactor activeFactor)
    : LinearStaticAnalysis(model, lists == ElementLoadLists::Release ? &model : nullptr, method, activeFactor) {}

LinearStaticAnalysis::LinearStaticAnalysis(const FrameModel& model, FrameModel* releaseLoadsOf, SettleMethod method, ActiveFactor activeFactor)
    : model_(model), settleMethod_(method), releaseLoadsOf_(releaseLoadsOf), keepActiveFactor_(activeFactor == ActiveFactor::Keep) {
    Check();
    BuildElements();
    CheckLoads();
    FixDofs();
    CheckSupported();
    ListNodeElements();
    FindHeldDirections();
    NumberDofs();
    AssembleAndSolve();
    Recover();
}

LinearStaticAnalysis::~LinearStaticAnalysis() = default;

std::unique_ptr<SparseCholesky> LinearStaticAnalysis::TakeActiveFactor() const { return std::move(activeFactor_); }

void LinearStaticAnalysis::Check() const {
    const auto nodeCount = static_cast<int32_t>(model_.nodes.size());
    std::vector<int32_t> badNodes;
    for (int32_t n = 0; n < nodeCount; ++n) {
        bool ok = Finite(model_.nodes[static_cast<size_t>(n)].position);
        if (static_cast<size_t>(n) < model_.supports.size()) {
            const Dof6& spring = model_.supports[static_cast<size_t>(n)].spring;
            ok = ok && Finite(spring) && std::all_of(spring.begin(), spring.end(), [](double k) { return k >= 0; });
        }
        if (!ok) badNodes.push_back(n);
    }
    if (!badNodes.empty())
        throw AnalysisError(AnalysisError::Fault::NotFinite, badNodes, {},
                            "Nodes with a position or spring that is not a finite number: " + IndexList(badNodes));

    std::vector<int32_t> badElements;
    for (size_t e = 0; e < model_.elements.size(); ++e) {
        const Element& el = model_.elements[e];
        const bool nodesOk = el.nodeI >= 0 && el.nodeI < nodeCount && el.nodeJ >= 0 && el.nodeJ < nodeCount && el.nodeI != el.nodeJ;
        const Section& s = el.section;
        const Material& m = el.material;
        const bool finite = std::isfinite(el.gamma) && Finite(el.offsetI) && Finite(el.offsetJ) &&
                            std::isfinite(s.A) && std::isfinite(s.Iy) && std::isfinite(s.Iz) && std::isfinite(s.J) &&
                            std::isfinite(m.E) && std::isfinite(m.G) && std::isfinite(m.alpha);
        bool stiff = s.A > 0 && m.E > 0;
        if (!el.truss) stiff = stiff && s.Iy > 0 && s.Iz > 0 && s.J > 0 && m.G > 0;
        bool length = false;
        if (nodesOk && finite) {
            const Vec3& a = model_.nodes[static_cast<size_t>(el.nodeI)].position;
            const Vec3& b = model_.nodes[static_cast<size_t>(el.nodeJ)].position;
            const double dx = b[0] + el.offsetJ[0] - a[0] - el.offsetI[0];
            const double dy = b[1] + el.offsetJ[1] - a[1] - el.offsetI[1];
            const double dz = b[2] + el.offsetJ[2] - a[2] - el.offsetI[2];
            length = std::sqrt(dx * dx + dy * dy + dz * dz) > 0;
        }
        if (!(nodesOk && finite && stiff && length)) badElements.push_back(static_cast<int32_t>(e));
    }
    if (!badElements.empty())
        throw AnalysisError(AnalysisError::Fault::BadElement, {}, badElements,
                            "Elements without length, stiffness or finite data: " + IndexList(badElements));
}

void LinearStaticAnalysis::BuildElements() {
    ReserveOnLargePages(elements_, model_.elements.size());
    elements_.resize(model_.elements.size());
    ParallelFor(elements_.size(), [&](size_t e) { elements_[e] = BeamElement(model_, static_cast<int32_t>(e)); }, 256);
}

// The cases are checked in parallel; the faults are named in case order.
void LinearStaticAnalysis::CheckLoads() const {
    const size_t caseCount = model_.cases.size();
    std::vector<std::vector<int32_t>> badNodes(caseCount);
    std::vector<std::vector<int32_t>> badElements(caseCount);
    ParallelFor(caseCount, [&](size_t c) { CheckCaseLoads(c, badNodes[c], badElements[c]); }, 1);
    std::vector<int32_t> nodes;
    std::vector<int32_t> elements;
    for (size_t c = 0; c < caseCount; ++c) {
        nodes.insert(nodes.end(), badNodes[c].begin(), badNodes[c].end());
        elements.insert(elements.end(), badElements[c].begin(), badElements[c].end());
    }
    if (!elements.empty() || !nodes.empty())
        throw AnalysisError(AnalysisError::Fault::BadLoad, nodes, elements,
                            "Loads on nothing or not finite: nodes " + IndexList(nodes) + ", elements " + IndexList(elements));
}

bool LinearStaticAnalysis::ValidElementLoad(int32_t element, double value) const {
    return element >= 0 && static_cast<size_t>(element) < elements_.size() && std::isfinite(value);
}

void LinearStaticAnalysis::CheckCaseLoads(size_t c, std::vector<int32_t>& badNodes, std::vector<int32_t>& badElements) const {
    const LoadCase& loadCase = model_.cases[c];
    for (const NodalLoad& n : loadCase.nodal) {
        if (n.node < 0 || n.node >= static_cast<int32_t>(model_.nodes.size()) || !Finite(n.values)) badNodes.push_back(n.node);
    }
    for (const PointLoad& p : loadCase.point) {
        if (!ValidElementLoad(p.element, p.value + p.a)) badElements.push_back(p.element);
    }
    for (const DistributedLoad& d : loadCase.distributed) {
        if (!ValidElementLoad(d.element, d.a + d.b + d.qa + d.qb)) badElements.push_back(d.element);
    }
    for (const ThermalLoad& t : loadCase.thermal) {
        if (!ValidElementLoad(t.element, t.deltaT)) badElements.push_back(t.element);
    }
}

// The cases are gathered in parallel, each into its own lists; a model whose lists are given
// back gives each case's back as soon as it is gathered.
void LinearStaticAnalysis::GatherLoads() {
    loads_.assign(model_.cases.size(), CaseLoads{});
    ParallelFor(model_.cases.size(), [&](size_t c) {
        GatherCaseLoads(c, loads_[c]);
        if (!releaseLoadsOf_) return;
        LoadCase& given = releaseLoadsOf_->cases[c];
        Release(given.point);
        Release(given.distributed);
        Release(given.thermal);
    }, 1);
    releaseLoadsOf_ = nullptr;
}

void LinearStaticAnalysis::GatherCaseLoads(size_t c, CaseLoads& loads) const {
    const LoadCase& loadCase = model_.cases[c];
    auto valid = [this](int32_t e, double value) { return ValidElementLoad(e, value); };
    // Every load in the elements' local axes, in the order of the case's lists.
    auto forEachLocal = [&](auto&& addPoint, auto&& addDistributed) {
        for (const PointLoad& p : loadCase.point) {
            if (!valid(p.element, p.value + p.a) || p.component < 0 || p.component > 5) continue;
            const auto e = static_cast<size_t>(p.element);
            const double a = std::clamp(p.a, 0.0, elements_[e].Length());
            const int32_t base = p.component < 3 ? 0 : 3;
            if (p.axes == LoadAxes::Local) {
                addPoint(e, ElementLoads::Point{p.component, a, p.value});
                continue;
            }
            for (int32_t k = 0; k < 3; ++k) {
                const double share = elements_[e].Axes()(k, p.component - base) * p.value;
                if (share != 0.0) addPoint(e, ElementLoads::Point{base + k, a, share});
            }
        }
        for (const DistributedLoad& d : loadCase.distributed) {
            if (!valid(d.element, d.a + d.b + d.qa + d.qb) || d.direction < 0 || d.direction > 2) continue;
            const auto e = static_cast<size_t>(d.element);
            const double length = elements_[e].Length();
            const double a = std::clamp(std::min(d.a, d.b), 0.0, length);
            const double b = std::clamp(std::max(d.a, d.b), 0.0, length);
            const double qa = d.a <= d.b ? d.qa : d.qb;
            const double qb = d.a <= d.b ? d.qb : d.qa;
            auto add = [&](int32_t direction, double factor) {
                if (factor != 0.0) addDistributed(e, ElementLoads::Distributed{direction, a, b, qa * factor, qb * factor});
            };
            if (d.axes == LoadAxes::Local) {
                add(d.direction, 1.0);
                continue;
            }
            for (int32_t k = 0; k < 3; ++k) add(k, elements_[e].Axes()(k, d.direction));
        }
    };
    // Counted first, then written in place: one block of each kind for the whole case (a large
    // model has loads on every element in every case, and a list each would scatter them
    // through the heap).
    if (!loadCase.point.empty()) loads.pointStart.assign(elements_.size() + 1, 0);
    if (!loadCase.distributed.empty()) loads.distributedStart.assign(elements_.size() + 1, 0);
    forEachLocal([&](size_t e, const ElementLoads::Point&) { ++loads.pointStart[e + 1]; },
                 [&](size_t e, const ElementLoads::Distributed&) { ++loads.distributedStart[e + 1]; });
    std::partial_sum(loads.pointStart.begin(), loads.pointStart.end(), loads.pointStart.begin());
    std::partial_sum(loads.distributedStart.begin(), loads.distributedStart.end(), loads.distributedStart.begin());
    loads.points.resize(loads.pointStart.empty() ? 0 : loads.pointStart.back());
    loads.distributed.resize(loads.distributedStart.empty() ? 0 : loads.distributedStart.back());
    std::vector<uint32_t> nextPoint(loads.pointStart);
    std::vector<uint32_t> nextDistributed(loads.distributedStart);
    forEachLocal([&](size_t e, const ElementLoads::Point& p) { loads.points[nextPoint[e]++] = p; },
                 [&](size_t e, const ElementLoads::Distributed& d) { loads.distributed[nextDistributed[e]++] = d; });
    for (const ThermalLoad& t : loadCase.thermal) {
        if (!valid(t.element, t.deltaT)) continue;
        if (loads.deltaT.empty()) loads.deltaT.assign(elements_.size(), 0.0);
        loads.deltaT[static_cast<size_t>(t.element)] += t.deltaT;
    }
}

void LinearStaticAnalysis::FixDofs() {
    fixed_.assign(model_.nodes.size(), Flags6{});
    springs_.assign(model_.nodes.size(), Dof6{});
    for (size_t n = 0; n < model_.nodes.size(); ++n) {
        if (n < model_.supports.size()) {
            fixed_[n] = model_.supports[n].fixed;
            springs_[n] = model_.supports[n].spring;
        }
        if (model_.planeXZ) fixed_[n][1] = fixed_[n][3] = fixed_[n][5] = true;
    }
}

// Every connected part of the structure needs a support; a part without one would float.
void LinearStaticAnalysis::CheckSupported() const {
    std::vector<int32_t> parent(model_.nodes.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&parent](int32_t n) {
        while (parent[static_cast<size_t>(n)] != n) n = parent[static_cast<size_t>(n)] = parent[static_cast<size_t>(parent[static_cast<size_t>(n)])];
        return n;
    };
    for (const Element& e : model_.elements) parent[static_cast<size_t>(root(e.nodeI))] = root(e.nodeJ);
    std::vector<char> supported(model_.nodes.size(), 0);
    std::vector<char> connected(model_.nodes.size(), 0);
    for (const Element& e : model_.elements) connected[static_cast<size_t>(e.nodeI)] = connected[static_cast<size_t>(e.nodeJ)] = 1;
    for (size_t n = 0; n < model_.nodes.size(); ++n) {
        bool held = false;
        if (n < model_.supports.size()) {
            for (size_t k = 0; k < 6; ++k) held = held || model_.supports[n].fixed[k] || model_.supports[n].spring[k] > 0;
        }
        if (held) supported[static_cast<size_t>(root(static_cast<int32_t>(n)))] = 1;
    }
    std::vector<int32_t> floating;
    for (size_t n = 0; n < model_.nodes.size(); ++n) {
        if (connected[n] && !supported[static_cast<size_t>(root(static_cast<int32_t>(n)))]) floating.push_back(static_cast<int32_t>(n));
    }
    if (!floating.empty())
        throw AnalysisError(AnalysisError::Fault::Unsupported, floating, {},
                            "A part of the structure has no support: nodes " + IndexList(floating));
}

// The elements at each node, in element order: what the held directions and the assembly sum
// node by node.
void LinearStaticAnalysis::ListNodeElements() {
    const std::vector<Element>& elements = model_.elements;
    nodeElements_.first.assign(model_.nodes.size() + 1, 0);
    for (const Element& e : elements) {
        ++nodeElements_.first[static_cast<size_t>(e.nodeI) + 1];
        ++nodeElements_.first[static_cast<size_t>(e.nodeJ) + 1];
    }
    std::partial_sum(nodeElements_.first.begin(), nodeElements_.first.end(), nodeElements_.first.begin());
    nodeElements_.elements.resize(static_cast<size_t>(nodeElements_.first.back()));
    std::vector<int32_t> next(nodeElements_.first.begin(), nodeElements_.first.end() - 1);
    for (size_t e = 0; e < elements.size(); ++e) {
        for (const int32_t node : {elements[e].nodeI, elements[e].nodeJ})
            nodeElements_.elements[static_cast<size_t>(next[static_cast<size_t>(node)]++)] = static_cast<int32_t>(e);
    }
}

// The directions of each node that none of its elements stiffens, found from the elements
// themselves (their axes and releases), never from the size of a pivot.
void LinearStaticAnalysis::FindHeldDirections() {
    const size_t nodeCount = model_.nodes.size();
    std::vector<Eigen::Matrix3d> translations(nodeCount, Eigen::Matrix3d::Zero());
    std::vector<Eigen::Matrix3d> rotations(nodeCount, Eigen::Matrix3d::Zero());
    ParallelFor(nodeCount, [&](size_t node) {
        // Each node sums its own elements' directions, in element order: the sums a loop over
        // the elements would give.
        for (int32_t i = nodeElements_.first[node]; i < nodeElements_.first[node + 1]; ++i) {
            const auto e = static_cast<size_t>(nodeElements_.elements[static_cast<size_t>(i)]);
            const BeamElement& element = elements_[e];
            const int end = static_cast<size_t>(model_.elements[e].nodeI) == node ? 0 : 1;
            for (const Eigen::Vector3d& d : element.StiffenedTranslations(end)) translations[node] += d * d.transpose();
            for (const Eigen::Vector3d& d : element.StiffenedRotations(end)) rotations[node] += d * d.transpose();
        }
    }, 256);
    // The directions are looked for among those that the node's support leaves free: a direction
    // that the elements leave free but that shares an axis with a fixed one (a translation across
    // the roof that a vertical support and a purlin's weak axis hold together) is held by the two.
    constexpr size_t kBlock = 256;
    std::vector<std::vector<HeldDirection>> blocks((nodeCount + kBlock - 1) / kBlock);
    ParallelBlocks(nodeCount, kBlock, [&](size_t b, size_t firstNode, size_t lastNode) {
        for (size_t n = firstNode; n < lastNode; ++n) {
            for (int part = 0; part < 2; ++part) {
                Eigen::Matrix3d m = part == 0 ? translations[n] : rotations[n];
                const double scale = std::max(1.0, m.trace());
                std::array<bool, 3> held{};
                for (int axis = 0; axis < 3; ++axis) {
                    const size_t dof = static_cast<size_t>(3 * part + axis);
                    held[static_cast<size_t>(axis)] = fixed_[n][dof] || springs_[n][dof] > 0;
                    if (!held[static_cast<size_t>(axis)]) continue;
                    m.row(axis).setZero();
                    m.col(axis).setZero();
                    m(axis, axis) = scale;
                }
                const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eigen(m);
                for (int k = 0; k < 3; ++k) {
                    if (eigen.eigenvalues()(k) > 1e-9 * scale) continue;
                    Eigen::Vector3d v = eigen.eigenvectors().col(k);
                    for (int axis = 0; axis < 3; ++axis) {
                        if (held[static_cast<size_t>(axis)]) v(axis) = 0.0;
                    }
                    if (v.norm() < 1e-6) continue;
                    v.normalize();
                    blocks[b].push_back({static_cast<int32_t>(n), part == 1, {v.x(), v.y(), v.z()}});
                }
            }
        }
    });
    held_.clear();
    for (const std::vector<HeldDirection>& block : blocks) held_.insert(held_.end(), block.begin(), block.end());
    // A nodal load along a held direction would have nothing to hold it; one across it (a moment
    // about a purlin's weak axis at a node where its strong axis is hinged) is held by the
    // elements, though its global components share axes with the held direction. What a load
    // puts along the direction is measured in each case on its own, as the sum of the case's
    // loads on the node; a part below 1e-9 of that load is the rounding of a load meant across it.
    std::vector<int32_t> firstHeld(nodeCount + 1, 0);
    for (const HeldDirection& h : held_) ++firstHeld[static_cast<size_t>(h.node) + 1];
    std::partial_sum(firstHeld.begin(), firstHeld.end(), firstHeld.begin());
    std::vector<int32_t> unheld;
    std::unordered_map<int32_t, Dof6> onHeldNodes;
    for (const LoadCase& c : model_.cases) {
        onHeldNodes.clear();
        for (const NodalLoad& n : c.nodal) {
            const auto node = static_cast<size_t>(n.node);
            if (firstHeld[node] == firstHeld[node + 1]) continue;
            Dof6& sum = onHeldNodes.try_emplace(n.node, Dof6{}).first->second;
            for (size_t k = 0; k < 6; ++k) sum[k] += n.values[k];
        }
        for (const auto& [node, sum] : onHeldNodes) {
            for (int32_t i = firstHeld[static_cast<size_t>(node)]; i < firstHeld[static_cast<size_t>(node) + 1]; ++i) {
                const HeldDirection& h = held_[static_cast<size_t>(i)];
                const size_t first = h.rotation ? 3 : 0;
                double along = 0.0;
                double size = 0.0;
                for (size_t axis = 0; axis < 3; ++axis) {
                    along += h.direction[axis] * sum[first + axis];
                    size += sum[first + axis] * sum[first + axis];
                }
                if (std::abs(along) > 1e-9 * std::sqrt(size)) unheld.push_back(node);
            }
        }
    }
    if (!unheld.empty()) {
        std::sort(unheld.begin(), unheld.end());
        unheld.erase(std::unique(unheld.begin(), unheld.end()), unheld.end());
        throw AnalysisError(AnalysisError::Fault::UnheldLoad, unheld, {},
                            "Nodal loads act where no element holds the node: nodes " + IndexList(unheld));
    }
}

void LinearStaticAnalysis::AssembleAndSolve() {
    const size_t caseCount = model_.cases.size();
    const bool settle = std::any_of(model_.elements.begin(), model_.elements.end(), [](const Element& e) { return e.tensionOnly; });
    // The loads in the elements' axes, their vectors and the solution are made once the factor
    // has been made: not held beside the factorisation, the largest memory of the analysis.
    // Beside a large factor the load vectors come first instead, from the model's lists (each
    // case in the elements' axes for the time of its vector), and the elements are let go and
    // made again once the cases are solved: the factorisation and the solution then hold the
    // factor, the load vectors and the model's loads alone.
    Eigen::MatrixXd rhs;
    Eigen::MatrixXd solution;
    if (freeDofs_ > 0) {
        std::unique_ptr<SparseCholesky> factor;
        bool lean = false;
        {
            const Eigen::SparseMatrix<double> k = Stiffness({});
            factor = std::make_unique<SparseCholesky>(k, SparseCholesky::Step::Analyse);
            lean = factor->FactorEntries() >= largeFactorEntries;
            if (lean) {
                rhs = LoadVectors();
                Release(elements_);
                // What the numbering and the assembly gave back stays in the heap, touched:
                // returned to the system, it is not held beside the factor.
                malloc_trim(0);
            }
            factor->Refactor(k);
        }
        auto mechanismAt = [this](int32_t column) {
            for (size_t n = 0; n < dofIndex_.size(); ++n) {
                for (size_t d = 0; d < 6; ++d) {
                    if (dofIndex_[n][d] == column)
                        throw AnalysisError(AnalysisError::Fault::Mechanism, {static_cast<int32_t>(n)}, {},
                                            std::string("The structure is a mechanism: nothing holds node ") +
                                                std::to_string(n) + " in " + kDofNames[d]);
                }
            }
            throw AnalysisError(AnalysisError::Fault::Mechanism, {}, {}, "The structure is a mechanism");
        };
        if (!factor->Succeeded()) mechanismAt(factor->FailedColumn());
        if (factor->ReciprocalCondition() < kSingularCondition) mechanismAt(factor->WeakestColumn());
        if (!lean) {
            GatherLoads();
            // The end loads are made for the load vectors and taken off by the recovery: kept
            // between the two (the size of the end forces, in their place) instead of made twice.
            rhs = LoadVectors(&endForces_);
            endForcesHoldLoads_ = true;
        }
        if (caseCount > 0 && settle) solution = factor->Solve(rhs);
        // Only the settling of tension-only elements reads the loads again: otherwise they are
        // solved where they lie, beside the factor one matrix fewer.
        if (caseCount > 0 && !settle) {
            factor->SolveInPlace(rhs);
            solution.swap(rhs);
        }
        statistics_ = {factor->FactorEntries(), factor->FactorFlops(), factor->FactorSeconds(), factor->Factorisations(), factor->FactorCpuSeconds()};
        // A large factor is not held beside what comes after it.
        keepActiveFactor_ = keepActiveFactor_ && !lean;
        // Only tension-only elements need the factor again; otherwise it goes at once, unless kept.
        if (settle) factor_ = std::move(factor);
        if (keepActiveFactor_ && factor) activeFactor_ = std::move(factor);
        factor.reset();
        if (lean) {
            BuildElements();
            GatherLoads();
        }
    }
    if (freeDofs_ == 0) GatherLoads();
    if (solution.size() == 0) solution = Eigen::MatrixXd::Zero(freeDofs_, static_cast<Eigen::Index>(caseCount));
    std::vector<int32_t> all(caseCount);
    std::iota(all.begin(), all.end(), 0);
    StoreDisplacements(solution, all);
    SettleTensionOnly(rhs, solution);
    // The factors made: the settling's, and the first when it was kept beside them.
    if (factor_ || activeFactor_) {
        statistics_.factorSeconds = 0.0;
        statistics_.factorisations = 0;
        statistics_.factorCpuSeconds = 0.0;
        for (const SparseCholesky* f : {factor_.get(), activeFactor_.get()}) {
            if (!f) continue;
            statistics_.factorSeconds += f->FactorSeconds();
            statistics_.factorisations += f->Factorisations();
            statistics_.factorCpuSeconds += f->FactorCpuSeconds();
        }
    }
    // No final set was factorised: the settling's factor is still the first.
    if (keepActiveFactor_ && !activeFactor_) activeFactor_ = std::move(factor_);
    factor_.reset();
    Release(elementEntries_);
    slackAssembly_ = {};
}

// Column k of the solution holds the displacements of case cases[k].
void LinearStaticAnalysis::StoreDisplacements(const Eigen::MatrixXd& solution, const std::vector<int32_t>& cases) {
    const size_t nodeCount = model_.nodes.size();
    ReserveOnLargePages(displacements_, model_.cases.size() * nodeCount * 6);
    displacements_.resize(model_.cases.size() * nodeCount * 6, 0.0);
    // The rows of a node's unknowns lie scattered through the solution: the nodes are shared
    // between threads.
    ParallelFor(nodeCount, [&](size_t n) {
        for (size_t k = 0; k < cases.size(); ++k) {
            const auto c = static_cast<size_t>(cases[k]);
            for (size_t d = 0; d < 6; ++d) {
                const int32_t row = dofIndex_[n][d];
                displacements_[(c * nodeCount + n) * 6 + d] = row >= 0 ? solution(row, static_cast<Eigen::Index>(k)) : 0.0;
            }
        }
    }, 1024);
}

}  // namespace analysis
