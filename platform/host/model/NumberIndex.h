#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace host {

// Positions of numbered items (nodes, bars) in an array, looked up by number, for the structure
// cache's checks of every addition. Items numbered in sequence at positions 0, 1, 2 ... (a
// generator's bars) are answered by arithmetic, without a table; the first item out of sequence
// moves them into one open-addressed table without an allocation per item.
class NumberIndex {
public:
    static constexpr int32_t kAbsent = -1;

    // The position stored for a number; kAbsent when there is none.
    int32_t Find(int32_t number) const {
        const int64_t offset = int64_t{number} - sequenceFirst_;
        if (offset >= 0 && offset < sequenceCount_) return static_cast<int32_t>(offset);
        if (slots_.empty()) return kAbsent;
        const Slot& slot = slots_[SlotOf(number)];
        return slot.number == number ? slot.position : kAbsent;
    }
    bool Contains(int32_t number) const { return Find(number) != kAbsent; }

    // Stores a number that is not stored yet.
    void Insert(int32_t number, int32_t position) {
        if (slots_.empty() && position == sequenceCount_ &&
            (sequenceCount_ == 0 || int64_t{number} == sequenceFirst_ + sequenceCount_)) {
            if (sequenceCount_ == 0) sequenceFirst_ = number;
            ++sequenceCount_;
            return;
        }
        if (sequenceCount_ > 0) MoveSequenceIntoTable();
        Store(number, position);
    }

    void Clear() {
        slots_.clear();
        used_ = 0;
        shift_ = 64;
        sequenceFirst_ = 0;
        sequenceCount_ = 0;
    }

private:
    static constexpr int32_t kFree = std::numeric_limits<int32_t>::min();
    static constexpr int kRunBits = 4;
    struct Slot {
        int32_t number = kFree;
        int32_t position = kAbsent;
    };

    // Sixteen consecutive numbers share an aligned run of sixteen slots (two cache lines), and the
    // runs are spread over the table by Fibonacci hashing of the number's upper bits: items numbered
    // in sequence, as a model's bars are, are not each a cache miss, and strided numbers still
    // spread.
    size_t HomeOf(int32_t number) const {
        const uint64_t key = static_cast<uint32_t>(number);
        const int runBits = 64 - shift_ - kRunBits;
        const uint64_t run = runBits > 0 ? ((key >> kRunBits) * 0x9E3779B97F4A7C15ull) >> (64 - runBits) : 0;
        return static_cast<size_t>((run << kRunBits) | (key & ((1u << kRunBits) - 1)));
    }

    size_t SlotOf(int32_t number) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = HomeOf(number);; i = (i + 1) & mask) {
            if (slots_[i].number == number || slots_[i].number == kFree) return i;
        }
    }

    void Store(int32_t number, int32_t position) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        slots_[SlotOf(number)] = Slot{number, position};
        ++used_;
    }

    void MoveSequenceIntoTable() {
        const int64_t count = sequenceCount_;
        sequenceCount_ = 0;
        for (int64_t i = 0; i < count; ++i) Store(static_cast<int32_t>(sequenceFirst_ + i), static_cast<int32_t>(i));
    }

    void Grow() {
        std::vector<Slot> old(std::max<size_t>(16, slots_.size() * 2));
        old.swap(slots_);
        shift_ = 64 - std::countr_zero(slots_.size());
        for (const Slot& slot : old) {
            if (slot.number != kFree) slots_[SlotOf(slot.number)] = slot;
        }
    }

    std::vector<Slot> slots_;  // a power of two in size, or empty
    size_t used_ = 0;
    int shift_ = 64;
    // Numbers sequenceFirst_ .. sequenceFirst_ + sequenceCount_ - 1 at positions 0 .. sequenceCount_ - 1,
    // while the table is empty.
    int64_t sequenceFirst_ = 0;
    int64_t sequenceCount_ = 0;
};

}  // namespace host
