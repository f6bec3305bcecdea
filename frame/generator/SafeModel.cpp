#include "frame/generator/SafeModel.h"

#include "framework/hostlink/RKalvo.h"

#include <cmath>

namespace generator {

int32_t AddNodeAt(double x, double y, double z) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return 0;
    return RKalvo::AddNode({x, y, z});
}

int32_t AddBarBetween(int32_t node1, int32_t node2, double gamma) {
    if (node1 <= 0 || node2 <= 0 || node1 == node2 || !std::isfinite(gamma)) return 0;
    return RKalvo::AddBar(node1, node2, gamma);
}

}  // namespace generator
