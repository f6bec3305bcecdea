#include "framework/hostlink/BayTable.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

void CheckSize(int32_t positions, int32_t frames) {
    if (positions < 0 || frames < 0) {
        throw core::IndexError("A bay table cannot have " + std::to_string(positions) + " positions and " +
                               std::to_string(frames) + " frames");
    }
}

}  // namespace

BayTable::BayTable(int32_t positions, int32_t frames) { Resize(positions, frames); }

void BayTable::Resize(int32_t positions, int32_t frames) {
    CheckSize(positions, frames);
    const size_t wanted = static_cast<size_t>(positions) * static_cast<size_t>(frames);
    std::vector<int32_t> entries;
    entries.reserve(wanted);
    // The frames in use that still fit stay in use.
    const size_t used = positions_ > 0 ? entries_.size() / static_cast<size_t>(positions_) : 0;
    const size_t kept = std::min(used, static_cast<size_t>(frames));
    entries.resize(kept * static_cast<size_t>(positions), 0);
    for (size_t frame = 0; frame < kept; ++frame) {
        for (int32_t position = 0; position < std::min(positions, positions_); ++position) {
            entries[frame * static_cast<size_t>(positions) + static_cast<size_t>(position)] =
                (*this)(position, static_cast<int32_t>(frame));
        }
    }
    positions_ = positions;
    frames_ = frames;
    entries_ = std::move(entries);
}

void BayTable::UseFramesUpTo(int32_t frame) {
    entries_.resize((static_cast<size_t>(frame) + 1) * static_cast<size_t>(positions_), 0);
}
