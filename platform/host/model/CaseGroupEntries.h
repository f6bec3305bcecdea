#pragma once

#include "platform/host/model/CodeCombinations.h"
#include "platform/host/model/NumberList.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace host::detail {

// The entries that clients added to one case group, in order, with the entry that names each number
// last. A case belongs to the last entry naming it, so a generation asks only who owns each case;
// keeping that answer as the entries come spares it reading every entry's list again (wizards add
// an entry per bay or span and generate after each).
class CaseGroupEntries {
public:
    // HostError for a text that is no number list, before anything changes.
    void Add(const CaseGroupEntry& entry);

    const std::vector<CaseGroupEntry>& List() const { return list_; }
    size_t size() const { return list_.size(); }

    // For each of the ascending numbers, the index (from 0) of the last entry that names it; none
    // for a number that no entry names. Linear in the numbers and the named ranges.
    std::vector<std::optional<size_t>> OwnersOf(const std::vector<int32_t>& ascending) const;

private:
    // Gives [range.first, range.last] to `entry`, taking it from the entries that named it before.
    void Claim(const NumberList::Range& range, size_t entry);
    // Splits the owned range that holds `number` so that one starts there.
    void SplitAt(int64_t number);

    struct Owned {
        int64_t last = 0;
        size_t entry = 0;
    };

    std::vector<CaseGroupEntry> list_;
    // Disjoint ranges by their first number, each with the last entry that names it.
    std::map<int64_t, Owned> owners_;
};

}  // namespace host::detail
