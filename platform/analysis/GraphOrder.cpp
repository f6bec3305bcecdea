#include "platform/analysis/GraphOrder.h"

#include "platform/analysis/Parallel.h"

#include "platform/core/Error.h"

#include <cholmod.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>

namespace analysis {

namespace {

// A part with fewer vertices than this on either side of a level is not cut there.
constexpr double kLevelBalance = 0.3;
// Minimum degree is taken when its factor costs less than this share of the others'.
constexpr double kMinimumDegreeShare = 0.8;

// METIS sets the process's handlers of SIGABRT and SIGTERM for the time of a call and puts back
// those it found: of two calls that overlap (orders found side by side, or analyses on several
// threads), the second would find the first's handlers and put them back after both. The first
// of overlapping calls keeps the handlers the process had and the last of them puts those back.
// (Its draws from the C library's rand() are each thread's own: see rand() below.)
class MetisCall {
public:
    MetisCall() {
        const std::lock_guard lock(Mutex());
        if (Active()++ == 0) {
            for (size_t k = 0; k < kSignals.size(); ++k) sigaction(kSignals[k], nullptr, &Saved()[k]);
        }
    }
    ~MetisCall() {
        const std::lock_guard lock(Mutex());
        if (--Active() == 0) {
            for (size_t k = 0; k < kSignals.size(); ++k) sigaction(kSignals[k], &Saved()[k], nullptr);
        }
    }
    MetisCall(const MetisCall&) = delete;
    MetisCall& operator=(const MetisCall&) = delete;

private:
    static constexpr std::array<int, 2> kSignals{SIGABRT, SIGTERM};
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static int& Active() {
        static int active = 0;
        return active;
    }
    static std::array<struct sigaction, 2>& Saved() {
        static std::array<struct sigaction, 2> saved{};
        return saved;
    }
};

// CHOLMOD's workspace for the orders of one graph.
class Cholmod {
public:
    Cholmod() { cholmod_start(&common); }
    ~Cholmod() { cholmod_finish(&common); }
    Cholmod(const Cholmod&) = delete;
    Cholmod& operator=(const Cholmod&) = delete;
    cholmod_common common;
};

struct SparseDeleter {
    cholmod_common* common;
    void operator()(cholmod_sparse* a) const { cholmod_free_sparse(&a, common); }
};
using SparsePtr = std::unique_ptr<cholmod_sparse, SparseDeleter>;

// The graph as lists of neighbours, each list ascending.
struct Adjacency {
    std::vector<int32_t> start;
    std::vector<int32_t> neighbours;

    Adjacency(int32_t vertexCount, const std::vector<std::array<int32_t, 2>>& edges) : start(static_cast<size_t>(vertexCount) + 1, 0) {
        for (const auto& [a, b] : edges) {
            if (a == b) continue;
            ++start[static_cast<size_t>(a) + 1];
            ++start[static_cast<size_t>(b) + 1];
        }
        std::partial_sum(start.begin(), start.end(), start.begin());
        neighbours.resize(static_cast<size_t>(start.back()));
        std::vector<int32_t> next(start.begin(), start.end() - 1);
        for (const auto& [a, b] : edges) {
            if (a == b) continue;
            neighbours[static_cast<size_t>(next[static_cast<size_t>(a)]++)] = b;
            neighbours[static_cast<size_t>(next[static_cast<size_t>(b)]++)] = a;
        }
        // Sorted, and a repeated edge kept once.
        std::vector<int32_t> kept(start.size(), 0);
        int32_t count = 0;
        for (size_t v = 0; v + 1 < start.size(); ++v) {
            const auto first = neighbours.begin() + start[v];
            const auto last = neighbours.begin() + start[v + 1];
            std::sort(first, last);
            const auto unique = std::unique(first, last);
            kept[v] = count;
            for (auto w = first; w != unique; ++w) neighbours[static_cast<size_t>(count++)] = *w;
        }
        kept.back() = count;
        neighbours.resize(static_cast<size_t>(count));
        start = std::move(kept);
    }
    const int32_t* begin(int32_t v) const { return neighbours.data() + start[static_cast<size_t>(v)]; }
    const int32_t* end(int32_t v) const { return neighbours.data() + start[static_cast<size_t>(v) + 1]; }
};

// The nested dissection of FillReducingOrder. Each part is ordered into its own range of the
// order: its first side, its second side, then its separator (the vertices eliminated last).
class Dissection {
public:
    Dissection(const Adjacency& graph, Cholmod& cholmod) : graph_(graph), cholmod_(cholmod), local_(graph.start.size() - 1, -1) {}

