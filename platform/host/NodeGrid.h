#pragma once

#include "platform/host/Point.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace host {

// A spatial hash of numbered points for the node merge: cells as wide as the tolerance, so that a
// point within the tolerance of another lies in the same cell or a neighbouring one, and a lookup
// reads at most 27 small cells whatever the number of points.
class NodeGrid {
public:
    explicit NodeGrid(double tolerance);

    void Insert(int32_t number, const Point& point);
    void Remove(int32_t number, const Point& point);
    void Clear();

    // The lowest number among the points within the tolerance of `point` (distance <= tolerance);
    // 0 when there is none.
    int32_t FindNear(const Point& point) const;

private:
    struct Cell {
        int64_t x;
        int64_t y;
        int64_t z;
        bool operator==(const Cell&) const = default;
    };
    struct CellHash {
        size_t operator()(const Cell& cell) const noexcept;
    };
    struct Entry {
        int32_t number;
        Point point;
    };

    Cell CellOf(const Point& point) const;
    int64_t CellIndex(double coordinate) const;

    double tolerance_;
    std::unordered_map<Cell, std::vector<Entry>, CellHash> cells_;
};

}  // namespace host
