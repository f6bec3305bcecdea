#include "platform/host/model/NumberedStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

using host::detail::NumberedStore;

namespace {

struct Item {
    int32_t number = 0;
    int32_t payload = 0;
    uint64_t stamp = 0;
};

// Items 1 .. 200 with every fifth one erased: the erased ones stay as gaps in the array.
NumberedStore<Item> StoreWithGaps() {
    NumberedStore<Item> store;
    for (int32_t n = 1; n <= 200; ++n) store.Insert(Item{n, n * 10, 0});
    for (int32_t n = 5; n <= 200; n += 5) store.Erase(n);
    return store;
}

std::vector<int32_t> NumbersOf(const NumberedStore<Item>& store) {
    std::vector<int32_t> numbers;
    for (const Item& item : store) numbers.push_back(item.number);
    return numbers;
}

}  // namespace

// A cut that keeps few items moves them to the front by lookup, one that keeps many makes a pass:
// either way the kept items keep their contents and stamps, numbers on gaps or beyond the items keep
// nothing, and the store answers lookups and takes new items in order afterwards.
TEST(NumberedStoreTest, KeepOnlyKeepsTheListedItemsWhetherFewOrMany) {
    struct Case {
        const char* name;
        std::vector<int32_t> kept;
        std::vector<int32_t> expected;
    };
    std::vector<int32_t> most;
    for (int32_t n = 2; n <= 150; ++n) {
        if (n % 5 != 0 && n != 6) most.push_back(n);
    }
    const Case cases[] = {
        {"few, on gaps and beyond", {1, 3, 5, 7, 199, 250}, {1, 3, 7, 199}},
        {"the first and the last", {1, 199}, {1, 199}},
        {"a run far from the front", {100, 101, 102, 103}, {101, 102, 103}},
        {"none", {}, {}},
        {"many", most, most},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumberedStore<Item> store = StoreWithGaps();
        std::map<int32_t, uint64_t> stamps;
        for (const Item& item : store) stamps[item.number] = item.stamp;

        EXPECT_EQ(store.KeepOnly(c.kept), 160 - c.expected.size());
        EXPECT_EQ(NumbersOf(store), c.expected);
        EXPECT_EQ(store.size(), c.expected.size());
        for (const int32_t n : c.expected) {
            const Item* item = store.Find(n, stamps[n]);
            ASSERT_NE(item, nullptr) << n;
            EXPECT_EQ(item->payload, n * 10);
        }
        for (int32_t n = 1; n <= 200; ++n) {
            const bool kept = std::binary_search(c.expected.begin(), c.expected.end(), n);
            EXPECT_EQ(store.Find(n) != nullptr, kept) << n;
        }

        // A number that went comes back as a new item with a new stamp, in its place in the order.
        EXPECT_NE(store.Insert(Item{6, 60, 0}).stamp, stamps[6]);
        store.Insert(Item{300, 3000, 0});
        std::vector<int32_t> after = c.expected;
        after.insert(std::lower_bound(after.begin(), after.end(), 6), 6);
        after.push_back(300);
        EXPECT_EQ(NumbersOf(store), after);
        for (const int32_t n : after) EXPECT_NE(store.Find(n), nullptr) << n;
        EXPECT_EQ(store.Highest(), 300);
    }
}
