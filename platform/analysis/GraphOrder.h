#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace analysis {

// A fill-reducing order of the vertices of an undirected graph: order[k] is the vertex to
// eliminate k-th. The cheapest (in the flops of the graph's own Cholesky factor, one unknown a
// vertex) of three orders:
//
// - METIS's nested dissection of the whole graph (taken when no other is cheaper);
// - a nested dissection of our own: each part of more than kMetisPart vertices is cut in two by
//   the smaller of METIS's vertex separator and the smallest level of a breadth-first search
//   from one end of the part that leaves at least 30 % of it on either side; smaller parts are
//   ordered by METIS. A long strip (a building of many frames) is so cut across, at its
//   cross-section, where METIS alone cut it along slants that fill more;
// - approximate minimum degree, when it is clearly cheaper (a small, open structure).
//
// FillReducingOrder (SparseCholesky.h) keeps the orders of the last few graphs.
std::vector<int32_t> ComputeFillReducingOrder(int32_t vertexCount, const std::vector<std::array<int32_t, 2>>& edges);

// The parts that METIS orders on its own.
inline constexpr int32_t kMetisPart = 1000;

// The entries and floating-point operations of the Cholesky factor of the graph's pattern (one
// unknown a vertex) in that order.
struct FactorCost {
    double entries = 0.0;
    double flops = 0.0;
};
FactorCost GraphFactorCost(int32_t vertexCount, const std::vector<std::array<int32_t, 2>>& edges, const std::vector<int32_t>& order);

}  // namespace analysis
