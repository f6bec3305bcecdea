#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A bay table: the host numbers of one kind of node or bar of a bay, indexed (position, frame),
// both from 0. An entry of 0 or less means that there is no node or bar at that place.
//
// The table is bounds-safe: reading outside it answers 0 (no node or bar there) and writing outside
// it changes nothing, so that a generator that meets more levels or frames than a table was sized
// for leaves those members out instead of ending the run.
//
// The generators fill a table frame by frame: its memory is reserved for every frame at once but
// zeroed and used only up to the last frame written, so that the frame being filled is the one
// just zeroed, still in the cache, and a table written in its first frames only (a front gable
// frame) costs no more than those frames.
class BayTable {
public:
    BayTable() = default;
    BayTable(int32_t positions, int32_t frames);

    int32_t Positions() const { return positions_; }
    int32_t Frames() const { return frames_; }
    // Changes the size, keeping the entries that still fit; new entries are 0. IndexError for a
    // negative size.
    void Resize(int32_t positions, int32_t frames);

    // 0 outside the table. Inline: the generators read and write tables in their innermost loops.
    int32_t operator()(int32_t position, int32_t frame) const {
        if (!Contains(position, frame)) return 0;
        const size_t slot = Slot(position, frame);
        return slot < entries_.size() ? entries_[slot] : 0;
    }
    // Nothing outside the table.
    void Set(int32_t position, int32_t frame, int32_t number) {
        if (!Contains(position, frame)) return;
        const size_t slot = Slot(position, frame);
        if (slot >= entries_.size()) {
            if (number == 0) return;  // reads as 0 already
            UseFramesUpTo(frame);
        }
        entries_[slot] = number;
    }

private:
    // Zeroed entries for every frame up to frame, in the memory reserved for the table.
    void UseFramesUpTo(int32_t frame);
    bool Contains(int32_t position, int32_t frame) const {
        return position >= 0 && position < positions_ && frame >= 0 && frame < frames_;
    }
    size_t Slot(int32_t position, int32_t frame) const {
        return static_cast<size_t>(frame) * static_cast<size_t>(positions_) + static_cast<size_t>(position);
    }

    int32_t positions_ = 0;
    int32_t frames_ = 0;
    std::vector<int32_t> entries_;  // frames 0 .. written, positions_ each; capacity for all frames
};
