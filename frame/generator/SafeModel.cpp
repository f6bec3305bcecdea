#include "frame/generator/SafeModel.h"

#include "frame/generator/ModGeometry.h"
#include "framework/hostlink/RKalvo.h"

#include <algorithm>
#include <cmath>

namespace generator {
namespace {

// The two nodes of a bar either way round.
uint64_t PairKey(int32_t a, int32_t b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(std::min(a, b))) << 32) | static_cast<uint32_t>(std::max(a, b));
}

}  // namespace

int32_t AddNodeAt(double x, double y, double z) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return 0;
    return RKalvo::AddNode({x, y, z});
}

void ClaimBar(int32_t node1, int32_t node2, BarMaker maker) {
    auto& joined = ModGeometry::state().gJoinedBars;
    if (ModGeometry::JoinedPair* pair = joined.Find(PairKey(node1, node2))) pair->maker = maker;
}

JoinedBar JoinNodes(int32_t node1, int32_t node2, double gamma, BarMaker maker) {
    if (node1 <= 0 || node2 <= 0 || node1 == node2 || !std::isfinite(gamma)) return {};
    auto& joined = ModGeometry::state().gJoinedBars;
    if (const ModGeometry::JoinedPair* pair = joined.Find(PairKey(node1, node2))) return *pair;
    const int32_t bar = RKalvo::AddBar(node1, node2, gamma);
    if (bar > 0) joined.Insert(PairKey(node1, node2), ModGeometry::JoinedPair{bar, maker});
    return {bar, maker};
}

}  // namespace generator
