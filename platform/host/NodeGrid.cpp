#include "platform/host/NodeGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace host {

namespace {
// Far coordinates share the outermost cells; the distance test keeps the answer right.
constexpr double kCellLimit = 4.0e18;
constexpr double kCellsPerTolerance = 1024.0;
constexpr size_t kMinSlots = 16;
// Removed points are dropped once there are this many and they outnumber the others.
constexpr size_t kCompactAfter = 1024;
}  // namespace

NodeGrid::NodeGrid(double tolerance)
    : tolerance_(tolerance), cellsPerUnit_(1.0 / (tolerance * kCellsPerTolerance)), reach_(2.0 * tolerance) {}

int64_t NodeGrid::CellIndex(double coordinate) const {
    // A product rather than a quotient: the same point falls in the same cell every time, and the
    // cells a lookup reads cover the reach however the product rounds.
    const double index = std::floor(coordinate * cellsPerUnit_);
    return static_cast<int64_t>(std::clamp(index, -kCellLimit, kCellLimit));
}

NodeGrid::Cell NodeGrid::CellOf(const Point& point) const {
    return Cell{CellIndex(point.x), CellIndex(point.y), CellIndex(point.z)};
}

uint64_t NodeGrid::HashOf(const Cell& cell) {
    // The cells of a model lie on regular spacings; odd multipliers and a fold of the high bits
    // spread them over the table.
    uint64_t h = static_cast<uint64_t>(cell.x) * 0x9E3779B97F4A7C15ull +
                 static_cast<uint64_t>(cell.y) * 0xC2B2AE3D27D4EB4Full +
                 static_cast<uint64_t>(cell.z) * 0x165667B19E3779F9ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return h;
}

size_t NodeGrid::SlotOf(uint64_t hash) const {
    // The home slot takes the hash's lower bits and the tag its upper half, so that two cells of
    // one home rarely share a tag.
    const auto tag = static_cast<uint32_t>(hash >> 32);
    const size_t mask = slots_.size() - 1;
    for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.first == kUnused || slot.tag == tag) return i;
    }
}

int32_t& NodeGrid::HeadOf(const Cell& cell) {
    const uint64_t hash = HashOf(cell);
    Slot& slot = slots_[SlotOf(hash)];
    if (slot.first == kUnused) {
        slot = Slot{static_cast<uint32_t>(hash >> 32), kNone};
        ++usedSlots_;
    }
    return slot.first;
}

void NodeGrid::Rehash(size_t slotCount) {
    // The slots keep no whole cell, so the points are chained again from their own positions;
    // cells emptied by removals are left behind.
    slots_.assign(slotCount, Slot{0, kUnused});
    usedSlots_ = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.number == 0) continue;
        int32_t& head = HeadOf(CellOf(entry.point));
        entry.next = head;
        head = static_cast<int32_t>(i);
    }
}

void NodeGrid::Reserve(size_t morePoints) {
    // At least half again the room, so that many small reservations still grow it geometrically.
    if (entries_.size() + morePoints > entries_.capacity()) {
        entries_.reserve(std::max(entries_.size() + morePoints, entries_.capacity() + entries_.capacity() / 2));
    }
    const size_t wanted = std::bit_ceil(std::max(kMinSlots, (usedSlots_ + morePoints) * 2));
    if (wanted > slots_.size()) Rehash(wanted);
}

void NodeGrid::Insert(int32_t number, const Point& point) {
    if (slots_.empty() || (usedSlots_ + 1) * 2 > slots_.size()) {
        Rehash(std::max(kMinSlots, slots_.size() * 2));
    }
    int32_t& head = HeadOf(CellOf(point));
    entries_.push_back(Entry{point, number, head});
    head = static_cast<int32_t>(entries_.size() - 1);
}

void NodeGrid::Remove(int32_t number, const Point& point) {
    if (slots_.empty()) return;
    Slot& slot = slots_[SlotOf(HashOf(CellOf(point)))];
    if (slot.first == kUnused) return;
    for (int32_t* link = &slot.first; *link != kNone;) {
        Entry& entry = entries_[static_cast<size_t>(*link)];
        if (entry.number != number) {
            link = &entry.next;
            continue;
        }
        *link = entry.next;
        entry.number = 0;
        ++removed_;
    }
    if (removed_ >= kCompactAfter && removed_ * 2 > entries_.size()) Compact();
}

void NodeGrid::Compact() {
    std::vector<Entry> kept;
    kept.reserve(entries_.size() - removed_);
    for (const Entry& entry : entries_) {
        if (entry.number != 0) kept.push_back(entry);
    }
    Clear();
    Reserve(kept.size());
    for (const Entry& entry : kept) Insert(entry.number, entry.point);
}

void NodeGrid::Clear() {
    slots_.clear();
    usedSlots_ = 0;
    entries_.clear();
    removed_ = 0;
}

int32_t NodeGrid::NearestIn(const Cell& cell, const Point& point, int32_t found) const {
    const double limit = tolerance_ * tolerance_;
    for (int32_t i = slots_[SlotOf(HashOf(cell))].first; i >= 0;) {
        const Entry& e = entries_[static_cast<size_t>(i)];
        const double ex = e.point.x - point.x;
        const double ey = e.point.y - point.y;
        const double ez = e.point.z - point.z;
        if (ex * ex + ey * ey + ez * ez <= limit && (found == 0 || e.number < found)) found = e.number;
        i = e.next;
    }
    return found;
}

int32_t NodeGrid::FindNear(const Point& point) const {
    if (entries_.size() == removed_) return 0;
    // The cells any accepted point can lie in: nearly always the one cell of `point`.
    const Cell low = CellOf(Point{point.x - reach_, point.y - reach_, point.z - reach_});
    const Cell high = CellOf(Point{point.x + reach_, point.y + reach_, point.z + reach_});
    int32_t found = 0;
    for (int64_t x = low.x; x <= high.x; ++x) {
        for (int64_t y = low.y; y <= high.y; ++y) {
            for (int64_t z = low.z; z <= high.z; ++z) found = NearestIn(Cell{x, y, z}, point, found);
        }
    }
    return found;
}

}  // namespace host
