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
        return Contains(position, frame) ? entries_[Slot(position, frame)] : 0;
    }
    // Nothing outside the table.
    void Set(int32_t position, int32_t frame, int32_t number) {
        if (Contains(position, frame)) entries_[Slot(position, frame)] = number;
    }

private:
    bool Contains(int32_t position, int32_t frame) const {
        return position >= 0 && position < positions_ && frame >= 0 && frame < frames_;
    }
    size_t Slot(int32_t position, int32_t frame) const {
        return static_cast<size_t>(frame) * static_cast<size_t>(positions_) + static_cast<size_t>(position);
    }

    int32_t positions_ = 0;
    int32_t frames_ = 0;
    std::vector<int32_t> entries_;
};
