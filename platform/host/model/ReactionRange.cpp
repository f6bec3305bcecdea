#include "platform/host/model/ReactionRange.h"

#include "platform/host/model/CaseServer.h"
#include "platform/host/model/LoadCase.h"
#include "platform/host/model/Results.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace host {

namespace {

// A component's share of the combination's reaction: its simple case's reaction times its factor.
struct Share {
    std::array<double, 6> reaction{};
    bool patterned = false;
};

// The shares of every component; none when one has no reaction.
std::optional<std::vector<Share>> Shares(const Results& results, const LoadCase& combination, int32_t node) {
    std::vector<Share> shares;
    for (int32_t k = 1; k <= combination.ComponentCount(); ++k) {
        const CaseComponent component = combination.Component(k);
        const auto reaction = results.Reaction(node, component.caseNumber);
        if (!reaction) return std::nullopt;
        Share share;
        share.patterned = component.whereUnfavourable;
        for (size_t d = 0; d < 6; ++d) share.reaction[d] = component.factor * (*reaction)[d];
        shares.push_back(share);
    }
    return shares;
}

// The shares add up to the whole unless the calculation solved the combination on its own.
bool AddUp(const std::vector<Share>& shares, const std::array<double, 6>& whole) {
    for (size_t d = 0; d < 6; ++d) {
        double sum = 0.0;
        double size = std::fabs(whole[d]);
        for (const Share& share : shares) {
            sum += share.reaction[d];
            size += std::fabs(share.reaction[d]);
        }
        if (std::fabs(sum - whole[d]) > 1e-9 * std::max(size, 1.0)) return false;
    }
    return true;
}

}  // namespace

std::optional<ReactionRange> ReactionOverPatterns(const Structure& structure, int32_t node, int32_t loadCase) {
    const Results results = structure.Results();
    const auto whole = results.Reaction(node, loadCase);
    if (!whole) return std::nullopt;
    ReactionRange range{*whole, *whole};
    const std::optional<LoadCase> combination = structure.Cases().Get(loadCase);
    if (!combination || combination->ComponentCount() == 0) return range;
    const auto shares = Shares(results, *combination, node);
    if (!shares || !AddUp(*shares, *whole)) return range;
    for (const Share& share : *shares) {
        if (!share.patterned) continue;
        // The whole holds every case: a share leaves the bound that it works against.
        for (size_t d = 0; d < 6; ++d) (share.reaction[d] > 0 ? range.least[d] : range.largest[d]) -= share.reaction[d];
    }
    return range;
}

}  // namespace host
