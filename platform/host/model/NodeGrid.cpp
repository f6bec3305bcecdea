#include "platform/host/model/NodeGrid.h"

#include "platform/host/model/NumberedStore.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
// Far coordinates share the outermost cells; the distance test keeps the answer right.
constexpr double kCellLimit = 4.0e18;
constexpr double kCellsPerTolerance = 8192.0;
// A block is 2^kBlockBits cells a side, so that a cell's place in its block fits 30 bits.
constexpr int kBlockBits = 10;
constexpr int64_t kInBlock = (int64_t{1} << kBlockBits) - 1;
// The first blocks' tables fill one cache line; a table grows past three quarters full.
constexpr uint32_t kFirstTableSlots = 8;
// A new block's table starts at most this large (8 KB): a block far from the others takes little room.
constexpr uint32_t kMostFirstTableSlots = 1024;
constexpr size_t kMinBlockIndex = 16;
// Removed points are dropped once there are this many and they outnumber the others.
constexpr size_t kCompactAfter = 1024;

uint64_t Mix(uint64_t h) {
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return h;
}

// The block of a cell index (a floor division: the shift of a negative index rounds down).
int64_t BlockOf(int64_t cell) { return cell >> kBlockBits; }

// The cell's place in its block, ten bits an axis; never the free key.
uint32_t KeyOf(int64_t x, int64_t y, int64_t z) {
    return static_cast<uint32_t>(((x & kInBlock) << (2 * kBlockBits)) | ((y & kInBlock) << kBlockBits) | (z & kInBlock));
}

size_t BlockHash(int64_t x, int64_t y, int64_t z) {
    // The blocks of a model lie side by side; odd multipliers and a fold of the high bits spread
    // them over the index.
    return static_cast<size_t>(Mix(static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull +
                                   static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full +
                                   static_cast<uint64_t>(z) * 0x165667B19E3779F9ull));
}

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

int32_t NodeGrid::FindBlock(const Cell& cell) const {
    if (blockIndex_.empty()) return kNone;
    const int64_t x = BlockOf(cell.x);
    const int64_t y = BlockOf(cell.y);
    const int64_t z = BlockOf(cell.z);
    const size_t mask = blockIndex_.size() - 1;
    for (size_t i = BlockHash(x, y, z) & mask;; i = (i + 1) & mask) {
        const int32_t b = blockIndex_[i];
        if (b == kNone) return kNone;
        const Block& block = blocks_[static_cast<size_t>(b)];
        if (block.x == x && block.y == y && block.z == z) return b;
    }
}

void NodeGrid::GrowBlockIndex() {
    blockIndex_.assign(std::max(kMinBlockIndex, blockIndex_.size() * 2), kNone);
    const size_t mask = blockIndex_.size() - 1;
    for (size_t b = 0; b < blocks_.size(); ++b) {
        const Block& block = blocks_[b];
        size_t i = BlockHash(block.x, block.y, block.z) & mask;
        while (blockIndex_[i] != kNone) i = (i + 1) & mask;
        blockIndex_[i] = static_cast<int32_t>(b);
    }
}

NodeGrid::Block& NodeGrid::BlockFor(const Cell& cell) {
    if (const int32_t b = FindBlock(cell); b != kNone) return blocks_[static_cast<size_t>(b)];
    if ((blocks_.size() + 1) * 2 > blockIndex_.size()) GrowBlockIndex();
    const uint32_t tableSlots = FirstTableSlots();
    const Block block{BlockOf(cell.x), BlockOf(cell.y), BlockOf(cell.z), slots_.size(), tableSlots - 1, 0};
    slots_.resize(slots_.size() + tableSlots, Slot{kFreeKey, kNone});
    const size_t mask = blockIndex_.size() - 1;
    size_t i = BlockHash(block.x, block.y, block.z) & mask;
    while (blockIndex_[i] != kNone) i = (i + 1) & mask;
    blockIndex_[i] = static_cast<int32_t>(blocks_.size());
    return blocks_.emplace_back(block);
}

