#include "platform/steel/Serviceability.h"

#include <cmath>

namespace steel::Serviceability {

Check Limit(double displacement, double length, double n, const char* what) {
    if (n <= 0.0 || length <= 0.0) return {0.0, std::string(what) + " (no limit)", {{"displacement", std::abs(displacement), Quantity::Displacement}}};
    const double allowed = length / n;
    // A displacement below the negligible fraction of its limit is the analysis's rounding noise
    // (an unloaded member), as negligible forces are (WithoutNoise).
    const double moved = std::abs(displacement) < kNegligibleFraction * allowed ? 0.0 : std::abs(displacement);
    return {moved / allowed, what, {{"displacement", moved, Quantity::Displacement}, {"L/n", allowed, Quantity::Displacement}}};
}

}  // namespace steel::Serviceability
