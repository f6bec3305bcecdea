#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace host {

// Positions of numbered items (nodes, bars) in an array, looked up by number: one open-addressed
// table without an allocation per item, for the structure cache's checks of every addition.
class NumberIndex {
public:
    static constexpr int32_t kAbsent = -1;

    // The position stored for a number; kAbsent when there is none.
    int32_t Find(int32_t number) const {
        if (slots_.empty()) return kAbsent;
        const Slot& slot = slots_[SlotOf(number)];
        return slot.number == number ? slot.position : kAbsent;
    }
    bool Contains(int32_t number) const { return Find(number) != kAbsent; }

    // Stores a number that is not stored yet.
    void Insert(int32_t number, int32_t position) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        slots_[SlotOf(number)] = Slot{number, position};
        ++used_;
    }

    void Clear() {
        slots_.clear();
        used_ = 0;
        shift_ = 64;
    }

private:
    static constexpr int32_t kFree = std::numeric_limits<int32_t>::min();
    struct Slot {
        int32_t number = kFree;
        int32_t position = kAbsent;
    };

    size_t SlotOf(int32_t number) const {
        // Fibonacci hashing: consecutive numbers land far apart, and the top bits index the table.
        const size_t mask = slots_.size() - 1;
        const uint64_t key = static_cast<uint32_t>(number);
        for (size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);; i = (i + 1) & mask) {
            if (slots_[i].number == number || slots_[i].number == kFree) return i;
        }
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
};

}  // namespace host
