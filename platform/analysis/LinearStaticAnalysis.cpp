#include "platform/analysis/LinearStaticAnalysis.h"

#include "platform/analysis/LargePages.h"
#include "platform/analysis/Parallel.h"
#include "platform/analysis/SlackFlexibility.h"
#include "platform/analysis/SparseCholesky.h"

#include <Eigen/Eigenvalues>
#include <Eigen/Sparse>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <numeric>

namespace analysis {

namespace {

constexpr const char* kDofNames[6] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};

bool Finite(const Vec3& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }
bool Finite(const Dof6& v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

std::string IndexList(const std::vector<int32_t>& indices) {
    std::string text;
    for (int32_t i : indices) text += (text.empty() ? "" : " ") + std::to_string(i);
    return text;
}

// Pivots smaller than this, relative to the largest, mean a matrix that is singular but for
// rounding: a mechanism.
constexpr double kSingularCondition = 1e-14;

// Tension-only elements (docs/analysis.md). A slack element keeps this share of its stiffness:
// two crossed diagonals that the columns both shorten under gravity go slack together, and the
// sway they held, which no load of the case drives, must not leave the equations singular.
constexpr double kSlackStiffness = 1e-6;
// An element goes slack when its axial force is below minus this share of the case's largest
// axial force, and comes back when it is above it: rounding does not make it come and go.
constexpr double kSlackTolerance = 1e-9;
// Iterative refinement of a solution with slack elements (SolveWithSlack, RefinementRule): a case
// is a mechanism once its slack elements are out when the first step lengthens them by more than
// half their lengthening in the solution; the steps stop below 10⁻¹² of it, or when a step below
// 10⁻⁹ of it shrank by less than half on the step before (rounding in a sway that only the
// slack elements' residual stiffness holds), or after 60 steps.
constexpr RefinementRule kRefinement{0.5, 1e-12, 0.5, 1e-9, 60};
// The rounds solved with the first factor's flexibility leave to factorisations a case whose
// approximate axial force in a tension-only element lies within this share of the tolerance
// from it (the rounding of the two methods differs by far less).
constexpr double kUndecidedShare = 0.05;
// The most columns of tension-only elements that the flexibility holds: two dense matrices of
// 32 MiB each.
constexpr double kFlexibilityColumns = 2048;

// The pairs (r, c), c ≤ r, of an element's twelve directions: the distinct entries of its
// symmetric stiffness, the diagonal entry of r at r·(r + 1)/2 + r.
constexpr std::array<std::array<int8_t, 2>, 78> kElementPairs = [] {
    std::array<std::array<int8_t, 2>, 78> pairs{};
    size_t k = 0;
    for (int8_t r = 0; r < 12; ++r)
        for (int8_t c = 0; c <= r; ++c) pairs[k++] = {r, c};
    return pairs;
}();

// Gives back the memory of a container (assigning {} would keep it).
template <class Container>
void Release(Container& c) {
    Container().swap(c);
}

AnalysisError SlackMechanism(int32_t loadCase, const std::vector<int32_t>& slack) {
    return AnalysisError(AnalysisError::Fault::Mechanism, {}, slack,
                         "Load case " + std::to_string(loadCase) + " is a mechanism once its compressed tension-only elements " +
                             IndexList(slack) + " are left out",
                         loadCase);
}

}  // namespace

AnalysisError::AnalysisError(Fault f, std::vector<int32_t> n, std::vector<int32_t> e, const std::string& what, int32_t c)
    : core::Error(what), fault(f), nodes(std::move(n)), elements(std::move(e)), loadCase(c) {}

LinearStaticAnalysis::LinearStaticAnalysis(const FrameModel& model, SettleMethod method) : LinearStaticAnalysis(model, nullptr, method) {}

LinearStaticAnalysis::LinearStaticAnalysis(FrameModel& model, ElementLoadLists lists, SettleMethod method)
    : LinearStaticAnalysis(model, lists == ElementLoadLists::Release ? &model : nullptr, method) {}

LinearStaticAnalysis::LinearStaticAnalysis(const FrameModel& model, FrameModel* releaseLoadsOf, SettleMethod method)
    : model_(model), settleMethod_(method), releaseLoadsOf_(releaseLoadsOf) {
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
        GatherCaseLoads(c);
        if (!releaseLoadsOf_) return;
        LoadCase& given = releaseLoadsOf_->cases[c];
        Release(given.point);
        Release(given.distributed);
        Release(given.thermal);
    }, 1);
    releaseLoadsOf_ = nullptr;
}

void LinearStaticAnalysis::GatherCaseLoads(size_t c) {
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
    CaseLoads& loads = loads_[c];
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
    // A nodal load along a held direction would have nothing to hold it.
    std::vector<Dof6> nodalLoadSize(nodeCount, Dof6{});
    for (const LoadCase& c : model_.cases) {
        for (const NodalLoad& n : c.nodal) {
            for (size_t k = 0; k < 6; ++k) nodalLoadSize[static_cast<size_t>(n.node)][k] += std::abs(n.values[k]);
        }
    }
    // The nodes' directions are found in parallel, a block of nodes at a time, then listed in
    // the order of the nodes.
    constexpr size_t kBlock = 256;
    struct BlockHeld {
        std::vector<HeldDirection> held;
        std::vector<int32_t> unheld;
    };
    std::vector<BlockHeld> blocks((nodeCount + kBlock - 1) / kBlock);
    ParallelBlocks(nodeCount, kBlock, [&](size_t b, size_t firstNode, size_t lastNode) {
        for (size_t n = firstNode; n < lastNode; ++n) {
            for (int part = 0; part < 2; ++part) {
                const Eigen::Matrix3d& m = part == 0 ? translations[n] : rotations[n];
                const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eigen(m);
                const double scale = std::max(1.0, m.trace());
                for (int k = 0; k < 3; ++k) {
                    if (eigen.eigenvalues()(k) > 1e-9 * scale) continue;
                    Eigen::Vector3d v = eigen.eigenvectors().col(k);
                    // Fixed and elastic directions of the support already hold their part.
                    for (int axis = 0; axis < 3; ++axis) {
                        const size_t dof = static_cast<size_t>(3 * part + axis);
                        if (fixed_[n][dof] || springs_[n][dof] > 0) v(axis) = 0.0;
                    }
                    if (v.norm() < 1e-6) continue;
                    double load = 0.0;
                    for (int axis = 0; axis < 3; ++axis) load += std::abs(v(axis)) * nodalLoadSize[n][static_cast<size_t>(3 * part + axis)];
                    if (load > 0.0) blocks[b].unheld.push_back(static_cast<int32_t>(n));
                    blocks[b].held.push_back({static_cast<int32_t>(n), part == 1, {v.x(), v.y(), v.z()}});
                }
            }
        }
    });
    std::vector<int32_t> unheld;
    for (const BlockHeld& block : blocks) {
        held_.insert(held_.end(), block.held.begin(), block.held.end());
        unheld.insert(unheld.end(), block.unheld.begin(), block.unheld.end());
    }
    if (!unheld.empty()) {
        unheld.erase(std::unique(unheld.begin(), unheld.end()), unheld.end());
        throw AnalysisError(AnalysisError::Fault::UnheldLoad, unheld, {},
                            "Nodal loads act where no element holds the node: nodes " + IndexList(unheld));
    }
}