    // METIS's own order of the whole graph.
    std::vector<int32_t> MetisOrder() {
        std::vector<int32_t> all(local_.size());
        std::iota(all.begin(), all.end(), 0);
        order_.assign(local_.size(), 0);
        OrderByMetis(all, 0);
        return std::move(order_);
    }

    std::vector<int32_t> Order() {
        order_.assign(local_.size(), 0);
        std::vector<int32_t> all(local_.size());
        std::iota(all.begin(), all.end(), 0);
        // Parts still to order, with where their range begins; a stack, so no recursion.
        std::vector<std::pair<std::vector<int32_t>, int32_t>> parts;
        parts.emplace_back(std::move(all), 0);
        while (!parts.empty()) {
            auto [part, first] = std::move(parts.back());
            parts.pop_back();
            Split(part, first, parts);
        }
        return std::move(order_);
    }

private:
    // Orders a small part, or puts its separator at the end of its range and leaves its sides
    // (or its connected pieces) to be ordered.
    void Split(std::vector<int32_t>& part, int32_t first, std::vector<std::pair<std::vector<int32_t>, int32_t>>& parts) {
        if (part.size() <= static_cast<size_t>(kMetisPart)) return OrderByMetis(part, first);
        Number(part);
        std::vector<std::vector<int32_t>> pieces = Pieces(part);
        if (pieces.size() > 1) {
            Unnumber(part);
            for (std::vector<int32_t>& piece : pieces) {
                const auto size = static_cast<int32_t>(piece.size());
                parts.emplace_back(std::move(piece), first);
                first += size;
            }
            return;
        }
        std::vector<int8_t> side = LevelSides(part);
        const int32_t levelSeparator = side.empty() ? -1 : static_cast<int32_t>(std::count(side.begin(), side.end(), 2));
        std::vector<int8_t> metisSide = MetisSides(part);
        if (levelSeparator < 0 || (!metisSide.empty() && Count(metisSide, 2) <= levelSeparator)) side = std::move(metisSide);
        Unnumber(part);
        std::array<std::vector<int32_t>, 3> split;
        if (!side.empty()) {
            for (size_t k = 0; k < part.size(); ++k) split[static_cast<size_t>(side[k])].push_back(part[k]);
        }
        // A cut that leaves nothing on a side does not make the part smaller.
        if (split[0].empty() || split[1].empty()) return OrderByMetis(part, first);
        const auto firstSize = static_cast<int32_t>(split[0].size());
        const auto secondSize = static_cast<int32_t>(split[1].size());
        std::copy(split[2].begin(), split[2].end(), order_.begin() + first + firstSize + secondSize);
        parts.emplace_back(std::move(split[0]), first);
        parts.emplace_back(std::move(split[1]), first + firstSize);
    }

    static int32_t Count(const std::vector<int8_t>& side, int8_t which) {
        return static_cast<int32_t>(std::count(side.begin(), side.end(), which));
    }

    void Number(const std::vector<int32_t>& part) {
        for (size_t k = 0; k < part.size(); ++k) local_[static_cast<size_t>(part[k])] = static_cast<int32_t>(k);
    }
    void Unnumber(const std::vector<int32_t>& part) {
        for (int32_t v : part) local_[static_cast<size_t>(v)] = -1;
    }
    int32_t Local(int32_t v) const { return local_[static_cast<size_t>(v)]; }

    // The connected pieces of a numbered part, each ascending.
    std::vector<std::vector<int32_t>> Pieces(const std::vector<int32_t>& part) const {
        std::vector<char> seen(part.size(), 0);
        std::vector<std::vector<int32_t>> pieces;
        for (size_t k = 0; k < part.size(); ++k) {
            if (seen[k]) continue;
            std::vector<int32_t> piece{part[k]};
            seen[k] = 1;
            for (size_t head = 0; head < piece.size(); ++head) {
                for (const int32_t* w = graph_.begin(piece[head]); w != graph_.end(piece[head]); ++w) {
                    const int32_t l = Local(*w);
                    if (l >= 0 && !seen[static_cast<size_t>(l)]) {
                        seen[static_cast<size_t>(l)] = 1;
                        piece.push_back(*w);
                    }
                }
            }
            std::sort(piece.begin(), piece.end());
            pieces.push_back(std::move(piece));
        }
        return pieces;
    }

