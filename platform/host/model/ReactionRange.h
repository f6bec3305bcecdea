#pragma once

#include "platform/host/model/Structure.h"

#include <array>
#include <cstdint>
#include <optional>

namespace host {

// The range of a node's reactions under a case (ReactionRange, in Results.h); none where
// Results::Reaction answers none. A simple case, a combination without such cases, one that the
// calculation solved as a load case of its own (a structure with tension-only bars, whose results
// do not add up), and one with loads of its own, answer their one reaction as both.
std::optional<ReactionRange> ReactionOverPatterns(const Structure& structure, int32_t node, int32_t loadCase);

}  // namespace host
