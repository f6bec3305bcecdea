#include "framework/params/modQSort.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

using namespace modQSort;

namespace {

struct Level {
    double value;
    int32_t position;
};

std::vector<Level> Levels(const std::vector<double>& values) {
    std::vector<Level> levels;
    for (size_t i = 0; i < values.size(); ++i) levels.push_back({values[i], static_cast<int32_t>(i)});
    return levels;
}

std::vector<int32_t> Positions(const std::vector<Level>& levels) {
    std::vector<int32_t> positions;
    for (const Level& l : levels) positions.push_back(l.position);
    return positions;
}

void Sort(std::vector<Level>& levels, const Comparator& compare = CompareDoubles) {
    QSort(levels.data(), static_cast<int32_t>(levels.size()), sizeof(Level), compare);
}

TEST(QSort, OrdersRecordsAndCarriesTheirData) {
    struct {
        std::vector<double> values;
        std::vector<int32_t> positions;  // where each sorted record came from
    } cases[] = {
        {{7}, {0}},
        {{2, 1}, {1, 0}},
        {{1, 2}, {0, 1}},
        {{3, 1, 2}, {1, 2, 0}},
        {{5, 4, 3, 2, 1}, {4, 3, 2, 1, 0}},
        {{1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5}},
        // Equal records are not kept in order: the partition decides where they go.
        {{4, 4, 4, 4, 4}, {0, 2, 4, 1, 3}},
    };
    for (const auto& c : cases) {
        std::vector<Level> levels = Levels(c.values);
        Sort(levels);
        EXPECT_EQ(Positions(levels), c.positions) << c.values.size() << " records";
    }
}

TEST(QSort, SortsLargerBlocksWithDuplicates) {
    std::mt19937 random(12345);
    for (int count : {3, 4, 7, 16, 33, 200}) {
        std::vector<double> values(static_cast<size_t>(count));
        for (double& v : values) v = static_cast<double>(random() % 20);
        std::vector<Level> levels = Levels(values);
        Sort(levels);
        std::vector<double> expected = values;
        std::sort(expected.begin(), expected.end());
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].value, expected[i]) << count << " records, rank " << i;
            EXPECT_EQ(levels[i].value, values[static_cast<size_t>(levels[i].position)]);
        }
    }
}

TEST(QSort, OnlyOneMeansAfter) {
    // A comparator that answers 2 never moves a record.
    std::vector<Level> levels = Levels({2, 1});
    Sort(levels, [](const void*, const void*) { return 2; });
    EXPECT_EQ(Positions(levels), (std::vector<int32_t>{0, 1}));

    // Descending order by a function object reading the records where they lie.
    levels = Levels({1, 3, 2, 5, 4});
    Sort(levels, [](const void* a, const void* b) { return CompareDoubles(b, a); });
    EXPECT_EQ(Positions(levels), (std::vector<int32_t>{3, 4, 1, 2, 0}));

    EXPECT_THROW(QSort(levels.data(), 0, sizeof(Level), CompareDoubles), core::ArgumentError);
}

TEST(CompareDoubles, NotANumberNeverSortsAfter) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct {
        double a, b;
        int32_t expected;
    } cases[] = {{2, 1, 1}, {1, 2, -1}, {1, 1, 0}, {nan, 1, -1}, {1, nan, -1}, {nan, nan, -1}};
    for (const auto& c : cases) EXPECT_EQ(CompareDoubles(&c.a, &c.b), c.expected) << c.a << " " << c.b;
}

class SortCollectionTest : public ::testing::Test {
protected:
    void SetUp() override { ResetState(); }
    void TearDown() override { ResetState(); }

    static std::vector<int32_t> Index(size_t count) {
        std::vector<int32_t> index;
        for (size_t i = 0; i < count; ++i) index.push_back(SortedIndex(static_cast<int32_t>(i)));
        return index;
    }
};

TEST_F(SortCollectionTest, BuildsTheAscendingIndex) {
    using core::Variant;
    struct {
        std::vector<Variant> items;
        std::vector<int32_t> index;
    } cases[] = {
        {{"b", "a", "C"}, {3, 2, 1}},  // byte codes: upper case first
        {{"only"}, {1}},
        {{10.0, 9.0, 100.0}, {2, 1, 3}},  // numbers by value
        {{"x", int16_t{5}, "A"}, {2, 3, 1}},  // numbers before texts
        {{"IPE 200", "HEA 100", "IPE 100", "HEA 100"}, {2, 4, 3, 1}},
    };
    for (const auto& c : cases) {
        SortCollection(c.items);
        EXPECT_EQ(Index(c.items.size()), c.index);
        EXPECT_EQ(state().gSortCollection, nullptr);
    }
}

TEST_F(SortCollectionTest, EmptyCollectionKeepsThePreviousIndex) {
    EXPECT_THROW(SortedIndex(0), core::IndexError);  // before any sort
    SortCollection({"b", "a"});
    SortCollection({});
    EXPECT_EQ(Index(2), (std::vector<int32_t>{2, 1}));
    EXPECT_THROW(SortedIndex(2), core::IndexError);
    EXPECT_THROW(SortedIndex(-1), core::IndexError);
}

}  // namespace