// The entries of the stiffness's columns, node by node: the columns of a node's free directions
// are its own (wherever the numbering put them), and the elements that reach it give them.
class LinearStaticAnalysis::StiffnessColumns {
public:
    StiffnessColumns(const LinearStaticAnalysis& analysis, const std::vector<char>& slack)
        : a_(analysis), slack_(slack), nodeCount_(analysis.model_.nodes.size()), firstHeld_(nodeCount_ + 1, 0) {
        // The held directions of each node, in their order (they are found node by node).
        for (const HeldDirection& h : a_.held_) ++firstHeld_[static_cast<size_t>(h.node) + 1];
        std::partial_sum(firstHeld_.begin(), firstHeld_.end(), firstHeld_.begin());
    }

    // The places of the entries: the rows of each column, ascending, every value zero. Each
    // node lists its entries, sorts them and drops the repeated ones once, into one array made
    // on the calling thread (blocks made on worker threads would stay in those threads' heaps);
    // its columns are its own, so it counts and writes them alone.
    Eigen::SparseMatrix<double> Pattern() const {
        const auto size = static_cast<size_t>(a_.freeDofs_);
        std::vector<size_t> firstKey(nodeCount_ + 1, 0);
        ForEachNodeInParallel([&](size_t node) {
            size_t count = 0;
            ForEachEntry(node, [&](int32_t, int32_t, double) { ++count; });
            firstKey[node + 1] = count;
        });
        std::partial_sum(firstKey.begin(), firstKey.end(), firstKey.begin());
        // The keys (column, row), each node's from firstKey[node], keyEnd[node] once sorted.
        const std::unique_ptr<uint64_t[]> keys(new uint64_t[firstKey.back()]);
        AdviseLargePages(keys.get(), sizeof(uint64_t) * firstKey.back());
        std::vector<size_t> keyEnd(nodeCount_);
        Eigen::SparseMatrix<double> k(a_.freeDofs_, a_.freeDofs_);
        int32_t* outer = k.outerIndexPtr();
        std::fill_n(outer, size + 1, 0);
        ForEachNodeInParallel([&](size_t node) {
            uint64_t* const begin = keys.get() + firstKey[node];
            uint64_t* end = begin;
            ForEachEntry(node, [&](int32_t row, int32_t col, double) { *end++ = static_cast<uint64_t>(col) << 32 | static_cast<uint32_t>(row); });
            std::sort(begin, end);
            end = std::unique(begin, end);
            keyEnd[node] = static_cast<size_t>(end - keys.get());
            for (const uint64_t* key = begin; key != end; ++key) ++outer[(*key >> 32) + 1];
        });
        std::partial_sum(outer, outer + size + 1, outer);
        k.resizeNonZeros(outer[size]);
        int32_t* inner = k.innerIndexPtr();
        double* values = k.valuePtr();
        AdviseLargePages(inner, sizeof(int32_t) * static_cast<size_t>(outer[size]));
        AdviseLargePages(values, sizeof(double) * static_cast<size_t>(outer[size]));
        ForEachNodeInParallel([&](size_t node) {
            int64_t column = -1;
            int32_t place = 0;
            for (size_t n = firstKey[node]; n < keyEnd[node]; ++n) {
                const uint64_t key = keys[n];
                const auto col = static_cast<int64_t>(key >> 32);
                place = col == column ? place + 1 : outer[col];
                column = col;
                inner[place] = static_cast<int32_t>(key & 0xffffffffu);
                values[place] = 0.0;
            }
        });
        return k;
    }

    // Adds every entry to the matrix of the pattern.
    void AddValues(Eigen::SparseMatrix<double>& k) const {
        const int32_t* outer = k.outerIndexPtr();
        const int32_t* inner = k.innerIndexPtr();
        double* values = k.valuePtr();
        ForEachNodeInParallel([&](size_t node) {
            ForEachEntry(node, [&](int32_t row, int32_t col, double value) {
                values[std::lower_bound(inner + outer[col], inner + outer[col + 1], row) - inner] += value;
            });
        });
    }

    // The places among k's values of every entry of the nodes that tension-only elements reach,
    // in the order ForEachEntry gives them (the same in every set: a slack element's entries are
    // scaled, never made zero).
    void FindSlackPlaces(const Eigen::SparseMatrix<double>& k, SlackAssembly& slack) const {
        std::vector<char> reached(nodeCount_, 0);
        for (const Element& e : a_.model_.elements) {
            if (e.tensionOnly) reached[static_cast<size_t>(e.nodeI)] = reached[static_cast<size_t>(e.nodeJ)] = 1;
        }
        slack.nodes.clear();
        for (size_t node = 0; node < nodeCount_; ++node) {
            if (reached[node]) slack.nodes.push_back(static_cast<int32_t>(node));
        }
        slack.firstPlace.assign(slack.nodes.size() + 1, 0);
        ForEachListedNodeInParallel(slack.nodes, [&](size_t i, size_t node) {
            size_t count = 0;
            ForEachEntry(node, [&](int32_t, int32_t, double) { ++count; });
            slack.firstPlace[i + 1] = count;
        });
        std::partial_sum(slack.firstPlace.begin(), slack.firstPlace.end(), slack.firstPlace.begin());
        slack.places.resize(slack.firstPlace.back());
        const int32_t* outer = k.outerIndexPtr();
        const int32_t* inner = k.innerIndexPtr();
        ForEachListedNodeInParallel(slack.nodes, [&](size_t i, size_t node) {
            int32_t* place = &slack.places[slack.firstPlace[i]];
            ForEachEntry(node, [&](int32_t row, int32_t col, double) {
                *place++ = static_cast<int32_t>(std::lower_bound(inner + outer[col], inner + outer[col + 1], row) - inner);
            });
        });
    }