    // The breadth-first levels of a numbered, connected part from one vertex; the vertices in
    // the order reached.
    std::vector<int32_t> Levels(const std::vector<int32_t>& part, int32_t from, std::vector<int32_t>& level) const {
        level.assign(part.size(), -1);
        std::vector<int32_t> reached{from};
        level[static_cast<size_t>(Local(from))] = 0;
        for (size_t head = 0; head < reached.size(); ++head) {
            const int32_t v = reached[head];
            for (const int32_t* w = graph_.begin(v); w != graph_.end(v); ++w) {
                const int32_t l = Local(*w);
                if (l < 0 || level[static_cast<size_t>(l)] >= 0) continue;
                level[static_cast<size_t>(l)] = level[static_cast<size_t>(Local(v))] + 1;
                reached.push_back(*w);
            }
        }
        return reached;
    }

    // The sides (0, 1; 2 the separator) of the smallest balanced level of a search from one end
    // of the part (a pseudo-peripheral vertex: the farthest from the farthest, until the
    // distance stops growing); empty when no level is balanced.
    std::vector<int8_t> LevelSides(const std::vector<int32_t>& part) const {
        std::vector<int32_t> level;
        int32_t from = Levels(part, part.front(), level).back();
        int32_t depth = 0;
        for (int round = 0; round < 5; ++round) {
            const int32_t far = Levels(part, from, level).back();
            const int32_t farDepth = level[static_cast<size_t>(Local(far))];
            if (farDepth <= depth) break;
            depth = farDepth;
            from = far;
        }
        Levels(part, from, level);
        depth = *std::max_element(level.begin(), level.end());
        std::vector<int32_t> size(static_cast<size_t>(depth) + 1, 0);
        for (int32_t l : level) ++size[static_cast<size_t>(l)];
        const auto total = static_cast<double>(part.size());
        int32_t best = -1;
        int32_t below = 0;
        for (int32_t l = 0; l <= depth; ++l) {
            const int32_t above = static_cast<int32_t>(part.size()) - below - size[static_cast<size_t>(l)];
            const bool balanced = std::min(below, above) >= kLevelBalance * total;
            if (balanced && (best < 0 || size[static_cast<size_t>(l)] < size[static_cast<size_t>(best)])) best = l;
            below += size[static_cast<size_t>(l)];
        }
        if (best < 0) return {};
        std::vector<int8_t> side(part.size());
        for (size_t k = 0; k < part.size(); ++k) side[k] = level[k] < best ? 0 : level[k] > best ? 1 : 2;
        // A vertex of the level that touches nothing beyond it belongs to the near side.
        for (size_t k = 0; k < part.size(); ++k) {
            if (side[k] != 2) continue;
            bool beyond = false;
            for (const int32_t* w = graph_.begin(part[k]); w != graph_.end(part[k]) && !beyond; ++w) {
                beyond = Local(*w) >= 0 && side[static_cast<size_t>(Local(*w))] == 1;
            }
            if (!beyond) side[k] = 0;
        }
        return side;
    }

    // The pattern of a numbered part: its upper triangle, or both triangles.
    SparsePtr Pattern(const std::vector<int32_t>& part, bool bothTriangles) {
        size_t entries = 0;
        for (size_t k = 0; k < part.size(); ++k) {
            for (const int32_t* w = graph_.begin(part[k]); w != graph_.end(part[k]); ++w) {
                const int32_t l = Local(*w);
                if (l >= 0 && (bothTriangles || static_cast<size_t>(l) < k)) ++entries;
            }
        }
        SparsePtr a(cholmod_allocate_sparse(part.size(), part.size(), entries, 1, 1, bothTriangles ? 0 : 1, CHOLMOD_PATTERN, &cholmod_.common),
                    SparseDeleter{&cholmod_.common});
        if (!a) throw core::Error("The fill-reducing order of the structure failed");
        auto* columns = static_cast<int32_t*>(a->p);
        auto* rows = static_cast<int32_t*>(a->i);
        int32_t next = 0;
        for (size_t k = 0; k < part.size(); ++k) {
            columns[k] = next;
            for (const int32_t* w = graph_.begin(part[k]); w != graph_.end(part[k]); ++w) {
                const int32_t l = Local(*w);
                if (l >= 0 && (bothTriangles || static_cast<size_t>(l) < k)) rows[next++] = l;
            }
        }
        columns[part.size()] = next;
        return a;
    }

