#pragma once

#include "platform/host/model/Structure.h"

#include <array>
#include <cstdint>
#include <optional>

namespace host {

// A support reaction's range over the patterns of a code combination's imposed cases that act only
// where they are unfavourable (docs/combinations.md, "Imposed loads where unfavourable"): each
// component on its own, its largest with every such case that raises it and none that lowers it,
// its least the other way round. Each span's or bay's live load so lifts or presses a support as it
// would when only the spans that do so are loaded, which the combination with every case present
// does not show (the end support of a continuous beam: its largest reaction with the live load on
// the spans beside and beyond, its least, an uplift maybe, with the live load on the next span).
struct ReactionRange {
    std::array<double, 6> largest{};
    std::array<double, 6> least{};
};

// The range of a node's reactions under a case; none where Results::Reaction answers none. A
// simple case, a combination without such cases, and one that the calculation solved as a load
// case of its own (a structure with tension-only bars, whose results do not add up) answer their
// one reaction as both.
std::optional<ReactionRange> ReactionOverPatterns(const Structure& structure, int32_t node, int32_t loadCase);

}  // namespace host
