#include "frame/generator/SafeModel.h"

#include "frame/generator/ModGeometry.h"
#include "framework/hostlink/RKalvo.h"

#include <algorithm>
#include <cmath>

namespace generator {
namespace {

// The two nodes of a bar either way round, the higher number first: the pair table lists a bar
// under its first node, and a bar's later node is mostly one just made, whose list is short and
// recent, where its earlier node may be one of the bay on the left, made long before.
uint64_t PairKey(int32_t a, int32_t b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(std::max(a, b))) << 32) | static_cast<uint32_t>(std::min(a, b));
}

}  // namespace

JoinedBar JoinedBars::Find(int32_t node1, int32_t node2) const {
    const Pair* pair = pairs_.Find(PairKey(node1, node2));
    if (!pair) return {};
    return {pair->bar, makers_[static_cast<size_t>(pair->maker)]};
}

void JoinedBars::Add(int32_t node1, int32_t node2, JoinedBar joined) {
    pairs_.Insert(PairKey(node1, node2), Pair{joined.bar, MakerIndex(joined.maker)});
}

void JoinedBars::SetMaker(int32_t node1, int32_t node2, BarMaker maker) {
    if (Pair* pair = pairs_.Find(PairKey(node1, node2))) pair->maker = MakerIndex(maker);
}

void JoinedBars::Clear() {
    pairs_.Clear();
    makers_.clear();
    lastMaker_ = 0;
}

// A bay asks for its own bars only and the bays run one after the other, so the search ends at the
// first maker of another bay.
int32_t JoinedBars::MakerIndex(BarMaker maker) {
    if (lastMaker_ < makers_.size() && makers_[lastMaker_] == maker) return static_cast<int32_t>(lastMaker_);
    size_t i = makers_.size();
    while (i-- > 0 && makers_[i].bay == maker.bay) {
        if (makers_[i].table == maker.table) break;
    }
    if (i >= makers_.size() || !(makers_[i] == maker)) {
        makers_.push_back(maker);
        i = makers_.size() - 1;
    }
    lastMaker_ = i;
    return static_cast<int32_t>(i);
}

int32_t AddNodeAt(double x, double y, double z) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return 0;
    return RKalvo::AddNode({x, y, z});
}

void ClaimBar(int32_t node1, int32_t node2, BarMaker maker) {
    ModGeometry::state().gJoinedBars.SetMaker(node1, node2, maker);
}

JoinedBar JoinNodes(int32_t node1, int32_t node2, double gamma, BarMaker maker) {
    if (node1 <= 0 || node2 <= 0 || node1 == node2 || !std::isfinite(gamma)) return {};
    JoinedBars& joined = ModGeometry::state().gJoinedBars;
    if (const JoinedBar found = joined.Find(node1, node2); found.bar != 0) return found;
    const int32_t bar = RKalvo::AddBar(node1, node2, gamma);
    if (bar > 0) joined.Add(node1, node2, {bar, maker});
    return {bar, maker};
}

}  // namespace generator
