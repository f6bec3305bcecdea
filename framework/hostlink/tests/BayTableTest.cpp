#include "framework/hostlink/BayTable.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

TEST(BayTableTest, ReadsOutsideAnswerNothingAndWritesOutsideChangeNothing) {
    BayTable table(2, 3);
    table.Set(1, 2, 40000);
    table.Set(2, 0, 5);   // one position too far
    table.Set(0, 3, 6);   // one frame too far
    table.Set(-1, 0, 7);
    EXPECT_EQ(table(1, 2), 40000);
    for (const auto& [position, frame] : {std::pair{2, 0}, {0, 3}, {-1, 0}, {0, -1}, {99, 99}}) {
        EXPECT_EQ(table(position, frame), 0) << position << ", " << frame;
    }
    EXPECT_EQ(BayTable()(0, 0), 0);  // a table never sized
}

TEST(BayTableTest, ResizeKeepsWhatStillFits) {
    BayTable table(2, 2);
    table.Set(0, 0, 1);
    table.Set(1, 1, 4);
    table.Resize(3, 1);
    EXPECT_EQ(table(0, 0), 1);
    EXPECT_EQ(table(1, 1), 0);
    EXPECT_EQ(table(2, 0), 0);
    EXPECT_THROW(table.Resize(-1, 1), core::IndexError);
}
