// The numbering of the unknowns, the assembly of the stiffness and of the load vectors.

#include "platform/analysis/LinearStaticAnalysis.h"

#include "platform/analysis/LargePages.h"
#include "platform/analysis/LinearStaticAnalysisInternal.h"
#include "platform/analysis/Parallel.h"
#include "platform/analysis/SparseCholesky.h"

#include <Eigen/Sparse>

#include <algorithm>
#include <memory>
#include <numeric>

namespace analysis {

namespace {

using detail::kSlackStiffness;
using detail::Release;

// The pairs (r, c), c ≤ r, of an element's twelve directions: the distinct entries of its
// symmetric stiffness, the diagonal entry of r at r·(r + 1)/2 + r.
constexpr std::array<std::array<int8_t, 2>, 78> kElementPairs = [] {
    std::array<std::array<int8_t, 2>, 78> pairs{};
    size_t k = 0;
    for (int8_t r = 0; r < 12; ++r)
        for (int8_t c = 0; c <= r; ++c) pairs[k++] = {r, c};
    return pairs;
}();

// Makes room for the entries of a matrix whose outer index holds the count of each column c at
// c + 1 (zero at 0), the rows and values on large pages.
void MakeRoomForCounted(Eigen::SparseMatrix<double>& k) {
    const auto size = static_cast<size_t>(k.outerSize());
    int32_t* outer = k.outerIndexPtr();
    std::partial_sum(outer, outer + size + 1, outer);
    k.resizeNonZeros(outer[size]);
    AdviseLargePages(k.innerIndexPtr(), sizeof(int32_t) * static_cast<size_t>(outer[size]));
    AdviseLargePages(k.valuePtr(), sizeof(double) * static_cast<size_t>(outer[size]));
}

}  // namespace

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
        MakeRoomForCounted(k);
        int32_t* inner = k.innerIndexPtr();
        double* values = k.valuePtr();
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

namespace {

// The lower triangle's places of a symmetric pattern whose unknown k is numbered renumbered[k]:
// the places the pattern of the new numbering has (each entry pairs the same two unknowns),
// every value zero, each column's rows ascending.
Eigen::SparseMatrix<double> RenumberedPattern(const Eigen::SparseMatrix<double>& lower, const std::vector<int32_t>& renumbered) {
    const auto size = static_cast<size_t>(lower.outerSize());
    const int32_t* oldOuter = lower.outerIndexPtr();
    const int32_t* oldInner = lower.innerIndexPtr();
    Eigen::SparseMatrix<double> k(lower.rows(), lower.cols());
    int32_t* outer = k.outerIndexPtr();
    std::fill_n(outer, size + 1, 0);
    for (size_t col = 0; col < size; ++col) {
        const int32_t newCol = renumbered[col];
        for (int32_t p = oldOuter[col]; p < oldOuter[col + 1]; ++p) ++outer[std::min(newCol, renumbered[static_cast<size_t>(oldInner[p])]) + 1];
    }
    MakeRoomForCounted(k);
    int32_t* inner = k.innerIndexPtr();
    double* values = k.valuePtr();
    std::vector<int32_t> next(outer, outer + size);
    for (size_t col = 0; col < size; ++col) {
        const int32_t newCol = renumbered[col];
        for (int32_t p = oldOuter[col]; p < oldOuter[col + 1]; ++p) {
            const int32_t newRow = renumbered[static_cast<size_t>(oldInner[p])];
            inner[next[static_cast<size_t>(std::min(newCol, newRow))]++] = std::max(newCol, newRow);
        }
    }
    ParallelBlocks(size, 1024, [&](size_t, size_t first, size_t last) {
        for (size_t col = first; col < last; ++col) {
            std::sort(inner + outer[col], inner + outer[col + 1]);
            std::fill(values + outer[col], values + outer[col + 1], 0.0);
        }
    });
    return k;
}

}  // namespace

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
    // The first assembly takes the same places in the new numbering.
    RenumberedPattern(pattern, renumbered).swap(pattern_);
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
    // One matrix returned from every path (Eigen's sparse matrix has no move: a second would be
    // copied on its way out, its memory touched afresh), its places swapped in, never copied.
    Eigen::SparseMatrix<double> k;
    if (slackAssembly_.active.nonZeros() > 0) {
        k = slackAssembly_.active;
        if (!slack.empty()) columns.AddSlackValues(k, slackAssembly_);
        return k;
    }
    if (pattern_.nonZeros() > 0) {
        k.swap(pattern_);
        pattern_ = {};
    } else {
        columns.Pattern().swap(k);
    }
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

// The loads of every case on the free directions, one column per case, from the loads gathered
// in the elements' axes or, before they are, from the model's lists. The cases are gathered
// in parallel, each column by one thread: its nodal loads, then its elements' in element order
// (the same sums whatever the threads did). Each column is zeroed by its thread: the first touch
// of fresh memory is what costs here, and so it is shared. A case's end loads are written by its
// thread too.
Eigen::MatrixXd LinearStaticAnalysis::LoadVectors(std::vector<Vector12>* endLoads) const {
    const size_t caseCount = model_.cases.size();
    const size_t elementCount = elements_.size();
    Eigen::MatrixXd rhs(freeDofs_, static_cast<Eigen::Index>(caseCount));
    AdviseLargePages(rhs.data(), sizeof(double) * static_cast<size_t>(rhs.size()));
    if (endLoads) {
        endLoads->clear();
        ReserveOnLargePages(*endLoads, caseCount * elementCount);
        endLoads->resize(caseCount * elementCount);
    }
    ParallelFor(caseCount, [&](size_t c) {
        double* column = rhs.col(static_cast<Eigen::Index>(c)).data();
        std::fill_n(column, freeDofs_, 0.0);
        for (const NodalLoad& load : model_.cases[c].nodal) {
            for (size_t d = 0; d < 6; ++d) {
                const int32_t row = dofIndex_[static_cast<size_t>(load.node)][d];
                if (row >= 0) column[row] += load.values[d];
            }
        }
        // Before the loads are gathered (beside a large factor), the case's for its column alone.
        CaseLoads gathered;
        if (loads_.empty()) GatherCaseLoads(c, gathered);
        const CaseLoads& caseLoads = loads_.empty() ? gathered : loads_[c];
        Vector12* caseEndLoads = endLoads ? endLoads->data() + c * elementCount : nullptr;
        for (size_t e = 0; e < elementCount; ++e) {
            const ElementLoads loads = caseLoads.Of(e);
            if (loads.Empty()) {
                // What EndLoads gives for no loads.
                if (caseEndLoads) caseEndLoads[e].setZero();
                continue;
            }
            const Vector12 local = elements_[e].EndLoads(loads);
            if (caseEndLoads) caseEndLoads[e] = local;
            const Vector12 p = elements_[e].NodeForces(local);
            const std::array<int32_t, 12> rows = ElementDofs(e);
            for (size_t r = 0; r < 12; ++r) {
                if (rows[r] >= 0) column[rows[r]] += p(static_cast<Eigen::Index>(r));
            }
        }
    }, 1);
    return rhs;
}

}  // namespace analysis
