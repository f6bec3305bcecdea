#include "platform/steel/BucklingLength.h"

#include <algorithm>
#include <cmath>

namespace steel::BucklingLength {

namespace {

// Below this the denominator of the sway formula counts as 0: with both ends free to turn
// (eta1 = eta2 = 1) nothing holds the column against sway, and rounding must not turn that into
// a huge but finite length.
constexpr double kMechanism = 1e-9;

}  // namespace

double DistributionFactor(double column, double otherColumns, double beams) {
    const double columns = std::max(column, 0.0) + std::max(otherColumns, 0.0);
    const double total = columns + std::max(beams, 0.0);
    return total > 0.0 ? columns / total : 1.0;
}

std::optional<double> SwayRatio(double eta1, double eta2) {
    const double a = std::clamp(eta1, 0.0, 1.0);
    const double b = std::clamp(eta2, 0.0, 1.0);
    const double numerator = 1.0 - 0.2 * (a + b) - 0.12 * a * b;
    const double denominator = 1.0 - 0.8 * (a + b) + 0.6 * a * b;
    if (denominator <= kMechanism) return std::nullopt;
    return std::sqrt(numerator / denominator);
}

}  // namespace steel::BucklingLength
