#pragma once

#include "platform/host/model/Point.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

// A spatial hash of numbered points for the node merge, in two levels so that its memory is read
// where the points lie. Space is cut into cells 8192 tolerances wide (8 mm for the model's 1e-6),
// so that a lookup reads one cell, and its neighbours only for a point within the tolerance of a
// cell's face; the cells are grouped into blocks of 1024 cells a side (8.4 m). Each block keeps its
// own small open-addressed table of its cells, all of them in one array: a generator that makes a
// building frame by frame asks for points of a few blocks at a time, whose tables stay in the
// processor's cache however large the building grows, where one table for the whole building would
// be read at a random place for every new node. A cell's slot holds its exact place in the block
// (ten bits an axis) and its first point; the points live in one array in the order of insertion,
// chained per cell: no allocation per point.
class NodeGrid {
public:
    explicit NodeGrid(double tolerance);

    void Insert(int32_t number, const Point& point);
    void Remove(int32_t number, const Point& point);
    void Clear();
    bool Empty() const { return entries_.size() == removed_; }
    // Makes room for this many more points, so that filling the grid does not move its arrays step
    // by step.
    void Reserve(size_t morePoints);

    // The lowest number among the points within the tolerance of `point` (distance <= tolerance);
    // 0 when there is none.
    int32_t FindNear(const Point& point) const;

private:
    struct Cell {
        int64_t x;
        int64_t y;
        int64_t z;
    };
    // A slot of a block's table: the cell's place in its block and the first of the cell's points
    // (kNone for a cell left empty by removals); kFreeKey for a free slot.
    struct Slot {
        uint32_t key;
        int32_t first;
    };
    // A block and its table of cells: slots_[offset, offset + mask], a power of two in size.
    struct Block {
        int64_t x;
        int64_t y;
        int64_t z;
        size_t offset;
        uint32_t mask;
        uint32_t usedSlots;
    };
    struct Entry {
        Point point;
        int32_t number;  // 0 once removed
        int32_t next;    // the next point of the cell, kNone at the end
    };
    static constexpr int32_t kNone = -1;
    static constexpr uint32_t kFreeKey = 0xFFFFFFFFu;

    int64_t CellIndex(double coordinate) const;
    Cell CellOf(const Point& point) const;
    // The block of a cell, or kNone.
    int32_t FindBlock(const Cell& cell) const;
    // The block of a cell, made when it has none.
    Block& BlockFor(const Cell& cell);
    // The size of a new block's table.
    uint32_t FirstTableSlots() const;
    // The slot of a cell's key in its block's table, or the free slot where it would go.
    static size_t SlotIn(const Block& block, const std::vector<Slot>& slots, uint32_t key);
    // The head of a cell's chain of points; the cell gets a slot when it has none.
    int32_t& HeadOf(const Cell& cell);
    // Moves a block's table to a new place twice its size at the end of slots_.
    void GrowTable(Block& block);
    void GrowBlockIndex();
    int32_t NearestIn(const Cell& cell, const Point& point, int32_t found) const;
    // Drops removed points once they outnumber the others.
    void Compact();

    double tolerance_;
    double cellsPerUnit_;  // the inverse of the cells' width
    // Wider than the tolerance by more than rounding, so that the cells a lookup reads include every
    // cell of a point the distance test accepts.
    double reach_;
    std::vector<int32_t> blockIndex_;  // blocks_ by their hash, open-addressed; a power of two, or empty
    std::vector<Block> blocks_;
    std::vector<Slot> slots_;  // the blocks' tables, and those they outgrew
    std::vector<Entry> entries_;
    size_t removed_ = 0;
};

}  // namespace host
