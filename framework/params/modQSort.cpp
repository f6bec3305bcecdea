#include "framework/params/modQSort.h"

#include "platform/core/Error.h"

#include <cmath>
#include <cstring>
#include <numeric>
#include <string>

namespace modQSort {

namespace {

// Clears the collection being sorted on every way out.
class SortingCollection {
public:
    explicit SortingCollection(const std::vector<core::Variant>& coll) { state().gSortCollection = &coll; }
    ~SortingCollection() { state().gSortCollection = nullptr; }
    SortingCollection(const SortingCollection&) = delete;
    SortingCollection& operator=(const SortingCollection&) = delete;
};

int32_t order(double a, double b) { return a > b ? 1 : (a < b ? -1 : 0); }

int32_t compareItems(const core::Variant& a, const core::Variant& b) {
    if (a.IsNull() || b.IsNull()) return 0;
    const bool aText = a.IsString() || (a.IsEmpty() && b.IsString());
    const bool bText = b.IsString() || (b.IsEmpty() && a.IsString());
    if (aText && bText) {
        // std::string compares char by char as unsigned codes.
        const int c = core::CStr(a).compare(core::CStr(b));
        return c > 0 ? 1 : (c < 0 ? -1 : 0);
    }
    if (aText) return 1;
    if (bText) return -1;
    return order(core::CDbl(a), core::CDbl(b));
}

const core::Variant& itemAt(int32_t position) {
    const std::vector<core::Variant>* coll = state().gSortCollection;
    if (!coll) throw core::ArgumentError("Invalid procedure call or argument: no collection is being sorted");
    if (position < 1 || static_cast<size_t>(position) > coll->size()) throw core::IndexError("Subscript out of range");
    return (*coll)[static_cast<size_t>(position) - 1];
}

}  // namespace

State& state() {
    static State instance;
    return instance;
}

void ResetState() { state() = State(); }

void QSort(void* base, int32_t count, int32_t elemSize, const Comparator& fnCompare) {
    if (count < 1 || elemSize < 1) throw core::ArgumentError("Invalid procedure call or argument: nothing to sort");
    const size_t n = static_cast<size_t>(count);
    const size_t size = static_cast<size_t>(elemSize);
    auto* block = static_cast<std::byte*>(base);

    std::vector<Address> P(n);
    for (size_t i = 0; i < n; ++i) P[i] = block + i * size;
    std::vector<Address> T(n);
    QSortPointers(P, 0, count, fnCompare, T);

    std::vector<std::byte> sorted(n * size);
    for (size_t i = 0; i < n; ++i) std::memcpy(sorted.data() + i * size, P[i], size);
    std::memcpy(block, sorted.data(), sorted.size());
}

void QSortPointers(std::vector<Address>& P, int32_t start, int32_t n, const Comparator& fn,
                   std::vector<Address>& T) {
    const auto at = [start](int32_t i) { return static_cast<size_t>(start + i); };
    const auto t = [](int32_t i) { return static_cast<size_t>(i); };
    for (int32_t i = 0; i < n; ++i) T[t(i)] = P[at(i)];
    if (n == 1) return;
    if (n == 2) {
        if (fn(T[0], T[1]) == 1) {
            P[at(0)] = T[1];
            P[at(1)] = T[0];
        }
        return;
    }

    // The median of the three middle elements is the pivot; the other two take the ends.
    const int32_t m = (n - 1) / 2;
    const Address a = T[t(m - 1)];
    const Address b = T[t(m)];
    const Address c = T[t(m + 1)];
    Address smallest;
    Address largest;
    Address pivot;
    if (fn(b, a) == 1) {
        if (fn(c, b) == 1) {
            smallest = a, largest = c, pivot = b;
        } else if (fn(c, a) == 1) {
            smallest = a, largest = b, pivot = c;
        } else {
            smallest = c, largest = b, pivot = a;
        }
    } else {
        if (fn(b, c) == 1) {
            smallest = c, largest = a, pivot = b;
        } else if (fn(a, c) == 1) {
            smallest = b, largest = a, pivot = c;
        } else {
            smallest = b, largest = c, pivot = a;
        }
    }
    P[at(0)] = smallest;
    P[at(n - 1)] = largest;
    if (n == 3) {
        P[at(1)] = pivot;
        return;
    }

    // Elements after the pivot fill the right from its end, the others the left from its start;
    // elements equal to the pivot go left.
    int32_t left = 1;
    int32_t right = n - 2;
    const auto place = [&](Address element) {
        if (fn(element, pivot) == 1) {
            P[at(right--)] = element;
        } else {
            P[at(left++)] = element;
        }
    };
    for (int32_t i = 0; i <= m - 2; ++i) place(T[t(i)]);
    for (int32_t i = n - 1; i >= m + 2; --i) place(T[t(i)]);
    P[at(left)] = pivot;

    QSortPointers(P, start, left, fn, T);
    QSortPointers(P, start + left, n - left, fn, T);
}

int32_t CompareDoubles(const void* a, const void* b) {
    double x;
    double y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    if (x > y) return 1;
    if (x < y || std::isnan(x) || std::isnan(y)) return -1;
    return 0;
}

void SortCollection(const std::vector<core::Variant>& coll) {
    if (coll.empty()) return;
    std::vector<int32_t>& index = state().gSortIndex;
    index.resize(coll.size());
    std::iota(index.begin(), index.end(), 1);
    if (index.size() < 2) return;
    SortingCollection sorting(coll);
    QSort(index.data(), static_cast<int32_t>(index.size()), sizeof(int32_t), CompareCollectionItems);
}

int32_t SortedIndex(int32_t i) {
    const std::vector<int32_t>& index = state().gSortIndex;
    if (i < 0 || static_cast<size_t>(i) >= index.size()) throw core::IndexError("Subscript out of range");
    return index[static_cast<size_t>(i)];
}

int32_t CompareCollectionItems(const void* p, const void* q) {
    int32_t first;
    int32_t second;
    std::memcpy(&first, p, sizeof first);
    std::memcpy(&second, q, sizeof second);
    return compareItems(itemAt(first), itemAt(second));
}

}  // namespace modQSort
