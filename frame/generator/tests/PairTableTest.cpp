#include "frame/generator/PairTable.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

uint64_t Key(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

// Keys that share a half and collide in the low bits, across several growths of the table.
TEST(PairTableTest, FindsEveryPairItHoldsThroughGrowthAndNoOther) {
    generator::PairTable<int32_t> table;
    EXPECT_EQ(table.Find(Key(1, 2)), nullptr);
    int32_t value = 0;
    for (uint32_t a = 1; a <= 60; ++a)
        for (uint32_t b = a + 1; b <= a + 50; ++b) table.Insert(Key(a, b), ++value);
    EXPECT_EQ(table.Size(), 3000u);
    value = 0;
    for (uint32_t a = 1; a <= 60; ++a)
        for (uint32_t b = a + 1; b <= a + 50; ++b) {
            const int32_t* found = table.Find(Key(a, b));
            ASSERT_NE(found, nullptr) << a << " " << b;
            EXPECT_EQ(*found, ++value);
        }
    EXPECT_EQ(table.Find(Key(2, 1)), nullptr);
    EXPECT_EQ(table.Find(Key(1, 52)), nullptr);
    *table.Find(Key(3, 4)) = -7;
    EXPECT_EQ(*table.Find(Key(3, 4)), -7);
    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Find(Key(3, 4)), nullptr);
    table.Insert(Key(3, 4), 5);
    EXPECT_EQ(*table.Find(Key(3, 4)), 5);
}

// Keys of far-apart node numbers, through growths; a cleared set holds nothing and takes keys again.
TEST(PairSetTest, AnswersWhetherAKeyIsNewThroughGrowthAndClear) {
    generator::PairSet set;
    for (uint32_t a = 1; a <= 40; ++a)
        for (uint32_t b = 0; b < 10; ++b) EXPECT_TRUE(set.Insert(Key(a * 100000, a + b))) << a << " " << b;
    EXPECT_EQ(set.Size(), 400u);
    for (uint32_t a = 1; a <= 40; ++a)
        for (uint32_t b = 0; b < 10; ++b) EXPECT_FALSE(set.Insert(Key(a * 100000, a + b))) << a << " " << b;
    EXPECT_TRUE(set.Insert(Key(1, 2)));
    set.Clear();
    EXPECT_EQ(set.Size(), 0u);
    EXPECT_TRUE(set.Insert(Key(100000, 1)));
    EXPECT_FALSE(set.Insert(Key(100000, 1)));
}

}  // namespace