    // METIS's vertex separator of a numbered part (its sides 0 and 1, 2 the separator); empty
    // when METIS fails.
    std::vector<int8_t> MetisSides(const std::vector<int32_t>& part) {
        SparsePtr a = Pattern(part, true);
        std::vector<int32_t> partition(part.size());
        const MetisCall call;
        if (cholmod_metis_bisector(a.get(), nullptr, nullptr, partition.data(), &cholmod_.common) < 0) return {};
        std::vector<int8_t> side(part.size());
        std::transform(partition.begin(), partition.end(), side.begin(), [](int32_t s) { return static_cast<int8_t>(s); });
        return side;
    }

    void OrderByMetis(const std::vector<int32_t>& part, int32_t first) {
        if (part.size() < 2) {
            std::copy(part.begin(), part.end(), order_.begin() + first);
            return;
        }
        Number(part);
        SparsePtr a = Pattern(part, false);
        std::vector<int32_t> order(part.size());
        bool ok = false;
        {
            const MetisCall call;
            ok = cholmod_metis(a.get(), nullptr, 0, 1, order.data(), &cholmod_.common);
        }
        Unnumber(part);
        if (!ok) throw core::Error("The fill-reducing order of the structure failed");
        for (size_t k = 0; k < part.size(); ++k) order_[static_cast<size_t>(first) + k] = part[static_cast<size_t>(order[k])];
    }

