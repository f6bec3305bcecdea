#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace generator {

// A map from a pair key (two node numbers above 0 packed into 64 bits, so never 0) to a value,
// in one flat array with linear probing: a lookup touches one or two cache lines, where a
// node-based map follows a pointer per entry. A building of hundreds of frames joins hundreds of
// thousands of node pairs, each looked up as it is joined.
template <class Value>
class PairTable {
public:
    // The value of the key, or nullptr.
    Value* Find(uint64_t key) {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & Mask()) {
            if (slots_[i].key == key) return &slots_[i].value;
            if (slots_[i].key == kEmpty) return nullptr;
        }
    }

    // Adds the key, which must not be there yet and not be 0.
    void Insert(uint64_t key, Value value) {
        if (2 * (size_ + 1) > slots_.size()) Grow();
        size_t i = Home(key);
        while (slots_[i].key != kEmpty) i = (i + 1) & Mask();
        slots_[i] = {key, std::move(value)};
        ++size_;
    }

    void Clear() {
        slots_.clear();
        size_ = 0;
    }

    size_t Size() const { return size_; }

private:
    static constexpr uint64_t kEmpty = 0;
    struct Slot {
        uint64_t key = kEmpty;
        Value value{};
    };

    size_t Mask() const { return slots_.size() - 1; }
    // The pair's two halves mixed (the finaliser of splitmix64), so neighbouring pairs spread out.
    size_t Home(uint64_t key) const {
        key ^= key >> 30;
        key *= 0xbf58476d1ce4e5b9ULL;
        key ^= key >> 27;
        key *= 0x94d049bb133111ebULL;
        key ^= key >> 31;
        return static_cast<size_t>(key) & Mask();
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
        size_ = 0;
        for (Slot& slot : old) {
            if (slot.key != kEmpty) Insert(slot.key, std::move(slot.value));
        }
    }

    std::vector<Slot> slots_;
    size_t size_ = 0;
};

}  // namespace generator
