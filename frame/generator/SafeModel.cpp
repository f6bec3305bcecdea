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

// The index of a member in the run's makers, added when new. A bay asks for its own bars only and
// the bays run one after the other, so the search ends at the first maker of another bay.
int32_t MakerIndex(BarMaker maker) {
    ModGeometry::State& s = ModGeometry::state();
    std::vector<BarMaker>& makers = s.gBarMakers;
    if (s.gLastBarMaker < makers.size() && makers[s.gLastBarMaker] == maker) {
        return static_cast<int32_t>(s.gLastBarMaker);
    }
    size_t i = makers.size();
    while (i-- > 0 && makers[i].bay == maker.bay) {
        if (makers[i].table == maker.table) break;
    }
    if (i >= makers.size() || !(makers[i] == maker)) {
        makers.push_back(maker);
        i = makers.size() - 1;
    }
    s.gLastBarMaker = i;
    return static_cast<int32_t>(i);
}

JoinedBar Joined(const ModGeometry::JoinedPair& pair) {
    return {pair.bar, ModGeometry::state().gBarMakers[static_cast<size_t>(pair.maker)]};
}

}  // namespace

int32_t AddNodeAt(double x, double y, double z) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return 0;
    return RKalvo::AddNode({x, y, z});
}

void ClaimBar(int32_t node1, int32_t node2, BarMaker maker) {
    auto& joined = ModGeometry::state().gJoinedBars;
    if (ModGeometry::JoinedPair* pair = joined.Find(PairKey(node1, node2))) pair->maker = MakerIndex(maker);
}

JoinedBar JoinNodes(int32_t node1, int32_t node2, double gamma, BarMaker maker) {
    if (node1 <= 0 || node2 <= 0 || node1 == node2 || !std::isfinite(gamma)) return {};
    auto& joined = ModGeometry::state().gJoinedBars;
    if (const ModGeometry::JoinedPair* pair = joined.Find(PairKey(node1, node2))) return Joined(*pair);
    const int32_t bar = RKalvo::AddBar(node1, node2, gamma);
    if (bar > 0) joined.Insert(PairKey(node1, node2), ModGeometry::JoinedPair{bar, MakerIndex(maker)});
    return {bar, maker};
}

}  // namespace generator
