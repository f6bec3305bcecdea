#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// A bay table: the host numbers of one kind of node or bar of a bay, indexed (position, frame),
// both from 0. An entry of 0 or less means that there is no node or bar at that place.
//
// The table is bounds-safe: reading outside it answers 0 (no node or bar there) and writing outside
// it changes nothing, so that a generator that meets more levels or frames than a table was sized
// for leaves those members out instead of ending the run.
//
// The generators fill a table frame by frame: its memory is reserved for every frame at once but
// zeroed and used only from the first to the last frame written, so that the frame being filled is
// the one just zeroed, still in the cache, and a table written in a few frames only (a gable frame
// at the front or the rear) costs no more than those frames, also to those who walk it.
class BayTable {
public:
    BayTable() = default;
    BayTable(int32_t positions, int32_t frames);

    int32_t Positions() const { return positions_; }
    int32_t Frames() const { return frames_; }
    // Changes the size, keeping the entries that still fit; new entries are 0. IndexError for a
    // negative size.
    void Resize(int32_t positions, int32_t frames);

    // The frames written so far, as the first and one past the last: every entry outside them is
    // 0, so that a walk of the table need not read them. Both 0 while nothing is written.
    int32_t FirstFrameInUse() const { return entries_.empty() ? 0 : firstFrame_; }
    int32_t EndFrameInUse() const {
        return entries_.empty() ? 0 : firstFrame_ + static_cast<int32_t>(entries_.size() / static_cast<size_t>(positions_));
    }

    // The entries of a frame in use (FirstFrameInUse to EndFrameInUse), Positions() of them.
    const int32_t* Row(int32_t frame) const { return entries_.data() + Slot(0, frame); }

    // 0 outside the table. Inline: the generators read and write tables in their innermost loops.
    int32_t operator()(int32_t position, int32_t frame) const {
        if (!Contains(position, frame) || frame < firstFrame_) return 0;
        const size_t slot = Slot(position, frame);
        return slot < entries_.size() ? entries_[slot] : 0;
    }
    // Nothing outside the table.
    void Set(int32_t position, int32_t frame, int32_t number) {
        if (!Contains(position, frame)) return;
        if (frame < firstFrame_) {
            if (number == 0) return;  // reads as 0 already
            UseFramesFrom(frame);
        }
        const size_t slot = Slot(position, frame);
        if (slot >= entries_.size()) {
            if (number == 0) return;
            UseFramesUpTo(frame);
        }
        entries_[slot] = number;
    }

private:
    // No frame stored: every frame reads 0 and the first one written becomes the first in use.
    static constexpr int32_t kNoFrame = std::numeric_limits<int32_t>::max();

    // Zeroed entries for every frame from frame to the first in use (the first frame written when
    // none is), in front of those in use.
    void UseFramesFrom(int32_t frame);
    // Zeroed entries for every frame up to frame, in the memory reserved for the table.
    void UseFramesUpTo(int32_t frame);
    bool Contains(int32_t position, int32_t frame) const {
        return position >= 0 && position < positions_ && frame >= 0 && frame < frames_;
    }
    // The place of an entry of a frame not before the first in use.
    size_t Slot(int32_t position, int32_t frame) const {
        return static_cast<size_t>(frame - firstFrame_) * static_cast<size_t>(positions_) + static_cast<size_t>(position);
    }

    int32_t positions_ = 0;
    int32_t frames_ = 0;
    int32_t firstFrame_ = kNoFrame;
    // Frames firstFrame_ .. the last written, positions_ each; capacity for all frames.
    std::vector<int32_t> entries_;
};