    const Adjacency& graph_;
    Cholmod& cholmod_;
    std::vector<int32_t> local_;  // a vertex's place in the part being split, -1 outside it
    std::vector<int32_t> order_;
};

// The upper triangle of the graph's pattern with its diagonal, one unknown a vertex.
SparsePtr GraphPattern(const Adjacency& graph, Cholmod& cholmod) {
    const size_t count = graph.start.size() - 1;
    size_t entries = count;
    for (size_t v = 0; v < count; ++v) {
        entries += static_cast<size_t>(std::count_if(graph.begin(static_cast<int32_t>(v)), graph.end(static_cast<int32_t>(v)),
                                                     [v](int32_t w) { return static_cast<size_t>(w) < v; }));
    }
    SparsePtr a(cholmod_allocate_sparse(count, count, entries, 1, 1, 1, CHOLMOD_PATTERN, &cholmod.common), SparseDeleter{&cholmod.common});
    if (!a) throw core::Error("The fill-reducing order of the structure failed");
    auto* columns = static_cast<int32_t*>(a->p);
    auto* rows = static_cast<int32_t*>(a->i);
    int32_t next = 0;
    for (size_t v = 0; v < count; ++v) {
        columns[v] = next;
        for (const int32_t* w = graph.begin(static_cast<int32_t>(v)); w != graph.end(static_cast<int32_t>(v)) && static_cast<size_t>(*w) < v; ++w)
            rows[next++] = *w;
        rows[next++] = static_cast<int32_t>(v);
    }
    columns[count] = next;
    return a;
}

FactorCost CostOf(cholmod_sparse* pattern, const std::vector<int32_t>& order, Cholmod& cholmod) {
    cholmod_common& common = cholmod.common;
    common.nmethods = 1;
    common.method[0].ordering = CHOLMOD_GIVEN;
    common.postorder = 0;
    common.supernodal = CHOLMOD_SIMPLICIAL;
    cholmod_factor* factor = cholmod_analyze_p(pattern, const_cast<int32_t*>(order.data()), nullptr, 0, &common);
    if (!factor) throw core::Error("The fill-reducing order of the structure failed");
    cholmod_free_factor(&factor, &common);
    return {common.lnz, common.fl};
}

std::vector<int32_t> MinimumDegreeOrder(cholmod_sparse* pattern, Cholmod& cholmod) {
    std::vector<int32_t> order(pattern->ncol);
    if (!cholmod_amd(pattern, nullptr, 0, order.data(), &cholmod.common)) throw core::Error("The fill-reducing order of the structure failed");
    return order;
}

}  // namespace

std::vector<int32_t> ComputeFillReducingOrder(int32_t vertexCount, const std::vector<std::array<int32_t, 2>>& edges) {
    std::vector<int32_t> identity(static_cast<size_t>(std::max(vertexCount, 0)));
    std::iota(identity.begin(), identity.end(), 0);
    if (vertexCount < 2 || edges.empty()) return identity;
    const Adjacency graph(vertexCount, edges);
    // The three orders are found side by side, each with a workspace and a pattern of its own
    // (METIS draws its numbers from each thread's own generator, so each order is the one it
    // would be alone), and each with the flops of its factor.
    struct Candidate {
        std::vector<int32_t> order;
        double flops = 0.0;
    };
    auto find = [&graph](int kind) {
        Cholmod cholmod;
        const SparsePtr pattern = GraphPattern(graph, cholmod);
        Candidate c;
        if (kind == 0) c.order = Dissection(graph, cholmod).MetisOrder();
        if (kind == 1) c.order = Dissection(graph, cholmod).Order();
        if (kind == 2) c.order = MinimumDegreeOrder(pattern.get(), cholmod);
        c.flops = CostOf(pattern.get(), c.order, cholmod).flops;
        return c;
    };
    // METIS's order of the whole graph on a thread of its own (memory freed on a thread stays
    // in that thread's heap, which the calculation after the order cannot use: one thread more,
    // not two), the others on this one. A thread limited to one core finds all three in turn:
    // a thread beside it would only take turns with it, and its heap would stay (16 MB more at
    // the peak of a 400-frame calculation).
    const bool cut = vertexCount > kMetisPart;
    std::future<Candidate> metis = std::async(AvailableCores() > 1 ? std::launch::async : std::launch::deferred, find, 0);
    std::optional<Candidate> dissection;
    std::optional<Candidate> minimumDegree;
    try {
        if (cut) dissection = find(1);
        minimumDegree = find(2);
    } catch (...) {
        // (A deferred order is not found at all.)
        if (metis.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) metis.wait();
        throw;
    }
    // METIS's order of the whole graph first: the others are taken only where they are cheaper.
    Candidate best = metis.get();
    if (dissection && dissection->flops < best.flops) best = *std::move(dissection);
    // Minimum degree only where it is clearly cheaper: the dissection's separators also keep
    // the factor's columns in large dense blocks.
    Candidate& md = *minimumDegree;
    if (md.flops < kMinimumDegreeShare * best.flops) return std::move(md.order);
    return std::move(best.order);
}

FactorCost GraphFactorCost(int32_t vertexCount, const std::vector<std::array<int32_t, 2>>& edges, const std::vector<int32_t>& order) {
    if (vertexCount < 1) return {};
    const Adjacency graph(vertexCount, edges);
    Cholmod cholmod;
    const SparsePtr pattern = GraphPattern(graph, cholmod);
    return CostOf(pattern.get(), order, cholmod);
}

}  // namespace analysis

// METIS draws its numbers from the C library's rand(), seeded again at the start of every call:
// with one generator for the process, calls on several threads at once would draw each other's
// numbers and give orders that change from run to run. Each thread has a generator of its own
// here, the C library's own (the same numbers from the same seed), so that every call draws the
// numbers it would draw alone. Nothing else in the program draws from rand().
namespace {

struct ThreadRandom {
    ThreadRandom() { initstate_r(1, state.data(), state.size(), &data); }
    std::array<char, 128> state{};
    random_data data{};
};

ThreadRandom& OwnRandom() {
    thread_local ThreadRandom own;
    return own;
}

}  // namespace

extern "C" void srand(unsigned seed) noexcept { srandom_r(seed, &OwnRandom().data); }

extern "C" int rand() noexcept {
    int32_t value = 0;
    random_r(&OwnRandom().data, &value);
    return value;
}