    // Sums again, in k (the stiffness with every element active), the columns of the nodes that
    // tension-only elements reach: from zero, in the order of AddValues, so every sum is the one
    // AddValues would give. The other columns have no entry of a tension-only element.
    void AddSlackValues(Eigen::SparseMatrix<double>& k, const SlackAssembly& slack) const {
        const int32_t* outer = k.outerIndexPtr();
        double* values = k.valuePtr();
        ForEachListedNodeInParallel(slack.nodes, [&](size_t i, size_t node) {
            for (const int32_t col : a_.dofIndex_[node]) {
                if (col >= 0) std::fill(values + outer[col], values + outer[col + 1], 0.0);
            }
            const int32_t* place = &slack.places[slack.firstPlace[i]];
            ForEachEntry(node, [&](int32_t, int32_t, double value) { values[*place++] += value; });
        });
    }

private:
    // body(i, nodes[i]) for every listed node, blocks of them on the process's cores.
    template <class Body>
    void ForEachListedNodeInParallel(const std::vector<int32_t>& nodes, const Body& body) const {
        ParallelBlocks(nodes.size(), 256, [&](size_t, size_t first, size_t last) {
            for (size_t i = first; i < last; ++i) body(i, static_cast<size_t>(nodes[i]));
        });
    }

    // body(node) for every node, blocks of nodes on the process's cores.
    template <class Body>
    void ForEachNodeInParallel(const Body& body) const {
        ParallelBlocks(nodeCount_, 256, [&](size_t, size_t firstNode, size_t lastNode) {
            for (size_t node = firstNode; node < lastNode; ++node) body(node);
        });
    }

    // add(row, column, value) for every entry in the columns of a node, in the order of
    // summation: its elements in element order, then its support's springs, then its held
    // directions' springs.
    template <class Add>
    void ForEachEntry(size_t node, const Add& add) const {
        const std::array<int32_t, 6>& own = a_.dofIndex_[node];
        if (std::all_of(own.begin(), own.end(), [](int32_t dof) { return dof < 0; })) return;
        const NodeElements& at = a_.nodeElements_;
        for (int32_t i = at.first[node]; i < at.first[node + 1]; ++i) {
            const auto e = static_cast<size_t>(at.elements[static_cast<size_t>(i)]);
            const std::array<int32_t, 12> dofs = a_.ElementDofs(e);
            // The node's own directions are the element's first six at its first node.
            const bool atFirstNode = static_cast<size_t>(a_.model_.elements[e].nodeI) == node;
            const double* k = &a_.elementEntries_[e * kElementPairs.size()];
            const double share = !slack_.empty() && slack_[e] ? kSlackStiffness : 1.0;
            for (const auto& [r, c] : kElementPairs) {
                const double value = share == 1.0 ? *k++ : *k++ * share;
                const auto colEnd = static_cast<size_t>(dofs[static_cast<size_t>(r)] <= dofs[static_cast<size_t>(c)] ? r : c);
                const int32_t col = dofs[colEnd];
                if (col >= 0 && (colEnd < 6) == atFirstNode && value != 0.0) add(std::max(dofs[r], dofs[c]), col, value);
            }
        }
        const Dof6& springs = a_.springs_[node];
        for (size_t d = 0; d < 6; ++d) {
            if (own[d] >= 0 && springs[d] > 0) add(own[d], own[d], springs[d]);
        }
        for (int32_t i = firstHeld_[node]; i < firstHeld_[node + 1]; ++i) {
            const HeldDirection& h = a_.held_[static_cast<size_t>(i)];
            // Each pair of axes once, the product in the order of the axes (r ≥ c) whichever of
            // the two directions is numbered first.
            for (size_t r = 0; r < 3; ++r) {
                const int32_t first = own[(h.rotation ? 3 : 0) + r];
                for (size_t c = 0; c <= r; ++c) {
                    const int32_t second = own[(h.rotation ? 3 : 0) + c];
                    if (first < 0 || second < 0) continue;
                    add(std::max(first, second), std::min(first, second), a_.heldSprings_[static_cast<size_t>(i)] * h.direction[r] * h.direction[c]);
                }
            }
        }
    }

    const LinearStaticAnalysis& a_;
    const std::vector<char>& slack_;
    const size_t nodeCount_;
    std::vector<int32_t> firstHeld_;
};

// The free degrees of freedom are numbered node by node in a fill-reducing order of the nodes, so
// that the factor fills in as little as it can, then in the post-order of that numbering's
// elimination tree (FactorOrder): the same fill, and the factorisation takes the matrix as it is
// assembled. The post-order may interleave the unknowns of nodes.
void LinearStaticAnalysis::NumberDofs() {
    const auto nodeCount = static_cast<int32_t>(model_.nodes.size());
    dofIndex_.assign(model_.nodes.size(), std::array<int32_t, 6>{});
    freeDofs_ = 0;
    for (int32_t node : FillReducingOrder(nodeCount, NodeGraph(model_))) {
        const auto n = static_cast<size_t>(node);
        for (size_t k = 0; k < 6; ++k) dofIndex_[n][k] = fixed_[n][k] ? -1 : freeDofs_++;
    }
    if (freeDofs_ == 0) return;
    // The pattern depends on the entries that are exactly zero, so the elements' entries come first.
    ComputeElementEntries();
    const Eigen::SparseMatrix<double> pattern = StiffnessColumns(*this, {}).Pattern();
    factorOrder_ = FactorOrder(pattern);
    std::vector<int32_t> renumbered(factorOrder_.size());
    for (size_t k = 0; k < factorOrder_.size(); ++k) renumbered[static_cast<size_t>(factorOrder_[k])] = static_cast<int32_t>(k);
    for (std::array<int32_t, 6>& dofs : dofIndex_) {
        for (int32_t& dof : dofs) dof = dof < 0 ? dof : renumbered[static_cast<size_t>(dof)];
    }
}

