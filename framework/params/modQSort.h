#pragma once

#include "platform/core/Variant.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Sorting of fixed-size records in the caller's memory, and an ascending sort index over the
// items of a collection.
//
// The sort orders record addresses with a median-of-three quicksort and moves each record once,
// at the end, so records of any size cost one copy; the comparator always sees the records where
// they lie. Records must be trivially copyable. The sort is not stable.
namespace modQSort {

// Compares two records by their addresses. Only 1 means that the first sorts after the second;
// every other result (0, -1, 2, ...) means that it does not.
using Comparator = std::function<int32_t(const void* a, const void* b)>;
using Address = const std::byte*;

// Sorts `count` records of `elemSize` bytes from `base`, ascending by the comparator, in place.
// A count or size below 1 raises ArgumentError.
void QSort(void* base, int32_t count, int32_t elemSize, const Comparator& fnCompare);

// The recursive step of QSort: orders the n addresses from P[start], using T (as large as P) as
// work space.
void QSortPointers(std::vector<Address>& P, int32_t start, int32_t n, const Comparator& fn,
                   std::vector<Address>& T);

// Records that begin with a double: 1 when a > b, -1 when a < b or either is not a number,
// 0 when equal.
int32_t CompareDoubles(const void* a, const void* b);

// Builds the sort index of the collection (positions from 1) without changing the collection.
// An empty collection leaves the previous index.
void SortCollection(const std::vector<core::Variant>& coll);

// The 1-based position in the last sorted collection of the item of rank i (rank 0 is the
// smallest). IndexError before the first sort or outside the index.
int32_t SortedIndex(int32_t i);

// Compares the items at the 1-based 32-bit positions *p and *q of the collection being sorted:
// texts by their byte codes (upper case before lower case), numbers by value, a number before a
// text, Null equal to everything.
int32_t CompareCollectionItems(const void* p, const void* q);

struct State {
    // The result of the last SortCollection.
    std::vector<int32_t> gSortIndex;
    // The collection whose items CompareCollectionItems compares; set only while sorting.
    const std::vector<core::Variant>* gSortCollection = nullptr;
};
State& state();
void ResetState();

}  // namespace modQSort
