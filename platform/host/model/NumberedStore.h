#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace host::detail {

// Whether numbers asked in ascending order are in a distinct ascending list: one walk along the
// list answers them all, so that a pass over a store tests each item against a list in O(1).
class AscendingCursor {
public:
    explicit AscendingCursor(const std::vector<int32_t>& ascending)
        : at_(ascending.begin()), end_(ascending.end()) {}
    bool Holds(int32_t number) {
        while (at_ != end_ && *at_ < number) ++at_;
        return at_ != end_ && *at_ == number;
    }

private:
    std::vector<int32_t>::const_iterator at_;
    std::vector<int32_t>::const_iterator end_;
};

// Room for `more` items beyond those held; at least half again the capacity, so that many small
// reservations still grow the array geometrically.
template <class T>
void ReserveMore(std::vector<T>& items, size_t more) {
    const size_t wanted = items.size() + more;
    if (wanted > items.capacity()) items.reserve(std::max(wanted, items.capacity() + items.capacity() / 2));
}

// Numbered items (nodes, bars) in one array in ascending order of their numbers, read like an
// ordered map: a model of many items takes no allocation per item, walks its items in memory
// order and looks one up by its place in the numbering (which mostly runs without gaps) or by a
// binary search. An erased item stays as a gap, its stamp 0, until gaps make up half the array, so
// that erasing one item costs a search and erasing many costs one pass. Every item stored gets a
// stamp that no other item of the store ever gets, so that a handle of an erased item does not
// answer for a later item of its number. T has the members `number` and `stamp`.
template <class T>
class NumberedStore {
public:
    // Walks the items that are not erased, in ascending order of their numbers.
    template <class Item>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Item*;
        using reference = Item&;

        Iterator() = default;
        Iterator(Item* at, Item* end) : at_(at), end_(end) { SkipGaps(); }
        Item& operator*() const { return *at_; }
        Item* operator->() const { return at_; }
        Iterator& operator++() {
            ++at_;
            SkipGaps();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void SkipGaps() {
            while (at_ != end_ && at_->stamp == 0) ++at_;
        }
        Item* at_ = nullptr;
        Item* end_ = nullptr;
    };
    using iterator = Iterator<T>;
    using const_iterator = Iterator<const T>;

    iterator begin() { return {items_.data(), items_.data() + items_.size()}; }
    iterator end() { return {items_.data() + items_.size(), items_.data() + items_.size()}; }
    const_iterator begin() const { return {items_.data(), items_.data() + items_.size()}; }
    const_iterator end() const { return {items_.data() + items_.size(), items_.data() + items_.size()}; }

    size_t size() const { return items_.size() - gaps_; }
    bool empty() const { return size() == 0; }

    // The item of a number, or nullptr.
    T* Find(int32_t number) {
        const size_t at = PlaceOf(number);
        return at < items_.size() && items_[at].number == number && items_[at].stamp != 0 ? &items_[at] : nullptr;
    }
    const T* Find(int32_t number) const { return const_cast<NumberedStore*>(this)->Find(number); }
    // The item of a number and stamp (a handle's), or nullptr once it was erased.
    T* Find(int32_t number, uint64_t stamp) {
        T* item = Find(number);
        return item != nullptr && item->stamp == stamp ? item : nullptr;
    }
    bool contains(int32_t number) const { return Find(number) != nullptr; }
    // The item of a number; std::out_of_range when there is none.
    T& at(int32_t number) {
        if (T* item = Find(number)) return *item;
        throw std::out_of_range("No item " + std::to_string(number));
    }
    const T& at(int32_t number) const { return const_cast<NumberedStore*>(this)->at(number); }

