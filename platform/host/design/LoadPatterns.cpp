#include "platform/host/design/LoadPatterns.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace host::detail {

namespace {

// An effect this much smaller than the largest one at the same section and of the same force is
// the analysis's rounding: it decides nothing.
constexpr double kNoise = 1e-9;

}  // namespace

std::vector<std::vector<bool>> UnfavourablePatterns(const std::vector<std::vector<SectionForces>>& effects) {
    const size_t actions = effects.size();
    std::vector<std::vector<bool>> patterns;
    if (actions == 0) return patterns;
    const size_t sections = effects.front().size();
    std::set<std::vector<bool>> seen;
    for (size_t s = 0; s < sections; ++s) {
        for (size_t force = 0; force < 6; ++force) {
            double largest = 0.0;
            for (size_t k = 0; k < actions; ++k) largest = std::max(largest, std::abs(effects[k][s][force]));
            if (largest == 0.0) continue;
            for (const double sense : {1.0, -1.0}) {
                std::vector<bool> pattern(actions, false);
                bool any = false;
                for (size_t k = 0; k < actions; ++k) {
                    pattern[k] = sense * effects[k][s][force] > kNoise * largest;
                    any = any || pattern[k];
                }
                if (any && seen.insert(pattern).second) patterns.push_back(std::move(pattern));
            }
        }
    }
    if (patterns.empty()) patterns.emplace_back(actions, true);
    return patterns;
}

}  // namespace host::detail