// Every element's entries of the pairs kElementPairs, each the one on the matrix's lower side,
// and the springs of the held directions from them.
void LinearStaticAnalysis::ComputeElementEntries() {
    ReserveOnLargePages(elementEntries_, elements_.size() * kElementPairs.size());
    elementEntries_.resize(elements_.size() * kElementPairs.size());
    ParallelFor(elements_.size(), [&](size_t e) {
        const Matrix12 k = elements_[e].GlobalStiffness();
        std::array<int32_t, 12> dofs = ElementDofs(e);
        // An element's matrix is symmetric only up to rounding. The side taken is the lower one
        // in the numbering node by node, whatever the post-order made of it: it decided when
        // the numbering was node by node, and the results keep their last bits.
        if (!factorOrder_.empty()) {
            for (int32_t& dof : dofs) dof = dof < 0 ? dof : factorOrder_[static_cast<size_t>(dof)];
        }
        double* out = &elementEntries_[e * kElementPairs.size()];
        for (const auto& [r, c] : kElementPairs) *out++ = dofs[r] >= dofs[c] ? k(r, c) : k(c, r);
    }, 256);
    if (heldSprings_.size() != held_.size()) HeldSprings(elementEntries_);
}

// The stiffness of the free directions (lower triangle): every element's, a slack one's times
// kSlackStiffness, the springs of the supports and of the held directions. The places of the
// entries do not depend on which elements are slack, so one symbolic factorisation serves all.
//
// The elements' entries are computed in parallel; the matrix is then put together node by node
// in parallel, the columns of a node from the elements that reach it (StiffnessColumns), each
// entry summed in the order of the elements, then the springs: every sum is the one a list of
// (row, column, value) entries in that order would give, whatever the threads did. A model with
// tension-only elements keeps the entries and the matrix with every element active for the
// matrices with slack elements, which differ from it only in the columns of the nodes that
// tension-only elements reach (SlackAssembly).
Eigen::SparseMatrix<double> LinearStaticAnalysis::Stiffness(const std::vector<char>& slack) {
    if (elementEntries_.empty()) ComputeElementEntries();
    const StiffnessColumns columns(*this, slack);
    if (slackAssembly_.active.nonZeros() > 0) {
        Eigen::SparseMatrix<double> k = slackAssembly_.active;
        if (!slack.empty()) columns.AddSlackValues(k, slackAssembly_);
        return k;
    }
    Eigen::SparseMatrix<double> k = columns.Pattern();
    columns.AddValues(k);
    const bool again = std::any_of(model_.elements.begin(), model_.elements.end(), [](const Element& e) { return e.tensionOnly; });
    if (again && slack.empty()) {
        slackAssembly_.active = k;
        columns.FindSlackPlaces(k, slackAssembly_);
    }
    if (!again) Release(elementEntries_);
    return k;
}

// The springs of the held directions: as stiff as the node's stiffest direction of the same
// kind (translation or rotation), else of the other kind, else 1.
void LinearStaticAnalysis::HeldSprings(const std::vector<double>& values) {
    std::vector<std::array<double, 2>> nodeScale(model_.nodes.size(), {0.0, 0.0});
    for (size_t e = 0; e < elements_.size(); ++e) {
        const Element& el = model_.elements[e];
        for (size_t r = 0; r < 12; ++r) {
            auto& scale = nodeScale[static_cast<size_t>(r < 6 ? el.nodeI : el.nodeJ)][(r % 6) / 3];
            scale = std::max(scale, values[e * kElementPairs.size() + r * (r + 1) / 2 + r]);
        }
    }
    heldSprings_.clear();
    for (const HeldDirection& h : held_) {
        const auto n = static_cast<size_t>(h.node);
        double k = nodeScale[n][h.rotation ? 1 : 0];
        if (k <= 0) k = std::max(1.0, nodeScale[n][h.rotation ? 0 : 1]);
        heldSprings_.push_back(k);
    }
}

// The rows of an element's twelve directions (-1 where fixed).
std::array<int32_t, 12> LinearStaticAnalysis::ElementDofs(size_t element) const {
    const Element& el = model_.elements[element];
    std::array<int32_t, 12> dofs{};
    for (size_t d = 0; d < 6; ++d) {
        dofs[d] = dofIndex_[static_cast<size_t>(el.nodeI)][d];
        dofs[6 + d] = dofIndex_[static_cast<size_t>(el.nodeJ)][d];
    }
    return dofs;
}

Eigen::SparseMatrix<double> LinearStaticAnalysis::FreeStiffness() const {
    // The springs of the held directions were set by the first assembly, so assembling again
    // changes nothing of the analysis.
    if (freeDofs_ == 0) return Eigen::SparseMatrix<double>(0, 0);
    auto* analysis = const_cast<LinearStaticAnalysis*>(this);
    Eigen::SparseMatrix<double> k = analysis->Stiffness({});
    // What an assembly keeps for the slack sets serves only while they are settled.
    if (!factor_) {
        analysis->slackAssembly_ = {};
        Release(analysis->elementEntries_);
    }
    return k;
}

// The loads of every case on the free directions, one column per case. The cases are gathered
// in parallel, each column by one thread: its nodal loads, then its elements' in element order
// (the same sums whatever the threads did). Each column is zeroed by its thread: the first touch
// of fresh memory is what costs here, and so it is shared.
Eigen::MatrixXd LinearStaticAnalysis::LoadVectors() const {
    const size_t caseCount = model_.cases.size();
    Eigen::MatrixXd rhs(freeDofs_, static_cast<Eigen::Index>(caseCount));
    AdviseLargePages(rhs.data(), sizeof(double) * static_cast<size_t>(rhs.size()));
    ParallelFor(caseCount, [&](size_t c) {
        double* column = rhs.col(static_cast<Eigen::Index>(c)).data();
        std::fill_n(column, freeDofs_, 0.0);
        for (const NodalLoad& load : model_.cases[c].nodal) {
            for (size_t d = 0; d < 6; ++d) {
                const int32_t row = dofIndex_[static_cast<size_t>(load.node)][d];
                if (row >= 0) column[row] += load.values[d];
            }
        }
        for (size_t e = 0; e < elements_.size(); ++e) {
            const ElementLoads loads = loads_[c].Of(e);
            if (loads.Empty()) continue;
            const Vector12 p = elements_[e].GlobalLoads(loads);
            const std::array<int32_t, 12> rows = ElementDofs(e);
            for (size_t r = 0; r < 12; ++r) {
                if (rows[r] >= 0) column[rows[r]] += p(static_cast<Eigen::Index>(r));
            }
        }
    }, 1);
    return rhs;
}

