/*
 * Keeps a map of disjoint number ranges, each tied to the entry that named it last, and answers
 * who owns each number by one walk over that map. A new entry's text is parsed before anything is
 * stored; each of its ranges is then cut out of the map and put back under the new entry.
 */
#include "platform/host/model/CaseGroupEntries.h"

#include <iterator>

namespace host::detail {

void CaseGroupEntries::Add(const CaseGroupEntry& entry) {
    const std::vector<NumberList::Range> ranges = NumberList::Parse(entry.cases);
    list_.push_back(entry);
    for (const NumberList::Range& range : ranges) Claim(range, list_.size() - 1);
}

void CaseGroupEntries::SplitAt(int64_t number) {
    auto after = owners_.upper_bound(number);
    if (after == owners_.begin()) return;
    const auto holder = std::prev(after);
    if (holder->first == number || holder->second.last < number) return;
    // Range 1 to 10 split at 4 becomes 1 to 3 and 4 to 10 with the same owner. The upper part is
    // copied first, while the holder still has its old last number.
    owners_.emplace_hint(after, number, holder->second);
    holder->second.last = number - 1;
}

void CaseGroupEntries::Claim(const NumberList::Range& range, size_t entry) {
    // A range named before exactly so (a growing list of cases added again) only changes hands.
    if (const auto same = owners_.find(range.first); same != owners_.end() && same->second.last == range.last) {
        same->second.entry = entry;
        return;
    }
    // Parsed numbers saturate far below the largest int64_t, so last + 1 cannot overflow.
    SplitAt(range.first);
    SplitAt(range.last + 1);
    auto at = owners_.lower_bound(range.first);
    while (at != owners_.end() && at->first <= range.last) at = owners_.erase(at);
    owners_.emplace_hint(at, range.first, Owned{range.last, entry});
}

std::vector<std::optional<size_t>> CaseGroupEntries::OwnersOf(const std::vector<int32_t>& ascending) const {
    std::vector<std::optional<size_t>> owners;
    owners.reserve(ascending.size());
    // Numbers and ranges both ascend, so this iterator never steps back; a number out of order
    // could miss a range already passed.
    auto range = owners_.begin();
    for (const int32_t number : ascending) {
        while (range != owners_.end() && range->second.last < number) ++range;
        const bool named = range != owners_.end() && range->first <= number;
        owners.push_back(named ? std::optional<size_t>(range->second.entry) : std::nullopt);
    }
    return owners;
}

}  // namespace host::detail
