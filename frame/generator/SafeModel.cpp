#include "frame/generator/SafeModel.h"

#include "frame/generator/ModGeometry.h"
#include "framework/hostlink/RKalvo.h"

#include <algorithm>
#include <cmath>

namespace generator {

int32_t AddNodeAt(double x, double y, double z) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return 0;
    return RKalvo::AddNode({x, y, z});
}

int32_t AddBarBetween(int32_t node1, int32_t node2, double gamma) {
    if (node1 <= 0 || node2 <= 0 || node1 == node2 || !std::isfinite(gamma)) return 0;
    const uint64_t pair = (static_cast<uint64_t>(std::min(node1, node2)) << 32) |
                          static_cast<uint32_t>(std::max(node1, node2));
    auto& joined = ModGeometry::state().gJoinedBars;
    if (const auto it = joined.find(pair); it != joined.end()) return it->second;
    const int32_t bar = RKalvo::AddBar(node1, node2, gamma);
    if (bar > 0) joined.emplace(pair, bar);
    return bar;
}

}  // namespace generator