void LinearStaticAnalysis::AssembleAndSolve() {
    const size_t caseCount = model_.cases.size();
    const bool settle = std::any_of(model_.elements.begin(), model_.elements.end(), [](const Element& e) { return e.tensionOnly; });
    // The loads in the elements' axes, their vectors and the solution are made once the factor
    // has been made: not held beside the factorisation, the largest memory of the analysis.
    Eigen::MatrixXd rhs;
    Eigen::MatrixXd solution;
    if (freeDofs_ > 0) {
        auto factor = std::make_unique<SparseCholesky>(Stiffness({}));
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
        GatherLoads();
        rhs = LoadVectors();
        if (caseCount > 0) solution = factor->Solve(rhs);
        statistics_ = {factor->FactorEntries(), factor->FactorFlops(), factor->FactorSeconds(), factor->Factorisations()};
        // Only tension-only elements need the factor again; otherwise it goes at once.
        if (settle) factor_ = std::move(factor);
    }
    if (freeDofs_ == 0) GatherLoads();
    if (solution.size() == 0) solution = Eigen::MatrixXd::Zero(freeDofs_, static_cast<Eigen::Index>(caseCount));
    std::vector<int32_t> all(caseCount);
    std::iota(all.begin(), all.end(), 0);
    StoreDisplacements(solution, all);
    SettleTensionOnly(rhs, solution);
    if (factor_) {
        statistics_.factorSeconds = factor_->FactorSeconds();
        statistics_.factorisations = factor_->Factorisations();
    }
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

// Each case is settled on its own: the tension-only elements that its solution compresses go
// slack, those slack that it stretches come back, and the cases whose slack elements changed are
// solved again, those with the same slack elements together, until nothing changes.
void LinearStaticAnalysis::SettleTensionOnly(const Eigen::MatrixXd& loads, const Eigen::MatrixXd& activeSolution) {
    std::vector<int32_t> tensionOnly;
    for (size_t e = 0; e < model_.elements.size(); ++e) {
        if (model_.elements[e].tensionOnly) tensionOnly.push_back(static_cast<int32_t>(e));
    }
    if (tensionOnly.empty() || !factor_) return;
    const size_t caseCount = model_.cases.size();
    // The tolerance of each case: a share of its largest axial force in the first solution.
    std::vector<double> tolerance(caseCount, 0.0);
    ParallelFor(caseCount, [&](size_t c) {
        double largest = 0.0;
        for (size_t e = 0; e < elements_.size(); ++e) {
            const double n = elements_[e].MeanAxialForce(NodeDisplacements(static_cast<int32_t>(c), static_cast<int32_t>(e)), loads_[c].Of(e));
            largest = std::max(largest, std::abs(n));
        }
        tolerance[c] = kSlackTolerance * largest;
    }, 1);
    std::vector<char> mechanism(caseCount, 0);
    // A set costs the flexibility a dense Cholesky factorisation of up to the columns of every
    // tension-only element (a truss has one, a beam up to six), c³/3 flops, and a factorisation
    // costs a set otherwise its numerical factorisation, the assembly of its matrix and its
    // refinement's sparse solves: per flop the dense work runs about ten times faster
    // (docs/analysis.md), so the flexibility is taken while c³/3 stays below 8 numerical
    // factorisations, and while its two dense matrices of c² entries stay small.
    double columns = 0.0;
    for (int32_t e : tensionOnly) columns += model_.elements[static_cast<size_t>(e)].truss ? 1.0 : 6.0;
    const bool flexibilityPays = columns <= kFlexibilityColumns && columns * columns * columns / 3.0 < 8.0 * factor_->FactorFlops();
    const bool flexibility = settleMethod_ == SettleMethod::Flexibility || (settleMethod_ == SettleMethod::Cheaper && flexibilityPays);
    std::vector<std::vector<int32_t>> lastGroup;
    const bool settled = flexibility && SettleByFlexibility(activeSolution, tensionOnly, tolerance, lastGroup);
    if (!settled) SettleByFactorisation(loads, tensionOnly, tolerance, mechanism, lastGroup);
    SolveFinalSets(loads, activeSolution, lastGroup, mechanism);
    for (size_t c = 0; c < caseCount; ++c) {
        if (mechanism[c]) throw SlackMechanism(static_cast<int32_t>(c), slack_[c]);
    }
}

// The rounds: forces(c) answers the tension-only elements' axial forces in case c's present
// solution and whether they are approximate; solveRound(groups) solves the cases of a round
// whose slack elements changed, grouped by their new slack elements. False when solveRound
// says so, or when an approximate force is too close to the tolerance to decide as a
// factorisation's would.
template <class Forces, class SolveRound>
bool LinearStaticAnalysis::SettleRounds(const std::vector<int32_t>& tensionOnly, const std::vector<double>& tolerance, const Forces& forces,
                                        const SolveRound& solveRound) {
    const size_t caseCount = model_.cases.size();
    slack_.assign(caseCount, {});
    unsettled_.clear();
    std::vector<int32_t> pending(caseCount);
    std::iota(pending.begin(), pending.end(), 0);
    for (int round = 0;; ++round) {
        std::vector<std::vector<int32_t>> next(pending.size());
        std::vector<char> undecided(pending.size(), 0);
        ParallelFor(pending.size(), [&](size_t k) {
            const auto c = static_cast<size_t>(pending[k]);
            const auto [axial, approximate] = forces(pending[k]);
            next[k] = SlackAfter(slack_[c], tensionOnly, axial, tolerance[c], approximate, undecided[k]);
        }, 1);
        if (std::any_of(undecided.begin(), undecided.end(), [](char u) { return u != 0; })) return false;
        SlackGroups groups;
        for (size_t k = 0; k < pending.size(); ++k) {
            if (next[k] != slack_[static_cast<size_t>(pending[k])]) groups[std::move(next[k])].push_back(pending[k]);
        }
        pending.clear();
        for (const auto& group : groups) pending.insert(pending.end(), group.second.begin(), group.second.end());
        if (pending.empty()) break;
        if (round == kSettleRounds) {
            std::sort(pending.begin(), pending.end());
            unsettled_ = pending;
            break;
        }
        for (const auto& [slack, cases] : groups) {
            for (int32_t c : cases) slack_[static_cast<size_t>(c)] = slack;
        }
        if (!solveRound(groups)) return false;
    }
    return true;
}

// Every set of every round factorised and solved.
void LinearStaticAnalysis::SettleByFactorisation(const Eigen::MatrixXd& loads, const std::vector<int32_t>& tensionOnly,
                                                 const std::vector<double>& tolerance, std::vector<char>& mechanism,
                                                 std::vector<std::vector<int32_t>>& lastGroup) {
    std::fill(mechanism.begin(), mechanism.end(), 0);
    lastGroup.assign(model_.cases.size(), {});
    auto forces = [&](int32_t c) { return std::pair{AxialForces(c, tensionOnly), false}; };
    SettleRounds(tensionOnly, tolerance, forces, [&](const SlackGroups& groups) {
        for (const auto& [slack, cases] : groups) {
            FactoriseWithSlack(slack, cases.front());
            SolveWithSlack(slack, cases, loads, mechanism);
            for (int32_t c : cases) lastGroup[static_cast<size_t>(c)] = cases;
        }
        return true;
    });
}

// Each case's results solved with the set of slack elements it ended with, together with every
// case that ended with the same set, in the order of the cases (the cases that ended with every
// element active take the first solution): CHOLMOD's solve of several right-hand sides and the
// refinement's end depend on which cases are solved together, so this makes the results depend
// on the final sets alone, not on the rounds that led to them. lastGroup: the cases of the
// factorised group that last solved each case (empty when none did); a set whose cases were
// last solved together, in this order, keeps that solution.
void LinearStaticAnalysis::SolveFinalSets(const Eigen::MatrixXd& loads, const Eigen::MatrixXd& activeSolution,
                                          const std::vector<std::vector<int32_t>>& lastGroup, std::vector<char>& mechanism) {
    std::map<std::vector<int32_t>, std::vector<int32_t>> bySet;
    std::vector<const std::vector<int32_t>*> order;
    for (size_t c = 0; c < slack_.size(); ++c) {
        const auto [it, added] = bySet.try_emplace(slack_[c]);
        if (added) order.push_back(&it->first);
        it->second.push_back(static_cast<int32_t>(c));
    }
    for (const std::vector<int32_t>* slack : order) {
        const std::vector<int32_t>& cases = bySet[*slack];
        if (slack->empty()) {
            Eigen::MatrixXd solution(activeSolution.rows(), static_cast<Eigen::Index>(cases.size()));
            for (size_t k = 0; k < cases.size(); ++k) {
                solution.col(static_cast<Eigen::Index>(k)) = activeSolution.col(cases[k]);
                mechanism[static_cast<size_t>(cases[k])] = 0;
            }
            StoreDisplacements(solution, cases);
            continue;
        }
        const bool solved = std::all_of(cases.begin(), cases.end(), [&](int32_t c) { return lastGroup[static_cast<size_t>(c)] == cases; });
        if (solved) continue;
        FactoriseWithSlack(*slack, cases.front());
        SolveWithSlack(*slack, cases, loads, mechanism);
    }
}

// The rounds solved with the flexibility of the first factor (SlackFlexibility), which decides
// the same slack elements as factorisations would; the results are then solved by
// SolveFinalSets, each final set factorised once. False, having stored nothing, when a round
// could not be decided so.
bool LinearStaticAnalysis::SettleByFlexibility(const Eigen::MatrixXd& activeSolution,
                                               const std::vector<int32_t>& tensionOnly, const std::vector<double>& tolerance,
                                               std::vector<std::vector<int32_t>>& lastGroup) {
    std::vector<int32_t> memberOf(elements_.size(), -1);
    std::vector<SlackFlexibility::Member> members(tensionOnly.size());
    for (size_t t = 0; t < tensionOnly.size(); ++t) {
        const auto e = static_cast<size_t>(tensionOnly[t]);
        memberOf[e] = static_cast<int32_t>(t);
        members[t].rows = ElementDofs(e);
        members[t].stiffness = elements_[e].GlobalStiffness();
        for (int d = 0; d < 12; ++d) members[t].elongation(d) = elements_[e].Elongation(Vector12::Unit(d));
    }
    // The flexibility's blocks are solved side by side, each thread with a workspace of its own.
    Borrowed<SparseCholesky::Workspace> workspaces([] { return std::make_unique<SparseCholesky::Workspace>(); });
    auto solve = [&](const Eigen::MatrixXd& rhs, Eigen::MatrixXd& x) {
        workspaces.With([&](SparseCholesky::Workspace& w) { factor_->Solve(rhs, x, w); });
    };
    SlackFlexibility flexibility(std::move(members), kSlackStiffness, solve, activeSolution);
    const size_t caseCount = model_.cases.size();
    // Each case's members' lengthening in its last round (none before its first).
    std::vector<Eigen::VectorXd> elongations(caseCount);
    auto forces = [&](int32_t c) {
        const Eigen::VectorXd& x = elongations[static_cast<size_t>(c)];
        if (x.size() == 0) return std::pair{AxialForces(c, tensionOnly), false};
        std::vector<double> axial(tensionOnly.size());
        for (size_t t = 0; t < tensionOnly.size(); ++t) {
            const auto e = static_cast<size_t>(tensionOnly[t]);
            axial[t] = elements_[e].AxialForce(x(static_cast<Eigen::Index>(t)), loads_[static_cast<size_t>(c)].Of(e));
        }
        return std::pair{std::move(axial), true};
    };
    const bool settled = SettleRounds(tensionOnly, tolerance, forces, [&](const SlackGroups& groups) {
        std::vector<std::vector<int32_t>> members;
        for (const auto& group : groups) {
            members.emplace_back();
            for (int32_t e : group.first) members.back().push_back(memberOf[static_cast<size_t>(e)]);
        }
        std::vector<const std::vector<int32_t>*> sets;
        for (const std::vector<int32_t>& m : members) sets.push_back(&m);
        flexibility.Prepare(sets);
        // The sets are solved side by side: each reads the prepared matrices alone and writes
        // its own round, so the numbers do not depend on the threads.
        std::vector<const std::vector<int32_t>*> groupCases;
        for (const auto& group : groups) groupCases.push_back(&group.second);
        std::vector<SlackFlexibility::Round> rounds(groupCases.size());
        ParallelFor(rounds.size(), [&](size_t g) { rounds[g] = flexibility.SolveWithSlack(members[g], *groupCases[g], kRefinement); }, 1);
        for (size_t g = 0; g < rounds.size(); ++g) {
            if (!rounds[g].settled) return false;
            const std::vector<int32_t>& cases = *groupCases[g];
            for (size_t k = 0; k < cases.size(); ++k) elongations[static_cast<size_t>(cases[k])] = rounds[g].elongations.col(static_cast<Eigen::Index>(k));
        }
        return true;
    });
    if (!settled) return false;
    // Nothing was solved by a factorisation yet.
    lastGroup.assign(caseCount, {});
    return true;
}

// The axial forces of the tension-only elements in a case's present solution.
std::vector<double> LinearStaticAnalysis::AxialForces(int32_t loadCase, const std::vector<int32_t>& tensionOnly) const {
    std::vector<double> forces(tensionOnly.size());
    for (size_t t = 0; t < tensionOnly.size(); ++t) {
        const auto e = static_cast<size_t>(tensionOnly[t]);
        forces[t] = elements_[e].MeanAxialForce(NodeDisplacements(loadCase, tensionOnly[t]), loads_[static_cast<size_t>(loadCase)].Of(e));
    }
    return forces;
}

// The slack tension-only elements of a case after a solution (forces: of each tension-only
// element); undecided when an approximate force lies so close to the tolerance that the
// rounding of another method could decide otherwise.
std::vector<int32_t> LinearStaticAnalysis::SlackAfter(const std::vector<int32_t>& now, const std::vector<int32_t>& tensionOnly,
                                                      const std::vector<double>& forces, double tolerance, bool approximate,
                                                      char& undecided) const {
    std::vector<int32_t> slack;
    for (size_t t = 0; t < tensionOnly.size(); ++t) {
        const int32_t e = tensionOnly[t];
        const double n = forces[t];
        if (approximate && std::abs(std::abs(n) - tolerance) <= kUndecidedShare * tolerance) undecided = 1;
        const bool wasSlack = std::binary_search(now.begin(), now.end(), e);
        if (wasSlack ? n <= tolerance : n < -tolerance) slack.push_back(e);
    }
    return slack;
}

void LinearStaticAnalysis::FactoriseWithSlack(const std::vector<int32_t>& slack, int32_t firstCase) {
    std::vector<char> isSlack(elements_.size(), 0);
    for (int32_t e : slack) isSlack[static_cast<size_t>(e)] = 1;
    factor_->Refactor(Stiffness(isSlack));
    if (!factor_->Succeeded()) throw SlackMechanism(firstCase, slack);
}

// Solves the cases with these elements slack, with the factor of that set (FactoriseWithSlack).
// The residual stiffness ρ·K_slack that keeps the equations regular carries forces that a slack
// element does not have: iterative refinement
// with the same factor, each step ρ·K⁻¹·K_slack times the step before, takes them off. A step
// shrinks by ρ·s/(κ + ρ·s), κ being the stiffness the other elements oppose to the displacements
// that lengthen the slack ones and ρ·s the residual stiffness: by ρ for a braced structure, not
// at all for a sway that only the slack elements held (a single diagonal that the load
// compresses). A first step more than half as long as the solution marks that mechanism.
void LinearStaticAnalysis::SolveWithSlack(const std::vector<int32_t>& slack, const std::vector<int32_t>& cases,
                                          const Eigen::MatrixXd& loads, std::vector<char>& mechanism) {
    const auto count = static_cast<Eigen::Index>(cases.size());
    Eigen::MatrixXd rhs(freeDofs_, count);
    for (Eigen::Index k = 0; k < count; ++k) rhs.col(k) = loads.col(cases[static_cast<size_t>(k)]);
    Eigen::MatrixXd solution = factor_->Solve(rhs);
    std::vector<char> held(cases.size(), 0);
    if (!slack.empty()) {
        std::vector<double> lengthening(cases.size());
        for (Eigen::Index c = 0; c < count; ++c) lengthening[static_cast<size_t>(c)] = SlackLengthening(slack, solution, c);
        std::vector<double> before(cases.size(), 0.0);
        Eigen::MatrixXd step = solution;
        std::vector<Matrix12> slackStiffness(slack.size());
        for (size_t k = 0; k < slack.size(); ++k) slackStiffness[k] = elements_[static_cast<size_t>(slack[k])].GlobalStiffness();
        for (int refinement = 0; refinement < kRefinement.steps; ++refinement) {
            step = SlackStep(slack, slackStiffness, step);
            bool done = true;
            for (Eigen::Index c = 0; c < count; ++c) {
                char& mechanismHere = held[static_cast<size_t>(c)];
                const double stepped = SlackLengthening(slack, step, c);
                const double whole = lengthening[static_cast<size_t>(c)];
                if (refinement == 0 && stepped > kRefinement.mechanismShare * whole) mechanismHere = 1;
                // A mechanism's steps do not shrink: its solution stays as solved.
                if (mechanismHere) step.col(c).setZero();
                done = done && (mechanismHere || kRefinement.Ends(refinement, stepped, before[static_cast<size_t>(c)], whole));
                before[static_cast<size_t>(c)] = stepped;
            }
            solution += step;
            if (done) break;
        }
    }
    for (size_t k = 0; k < cases.size(); ++k) mechanism[static_cast<size_t>(cases[k])] = held[k];
    StoreDisplacements(solution, cases);
}

// ρ·K⁻¹·K_slack·x for every column of x: the displacements that the slack elements' residual
// stiffness would add, stretched by x.
Eigen::MatrixXd LinearStaticAnalysis::SlackStep(const std::vector<int32_t>& slack, const std::vector<Matrix12>& stiffness,
                                                const Eigen::MatrixXd& x) {
    Eigen::MatrixXd forces = Eigen::MatrixXd::Zero(freeDofs_, x.cols());
    for (size_t s = 0; s < slack.size(); ++s) {
        const int32_t e = slack[s];
        const Matrix12& k = stiffness[s];
        const Element& el = model_.elements[static_cast<size_t>(e)];
        for (Eigen::Index c = 0; c < x.cols(); ++c) {
            const Vector12 f = k * Gather(x, c, e);
            for (int r = 0; r < 12; ++r) {
                const int32_t row = dofIndex_[static_cast<size_t>(r < 6 ? el.nodeI : el.nodeJ)][static_cast<size_t>(r % 6)];
                if (row >= 0) forces(row, c) += f(r);
            }
        }
    }
    return kSlackStiffness * factor_->Solve(forces);
}

// The largest lengthening or shortening of the slack elements in one column of a solution.
double LinearStaticAnalysis::SlackLengthening(const std::vector<int32_t>& slack, const Eigen::MatrixXd& x, Eigen::Index column) const {
    double largest = 0.0;
    for (int32_t e : slack) largest = std::max(largest, std::abs(elements_[static_cast<size_t>(e)].Elongation(Gather(x, column, e))));
    return largest;
}

// An element's node displacements from one column of a solution.
Vector12 LinearStaticAnalysis::Gather(const Eigen::MatrixXd& solution, Eigen::Index column, int32_t element) const {
    const Element& el = model_.elements[static_cast<size_t>(element)];
    Vector12 u;
    for (int d = 0; d < 12; ++d) {
        const int32_t row = dofIndex_[static_cast<size_t>(d < 6 ? el.nodeI : el.nodeJ)][static_cast<size_t>(d % 6)];
        u(d) = row >= 0 ? solution(row, column) : 0.0;
    }
    return u;
}

bool LinearStaticAnalysis::Slack(int32_t loadCase, int32_t element) const {
    if (slack_.empty() || !model_.elements[static_cast<size_t>(element)].tensionOnly) return false;
    const std::vector<int32_t>& slack = slack_[static_cast<size_t>(loadCase)];
    return std::binary_search(slack.begin(), slack.end(), element);
}

Vector12 LinearStaticAnalysis::NodeDisplacements(int32_t loadCase, int32_t element) const {
    const Element& el = model_.elements[static_cast<size_t>(element)];
    Vector12 u;
    const size_t base = static_cast<size_t>(loadCase) * model_.nodes.size();
    for (int d = 0; d < 6; ++d) {
        u(d) = displacements_[(base + static_cast<size_t>(el.nodeI)) * 6 + static_cast<size_t>(d)];
        u(6 + d) = displacements_[(base + static_cast<size_t>(el.nodeJ)) * 6 + static_cast<size_t>(d)];
    }
    return u;
}

void LinearStaticAnalysis::Recover() {
    const size_t caseCount = model_.cases.size();
    const size_t elementCount = elements_.size();
    // Every entry is written below: not zeroed first (on the threads that write them, the pages
    // are touched for the first time in parallel).
    endForces_.clear();
    ReserveOnLargePages(endForces_, caseCount * elementCount);
    endForces_.resize(caseCount * elementCount);
    // Element by element, its stiffness made once for all the cases.
    ParallelFor(elementCount, [&](size_t e) {
        const Matrix12 k = elements_[e].EndForceStiffness();
        for (size_t c = 0; c < caseCount; ++c) {
            // A slack element carries its own loads alone.
            const Vector12 u = Slack(static_cast<int32_t>(c), static_cast<int32_t>(e)) ? Vector12::Zero().eval()
                                                                                      : NodeDisplacements(static_cast<int32_t>(c), static_cast<int32_t>(e));
            endForces_[c * elementCount + e] = elements_[e].EndForces(k, u, loads_[c].Of(e));
        }
    }, 256);
    // Reactions: what the elements take from a supported node, less the loads applied to it.
    // Only supported nodes answer reactions, so only the elements that reach one count.
    auto supported = [this](int32_t node) {
        if (static_cast<size_t>(node) >= model_.supports.size()) return false;
        const Support& s = model_.supports[static_cast<size_t>(node)];
        for (size_t k = 0; k < 6; ++k) {
            if (s.fixed[k] || s.spring[k] > 0) return true;
        }
        return false;
    };
    std::vector<size_t> atSupports;
    for (size_t e = 0; e < elementCount; ++e) {
        if (supported(model_.elements[e].nodeI) || supported(model_.elements[e].nodeJ)) atSupports.push_back(e);
    }
    ReserveOnLargePages(reactions_, caseCount * model_.nodes.size() * 6);
    reactions_.assign(caseCount * model_.nodes.size() * 6, 0.0);
    for (size_t c = 0; c < caseCount; ++c) {
        double* reactions = &reactions_[c * model_.nodes.size() * 6];
        for (size_t e : atSupports) {
            const Vector12 f = elements_[e].NodeForces(endForces_[c * elementCount + e]);
            const Element& el = model_.elements[e];
            for (int d = 0; d < 6; ++d) {
                reactions[static_cast<size_t>(el.nodeI) * 6 + static_cast<size_t>(d)] += f(d);
                reactions[static_cast<size_t>(el.nodeJ) * 6 + static_cast<size_t>(d)] += f(6 + d);
            }
        }
        for (const NodalLoad& load : model_.cases[c].nodal) {
            for (size_t d = 0; d < 6; ++d) reactions[static_cast<size_t>(load.node) * 6 + d] -= load.values[d];
        }
    }
}

Dof6 LinearStaticAnalysis::Displacement(int32_t loadCase, int32_t node) const {
    Dof6 u{};
    const size_t base = (static_cast<size_t>(loadCase) * model_.nodes.size() + static_cast<size_t>(node)) * 6;
    std::copy_n(displacements_.begin() + static_cast<std::ptrdiff_t>(base), 6, u.begin());
    return u;
}

Dof6 LinearStaticAnalysis::Reaction(int32_t loadCase, int32_t node) const {
    Dof6 r{};
    const size_t base = (static_cast<size_t>(loadCase) * model_.nodes.size() + static_cast<size_t>(node)) * 6;
    const bool supported = static_cast<size_t>(node) < model_.supports.size();
    for (size_t d = 0; d < 6; ++d) {
        const bool held = fixed_[static_cast<size_t>(node)][d] || springs_[static_cast<size_t>(node)][d] > 0;
        // A plane frame's out-of-plane fixities are not supports.
        const bool support = supported && (model_.supports[static_cast<size_t>(node)].fixed[d] || model_.supports[static_cast<size_t>(node)].spring[d] > 0);
        if (held && support) r[d] = reactions_[base + d];
    }
    return r;
}

const Vector12& LinearStaticAnalysis::EndForces(int32_t loadCase, int32_t element) const {
    return endForces_[static_cast<size_t>(loadCase) * elements_.size() + static_cast<size_t>(element)];
}

ElementLoads LinearStaticAnalysis::Loads(int32_t loadCase, int32_t element) const {
    return loads_[static_cast<size_t>(loadCase)].Of(static_cast<size_t>(element));
}

ElementLoads LinearStaticAnalysis::CaseLoads::Of(size_t element) const {
    ElementLoads loads;
    if (!pointStart.empty())
        loads.points = std::span(points).subspan(pointStart[element], pointStart[element + 1] - pointStart[element]);
    if (!distributedStart.empty())
        loads.distributed = std::span(distributed).subspan(distributedStart[element], distributedStart[element + 1] - distributedStart[element]);
    if (!deltaT.empty()) loads.deltaT = deltaT[element];
    return loads;
}

Dof6 LinearStaticAnalysis::InternalForces(int32_t loadCase, int32_t element, double x) const {
    return ElementAt(element).InternalForces(EndForces(loadCase, element), Loads(loadCase, element), x);
}

Vec3 LinearStaticAnalysis::DisplacementAt(int32_t loadCase, int32_t element, double x) const {
    return ElementAt(element).DisplacementAt(NodeDisplacements(loadCase, element), EndForces(loadCase, element),
                                           Loads(loadCase, element), x);
}

}  // namespace analysis
