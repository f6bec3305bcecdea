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
    std::vector<int32_t> entries(static_cast<size_t>(positions) * static_cast<size_t>(frames), 0);
    for (int32_t frame = 0; frame < std::min(frames, frames_); ++frame) {
        for (int32_t position = 0; position < std::min(positions, positions_); ++position) {
            entries[static_cast<size_t>(frame) * static_cast<size_t>(positions) + static_cast<size_t>(position)] =
                (*this)(position, frame);
        }
    }
    positions_ = positions;
    frames_ = frames;
    entries_ = std::move(entries);
}