    // The highest number of an item; 0 when there is none.
    int32_t Highest() const {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (it->stamp != 0) return it->number;
        }
        return 0;
    }
    // The first item numbered `number` or higher.
    const_iterator LowerBound(int32_t number) const {
        const T* at = items_.data() + static_cast<std::ptrdiff_t>(PlaceOf(number));
        return {at, items_.data() + items_.size()};
    }

    // Stores an item whose number no item has; answers it. An item numbered above the others goes at
    // the end, as new items nearly always do; one numbered among them is moved into its place.
    T& Insert(T item) {
        item.stamp = nextStamp_++;
        if (items_.empty() || items_.back().number < item.number) return items_.emplace_back(std::move(item));
        const size_t at = PlaceOf(item.number);
        if (items_[at].number == item.number) {
            // The gap of an erased item of this number.
            items_[at] = std::move(item);
            --gaps_;
            return items_[at];
        }
        return *items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    }
    // Stores `count` items of distinct numbers that no item has, item i made by make(i): appended
    // in place, as they nearly always follow the others in ascending order, else put in order by
    // one sort.
    template <class Make>
    void InsertMany(size_t count, Make make) {
        const size_t old = items_.size();
        // Room for all at once, so that a large model is neither moved step by step nor given more
        // memory than it holds; many small additions still grow it geometrically.
        if (items_.capacity() < old + count) items_.reserve(std::max(old + count, items_.capacity() * 2));
        for (size_t i = 0; i < count; ++i) items_.emplace_back(make(i)).stamp = nextStamp_++;
        const auto added = items_.begin() + static_cast<std::ptrdiff_t>(old);
        const bool follow = std::is_sorted(added, items_.end(), ByNumber) &&
                            (old == 0 || added == items_.end() || (added - 1)->number < added->number);
        if (follow) return;
        Compact();
        std::stable_sort(items_.begin(), items_.end(), ByNumber);
    }

    // A stamp for an item that a structure cache makes now and hands over later (InsertStamped):
    // drawn from the store's own count, so that it stays unique.
    uint64_t NewStamp() { return nextStamp_++; }
    // Stores items of distinct numbers that no item has, each stamped by NewStamp(). An empty store
    // takes items that the caller knows to be in ascending order whole, without reading them.
    void InsertStamped(std::vector<T>&& added, bool ascending) {
        if (empty() && ascending) {
            items_ = std::move(added);
            gaps_ = 0;
            return;
        }
        InsertMany(added.size(), [&added](size_t i) { return std::move(added[i]); });
    }

    // The array of an empty store with the room it had, for a structure cache to fill and hand back
    // (InsertStamped), so that a model generated again after a clear takes no fresh memory; an empty
    // array when the store holds items.
    std::vector<T> TakeRoom() {
        std::vector<T> room;
        if (!empty()) return room;
        items_.clear();
        gaps_ = 0;
        room.swap(items_);
        return room;
    }

    // Erases the item of a number, if there is one.
    void Erase(int32_t number) {
        T* item = Find(number);
        if (item == nullptr) return;
        *item = T{};
        item->number = number;
        ++gaps_;
        if (gaps_ >= kCompactAfter && gaps_ * 2 > items_.size()) Compact();
    }
    // Erases the items of distinct ascending numbers: one search each when they are few, one pass
    // over the items when they are many.
    void EraseMany(const std::vector<int32_t>& ascending) {
        if (ascending.size() * 16 < size()) {
            for (int32_t number : ascending) Erase(number);
            return;
        }
        AscendingCursor doomed(ascending);
        EraseIf([&doomed](const T& item) { return doomed.Holds(item.number); });
    }
    // Keeps the items of distinct ascending numbers, where they exist, and erases every other item;
    // answers how many it erased. A cut that keeps few of many finds each kept item by its number and
    // moves it to the front, so that it costs what it keeps rather than a read of every item; the
    // rest of the array stays as room, its items never touched. One that keeps many makes one pass.
    size_t KeepOnly(const std::vector<int32_t>& ascending) {
        if (ascending.size() * 16 >= size()) {
            AscendingCursor keep(ascending);
            return EraseIf([&keep](const T& item) { return !keep.Holds(item.number); });
        }
        const size_t before = size();
        // Every place is found before anything moves: a search reads the array in its order.
        std::vector<size_t> places;
        places.reserve(ascending.size());
        for (const int32_t number : ascending) {
            if (const T* item = Find(number)) places.push_back(static_cast<size_t>(item - items_.data()));
        }
        // Kept places ascend, so each item moves to a place at or before its own, over one that
        // has moved already or goes.
        for (size_t to = 0; to < places.size(); ++to) {
            if (places[to] != to) items_[to] = std::move(items_[places[to]]);
        }
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(places.size()), items_.end());
        gaps_ = 0;
        return before - items_.size();
    }
    // Erases every item that doomed(item) picks, in one pass that asks in ascending order of the
    // numbers, and drops the gaps on the way; answers how many it erased.
    template <class Doomed>
    size_t EraseIf(Doomed doomed) {
        const size_t before = size();
        // Written out rather than std::remove_if, whose order of questions is not promised.
        auto kept = items_.begin();
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (it->stamp == 0 || doomed(std::as_const(*it))) continue;
            if (kept != it) *kept = std::move(*it);
            ++kept;
        }
        items_.erase(kept, items_.end());
        gaps_ = 0;
        return before - items_.size();
    }

    void clear() {
        items_.clear();
        gaps_ = 0;
    }

private:
    static constexpr size_t kCompactAfter = 64;
    static bool ByNumber(const T& a, const T& b) { return a.number < b.number; }

    // Where an item of the number is or would go.
    size_t PlaceOf(int32_t number) const {
        const auto before = [](const T& item, int32_t n) { return item.number < n; };
        if (items_.empty() || number <= items_.front().number) return 0;
        // Distinct ascending numbers put an item at most at its offset from the first, and a few
        // places before it when a few numbers are missing: a search back from there in steps that
        // double reads the neighbourhood rather than the whole array.
        const int64_t offset = int64_t{number} - items_.front().number;
        if (offset >= static_cast<int64_t>(items_.size())) {
            return static_cast<size_t>(std::lower_bound(items_.begin(), items_.end(), number, before) - items_.begin());
        }
        size_t high = static_cast<size_t>(offset);  // items_[high].number >= number
        if (items_[high].number == number) return high;
        size_t step = 1;
        size_t low = high;
        while (low > 0 && items_[low].number >= number) {
            high = low;
            low = low > step ? low - step : 0;
            step *= 2;
        }
        const auto first = items_.begin() + static_cast<std::ptrdiff_t>(low);
        const auto last = items_.begin() + static_cast<std::ptrdiff_t>(high) + 1;
        return static_cast<size_t>(std::lower_bound(first, last, number, before) - items_.begin());
    }

    // Drops the gaps of erased items.
    void Compact() {
        std::erase_if(items_, [](const T& item) { return item.stamp == 0; });
        gaps_ = 0;
    }

    std::vector<T> items_;
    size_t gaps_ = 0;
    uint64_t nextStamp_ = 1;
};

}  // namespace host::detail
