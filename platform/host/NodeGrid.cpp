#include "platform/host/NodeGrid.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
// Far coordinates share the outermost cells; the distance test keeps the answer right.
constexpr double kCellLimit = 4.0e18;
}  // namespace

NodeGrid::NodeGrid(double tolerance) : tolerance_(tolerance) {}

size_t NodeGrid::CellHash::operator()(const Cell& cell) const noexcept {
    // Cells of a model lie on regular spacings; a full mix keeps them apart in the buckets.
    auto mix = [](uint64_t h) {
        h ^= h >> 30;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 27;
        h *= 0x94D049BB133111EBull;
        return h ^ (h >> 31);
    };
    const uint64_t h = mix(static_cast<uint64_t>(cell.x)) ^ mix(static_cast<uint64_t>(cell.y) + 0x9E3779B97F4A7C15ull) ^
                       mix(static_cast<uint64_t>(cell.z) + 0x3C6EF372FE94F82Aull);
    return static_cast<size_t>(h);
}

int64_t NodeGrid::CellIndex(double coordinate) const {
    const double index = std::floor(coordinate / tolerance_);
    return static_cast<int64_t>(std::clamp(index, -kCellLimit, kCellLimit));
}

NodeGrid::Cell NodeGrid::CellOf(const Point& point) const {
    return Cell{CellIndex(point.x), CellIndex(point.y), CellIndex(point.z)};
}

void NodeGrid::Insert(int32_t number, const Point& point) {
    cells_[CellOf(point)].push_back(Entry{number, point});
}

void NodeGrid::Remove(int32_t number, const Point& point) {
    const auto cell = cells_.find(CellOf(point));
    if (cell == cells_.end()) return;
    std::vector<Entry>& entries = cell->second;
    std::erase_if(entries, [number](const Entry& e) { return e.number == number; });
    if (entries.empty()) cells_.erase(cell);
}

void NodeGrid::Clear() { cells_.clear(); }

int32_t NodeGrid::FindNear(const Point& point) const {
    if (cells_.empty()) return 0;
    const Cell centre = CellOf(point);
    const double limit = tolerance_ * tolerance_;
    int32_t found = 0;
    for (int64_t dx = -1; dx <= 1; ++dx) {
        for (int64_t dy = -1; dy <= 1; ++dy) {
            for (int64_t dz = -1; dz <= 1; ++dz) {
                const auto cell = cells_.find(Cell{centre.x + dx, centre.y + dy, centre.z + dz});
                if (cell == cells_.end()) continue;
                for (const Entry& e : cell->second) {
                    const double ex = e.point.x - point.x;
                    const double ey = e.point.y - point.y;
                    const double ez = e.point.z - point.z;
                    if (ex * ex + ey * ey + ez * ez <= limit && (found == 0 || e.number < found)) {
                        found = e.number;
                    }
                }
            }
        }
    }
    return found;
}

}  // namespace host
