#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace generator {

// A map from a pair key (two node numbers above 0 packed into 64 bits: the first in the upper half)
// to a value, ordered by the first node: a list head per first node in one array indexed by the
// node's number, and the pairs of each first node chained in one array of entries in the order they
// were added. A run joins nodes soon after it makes them and numbers them in that order, so the
// heads and entries a lookup reads are mostly the recent ones, already in the cache, where a hash
// of the pair sends every lookup of a large building to a cold line of a table of megabytes.
// The heads span the first nodes' numbers from the lowest to the highest seen: four bytes per node
// number of that range, which the host hands out without gaps.
template <class Value>
class PairTable {
public:
    // The value of the key, or nullptr.
    Value* Find(uint64_t key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    const Value* Find(uint64_t key) const {
        const uint32_t first = First(key);
        if (first < base_ || first - base_ >= heads_.size()) return nullptr;
        const uint32_t second = Second(key);
        for (int32_t i = heads_[first - base_]; i != kNone; i = entries_[static_cast<size_t>(i)].next) {
            const Entry& entry = entries_[static_cast<size_t>(i)];
            if (entry.second == second) return &entry.value;
        }
        return nullptr;
    }

    // Adds the key, which must not be there yet and not be 0.
    void Insert(uint64_t key, Value value) {
        int32_t& head = HeadOf(First(key));
        entries_.push_back(Entry{Second(key), head, std::move(value)});
        head = static_cast<int32_t>(entries_.size() - 1);
    }

    // Empties the table and keeps its memory for the next run.
    void Clear() {
        heads_.clear();
        entries_.clear();
        base_ = 0;
    }

    size_t Size() const { return entries_.size(); }

private:
    static constexpr int32_t kNone = -1;
    struct Entry {
        uint32_t second;
        int32_t next;  // the previous pair of the same first node, kNone after the last
        Value value;
    };

    static uint32_t First(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
    static uint32_t Second(uint64_t key) { return static_cast<uint32_t>(key); }

    // The list head of a first node, the span of heads widened to it when needed.
    int32_t& HeadOf(uint32_t first) {
        if (heads_.empty()) base_ = first;
        if (first < base_) {
            // Room below for as many again, so that ever lower first nodes widen the span a
            // logarithmic number of times.
            const uint32_t below = std::min<uint32_t>(first, static_cast<uint32_t>(heads_.size()));
            const uint32_t newBase = first - below;
            heads_.insert(heads_.begin(), base_ - newBase, kNone);
            base_ = newBase;
        }
        const size_t index = first - base_;
        if (index >= heads_.size()) heads_.resize(index + 1, kNone);
        return heads_[index];
    }

    uint32_t base_ = 0;  // the first node of heads_[0]
    std::vector<int32_t> heads_;
    std::vector<Entry> entries_;
};

// A set of pair keys (never 0) for the few pairs of one frame: open addressing in a power-of-two
// array that Clear keeps, so that a set emptied for every frame allocates nothing after the first
// frames and, unlike PairTable, costs nothing for far-apart node numbers (a column line made by the
// bay on the left).
class PairSet {
public:
    // True when the key was not in the set yet.
    bool Insert(uint64_t key) {
        if (2 * (size_ + 1) > slots_.size()) Grow();
        for (size_t i = SlotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i] == key) return false;
            if (slots_[i] == kEmpty) {
                slots_[i] = key;
                ++size_;
                return true;
            }
        }
    }

    void Clear() {
        std::fill(slots_.begin(), slots_.end(), kEmpty);
        size_ = 0;
    }

    size_t Size() const { return size_; }

private:
    static constexpr uint64_t kEmpty = 0;

    // Fibonacci hashing: the upper bits of the product spread keys that differ in either half.
    size_t SlotOf(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }

    void Grow() {
        std::vector<uint64_t> old = std::move(slots_);
        const size_t capacity = old.empty() ? 64 : 2 * old.size();
        slots_.assign(capacity, kEmpty);
        shift_ = 64;
        for (size_t c = capacity; c > 1; c /= 2) --shift_;
        size_ = 0;
        for (const uint64_t key : old) {
            if (key != kEmpty) Insert(key);
        }
    }

    std::vector<uint64_t> slots_;
    size_t size_ = 0;
    int shift_ = 64;
};

}  // namespace generator
