/*
 * Rebuilds or extends the stored block of a bay table when its size or its range of written frames
 * changes. Set calls UseFramesFrom or UseFramesUpTo before it stores a number, and both keep
 * entries_ a whole number of frames that begins at firstFrame_.
 */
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
    std::vector<int32_t> entries;
    // Reserving for the full size lets the frames added later grow in place, without a new
    // allocation.
    entries.reserve(static_cast<size_t>(positions) * static_cast<size_t>(frames));
    // The frames in use that still fit stay in use.
    const int32_t first = FirstFrameInUse();
    const int32_t end = std::min(EndFrameInUse(), frames);
    if (first < end) {
        entries.resize(static_cast<size_t>(end - first) * static_cast<size_t>(positions), 0);
        for (int32_t frame = first; frame < end; ++frame) {
            for (int32_t position = 0; position < std::min(positions, positions_); ++position) {
                entries[static_cast<size_t>(frame - first) * static_cast<size_t>(positions) +
                        static_cast<size_t>(position)] = (*this)(position, frame);
            }
        }
    }
    // The members change last, because the copying above still reads the old layout through them.
    positions_ = positions;
    frames_ = frames;
    firstFrame_ = first < end ? first : kNoFrame;
    entries_ = std::move(entries);
}

void BayTable::UseFramesFrom(int32_t frame) {
    if (!entries_.empty()) {
        // With 4 positions, going from first frame 5 to frame 3 puts 8 zeros in front. An empty
        // table has no first frame to count from, so only firstFrame_ is set.
        entries_.insert(entries_.begin(), static_cast<size_t>(firstFrame_ - frame) * static_cast<size_t>(positions_), 0);
    }
    firstFrame_ = frame;
}

void BayTable::UseFramesUpTo(int32_t frame) {
    entries_.resize(static_cast<size_t>(frame - firstFrame_ + 1) * static_cast<size_t>(positions_), 0);
}