uint32_t NodeGrid::FirstTableSlots() const {
    // A model's blocks fill alike (a building's frames repeat): a new block's table starts large
    // enough for the mean count of points a block holds, so that it does not grow through every size
    // as the blocks before it did. Blocks of few points bring the mean down again.
    const size_t pointsPerBlock = blocks_.empty() ? 0 : (entries_.size() - removed_) / blocks_.size();
    uint32_t slots = kFirstTableSlots;
    while (slots < kMostFirstTableSlots && size_t{slots} * 3 < pointsPerBlock * 4) slots *= 2;
    return slots;
}

size_t NodeGrid::SlotIn(const Block& block, const std::vector<Slot>& slots, uint32_t key) {
    // The cells of a model lie on regular spacings; the upper half of a multiplicative hash spreads
    // them over the table.
    const auto home = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32);
    for (size_t i = home & block.mask;; i = (i + 1) & block.mask) {
        const Slot& slot = slots[block.offset + i];
        if (slot.key == key || slot.key == kFreeKey) return block.offset + i;
    }
}

void NodeGrid::GrowTable(Block& block) {
    const size_t oldOffset = block.offset;
    const size_t oldSize = size_t{block.mask} + 1;
    block.offset = slots_.size();
    block.mask = static_cast<uint32_t>(oldSize * 2 - 1);
    slots_.resize(slots_.size() + oldSize * 2, Slot{kFreeKey, kNone});
    // A slot names its cell exactly, so it moves whole, chain and all. The old place stays unused:
    // the tables a block leaves behind are smaller than its table in use, together.
    for (size_t i = oldOffset; i < oldOffset + oldSize; ++i) {
        const Slot slot = slots_[i];
        if (slot.key != kFreeKey) slots_[SlotIn(block, slots_, slot.key)] = slot;
    }
}

int32_t& NodeGrid::HeadOf(const Cell& cell) {
    Block& block = BlockFor(cell);
    const uint32_t key = KeyOf(cell.x, cell.y, cell.z);
    size_t at = SlotIn(block, slots_, key);
    if (slots_[at].key == kFreeKey) {
        if ((size_t{block.usedSlots} + 1) * 4 > (size_t{block.mask} + 1) * 3) {
            GrowTable(block);
            at = SlotIn(block, slots_, key);
        }
        slots_[at] = Slot{key, kNone};
        ++block.usedSlots;
    }
    return slots_[at].first;
}

void NodeGrid::Reserve(size_t morePoints) {
    detail::ReserveMore(entries_, morePoints);
    // A block's table holds between one and three slots a point, and more for blocks of one point.
    detail::ReserveMore(slots_, morePoints * 2);
}

void NodeGrid::Insert(int32_t number, const Point& point) {
    int32_t& head = HeadOf(CellOf(point));
    entries_.push_back(Entry{point, number, head});
    head = static_cast<int32_t>(entries_.size() - 1);
}

void NodeGrid::Remove(int32_t number, const Point& point) {
    const Cell cell = CellOf(point);
    const int32_t b = FindBlock(cell);
    if (b == kNone) return;
    Slot& slot = slots_[SlotIn(blocks_[static_cast<size_t>(b)], slots_, KeyOf(cell.x, cell.y, cell.z))];
    if (slot.key == kFreeKey) return;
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
    blockIndex_.clear();
    blocks_.clear();
    slots_.clear();
    entries_.clear();
    removed_ = 0;
}

int32_t NodeGrid::NearestIn(const Cell& cell, const Point& point, int32_t found) const {
    const int32_t b = FindBlock(cell);
    if (b == kNone) return found;
    const uint32_t key = KeyOf(cell.x, cell.y, cell.z);
    const Slot& slot = slots_[SlotIn(blocks_[static_cast<size_t>(b)], slots_, key)];
    if (slot.key != key) return found;
    const double limit = tolerance_ * tolerance_;
    for (int32_t i = slot.first; i >= 0;) {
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
    if (Empty()) return 0;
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
