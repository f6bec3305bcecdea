#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A bay table: the host numbers of one kind of node or bar of a bay, indexed (position, frame),
// both from 0. An entry of 0 or less means that there is no node or bar at that place. Reading or
// writing outside the table raises core::IndexError.
class BayTable {
public:
    BayTable() = default;
    BayTable(int32_t positions, int32_t frames);

    int32_t Positions() const { return positions_; }
    int32_t Frames() const { return frames_; }
    // Changes the size, keeping the entries that still fit; new entries are 0.
    void Resize(int32_t positions, int32_t frames);

    int32_t operator()(int32_t position, int32_t frame) const;
    int32_t& operator()(int32_t position, int32_t frame);

private:
    size_t Slot(int32_t position, int32_t frame) const;

    int32_t positions_ = 0;
    int32_t frames_ = 0;
    std::vector<int32_t> entries_;
};
