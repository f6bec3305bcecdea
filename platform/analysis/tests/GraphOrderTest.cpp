// The fill-reducing order of a structure's nodes: always an order of every vertex, whatever the
// graph, and a long strip cut across.
#include "platform/analysis/GraphOrder.h"
#include "platform/analysis/SparseCholesky.h"

#include <cholmod.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <csignal>
#include <thread>
#include <numeric>

namespace analysis {
namespace {

using Edges = std::vector<std::array<int32_t, 2>>;

// A grid of `across` by `along` vertices, each joined to its neighbours along both directions and,
// with `diagonals`, to one diagonal neighbour (a braced plane frame's pattern).
Edges Grid(int32_t across, int32_t along, bool diagonals = false) {
    Edges edges;
    auto at = [across](int32_t i, int32_t j) { return j * across + i; };
    for (int32_t j = 0; j < along; ++j) {
        for (int32_t i = 0; i < across; ++i) {
            if (i + 1 < across) edges.push_back({at(i, j), at(i + 1, j)});
            if (j + 1 < along) edges.push_back({at(i, j), at(i, j + 1)});
            if (diagonals && i + 1 < across && j + 1 < along) edges.push_back({at(i, j), at(i + 1, j + 1)});
        }
    }
    return edges;
}

bool IsPermutation(std::vector<int32_t> order, int32_t count) {
    std::vector<int32_t> expected(static_cast<size_t>(count));
    std::iota(expected.begin(), expected.end(), 0);
    std::sort(order.begin(), order.end());
    return order == expected;
}

TEST(GraphOrderTest, EveryGraphGetsAnOrderOfAllItsVertices) {
    Edges pairs;  // many small pieces: the parts are split without recursion
    for (int32_t k = 0; k < 3000; ++k) pairs.push_back({2 * k, 2 * k + 1});
    Edges twoStrips = Grid(4, 600);  // two pieces, each larger than METIS's parts
    for (const auto& [a, b] : Grid(4, 600)) twoStrips.push_back({a + 2400, b + 2400});
    Edges repeated = Grid(3, 500);  // repeated edges and loops on a vertex
    repeated.push_back(repeated.front());
    repeated.push_back({7, 7});
    Edges star;
    for (int32_t k = 1; k < 2500; ++k) star.push_back({0, k});
    const struct {
        const char* graph;
        int32_t vertices;
        Edges edges;
    } cases[] = {
        {"empty", 0, {}},          {"one vertex", 1, {}},        {"no edges", 5, {}},
        {"pairs", 6001, pairs},    {"two strips", 4800, twoStrips}, {"repeated edges", 1500, repeated},
        {"star", 2500, star},      {"strip", 12 * 800, Grid(12, 800)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(IsPermutation(ComputeFillReducingOrder(c.vertices, c.edges), c.vertices)) << c.graph;
    }
}

// METIS's own order of a graph (what the structure's nodes were ordered by before).
std::vector<int32_t> MetisOrder(int32_t vertexCount, const Edges& edges) {
    std::vector<int32_t> columns(static_cast<size_t>(vertexCount) + 1, 0);
    for (const auto& [a, b] : edges) ++columns[static_cast<size_t>(std::max(a, b)) + 1];
    std::partial_sum(columns.begin(), columns.end(), columns.begin());
    std::vector<int32_t> rows(edges.size());
    std::vector<int32_t> next(columns.begin(), columns.end() - 1);
    for (const auto& [a, b] : edges) rows[static_cast<size_t>(next[static_cast<size_t>(std::max(a, b))]++)] = std::min(a, b);
    cholmod_sparse pattern{};
    pattern.nrow = pattern.ncol = static_cast<size_t>(vertexCount);
    pattern.nzmax = rows.size();
    pattern.p = columns.data();
    pattern.i = rows.data();
    pattern.stype = 1;
    pattern.itype = CHOLMOD_INT;
    pattern.xtype = CHOLMOD_PATTERN;
    pattern.dtype = CHOLMOD_DOUBLE;
    pattern.packed = 1;
    cholmod_common common;
    cholmod_start(&common);
    std::vector<int32_t> order(static_cast<size_t>(vertexCount));
    EXPECT_TRUE(cholmod_metis(&pattern, nullptr, 0, 1, order.data(), &common));
    cholmod_finish(&common);
    return order;
}

// A strip longer than it is wide, as a building of many frames: METIS's own order cuts it along
// slants that fill more than cutting it across. Where cutting across does not pay (a grid with
// diagonals), METIS's order stays; a small grid fills least in minimum degree order.
TEST(GraphOrderTest, NoOrderFillsMoreThanMetisAlone) {
    const struct {
        int32_t across;
        int32_t along;
        bool diagonals;
        double share;  // of METIS's flops, at most
    } cases[] = {{70, 200, false, 0.85}, {70, 200, true, 1.0}, {20, 40, true, 0.8}};
    for (const auto& c : cases) {
        const Edges edges = Grid(c.across, c.along, c.diagonals);
        const int32_t vertices = c.across * c.along;
        const FactorCost ours = GraphFactorCost(vertices, edges, ComputeFillReducingOrder(vertices, edges));
        const FactorCost metis = GraphFactorCost(vertices, edges, MetisOrder(vertices, edges));
        EXPECT_LE(ours.flops, c.share * metis.flops) << c.across << " x " << c.along;
        EXPECT_LE(ours.entries, metis.entries) << c.across << " x " << c.along;
    }
}

// Analyses on several threads order their structures at once: each order is the one it would be
// alone, and the process's signal handlers are left as they were.
TEST(GraphOrderTest, OrdersAtOnceAreTheOrdersAlone) {
    const Edges edges = Grid(40, 120, true);
    const int32_t vertices = 40 * 120;
    const std::vector<int32_t> alone = ComputeFillReducingOrder(vertices, edges);
    // Half of them on one core each, where METIS's order is found on the ordering thread itself.
    std::vector<std::vector<int32_t>> atOnce(4);
    std::vector<std::thread> threads;
    for (size_t k = 0; k < atOnce.size(); ++k) {
        threads.emplace_back([&, k] {
            if (k % 2 == 1) {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(sched_getcpu(), &one);
                ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof(one), &one), 0);
            }
            atOnce[k] = ComputeFillReducingOrder(vertices, edges);
        });
    }
    for (std::thread& t : threads) t.join();
    for (const std::vector<int32_t>& order : atOnce) EXPECT_EQ(order, alone);
    for (const int signal : {SIGABRT, SIGTERM}) {
        struct sigaction now {};
        ASSERT_EQ(sigaction(signal, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << signal;
    }
}

// The order of a large structure's nodes is found on a thread of its own while its loads are
// read: asked for meanwhile, it is waited for and taken, then kept. A graph that is small, or has
// an edge that joins no two of its vertices, starts nothing; one not asked for is waited for when
// it is let go.
TEST(GraphOrderTest, AnOrderFoundAheadIsTheOrderAskedFor) {
    const Edges edges = Grid(45, 50, true);
    const int32_t vertices = 45 * 50;
    const std::vector<int32_t> alone = ComputeFillReducingOrder(vertices, edges);
    {
        const FillReducingOrderAhead ahead(vertices, edges);
        EXPECT_TRUE(ahead.Started());
        EXPECT_EQ(FillReducingOrder(vertices, edges), alone);
        EXPECT_FALSE(FillReducingOrderAhead(vertices, edges).Started()) << "kept: nothing to find";
    }
    Edges loop = Grid(40, 40);
    loop.push_back({7, 7});
    Edges outside = Grid(40, 40);
    outside.push_back({0, 40 * 40});
    Edges negative = Grid(40, 40);
    negative.push_back({-1, 3});
    for (const Edges& bad : {loop, outside, negative}) EXPECT_FALSE(FillReducingOrderAhead(40 * 40, bad).Started());
    EXPECT_FALSE(FillReducingOrderAhead(100, Grid(10, 10)).Started());
    const FillReducingOrderAhead unused(40 * 41, Grid(40, 41));
    EXPECT_TRUE(unused.Started());
}

}  // namespace
}  // namespace analysis
