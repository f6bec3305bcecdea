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

// A table is used frame by frame: the frames before, between and after those written read 0, and
// a resize keeps the frames written and leaves the others at 0.
TEST(BayTableTest, FramesNotWrittenReadZeroAcrossGrowthAndResize) {
    BayTable table(3, 50);
    table.Set(2, 40, 9);
    table.Set(1, 3, 0);  // a 0 beyond the frames in use
    table.Set(0, 7, 8);
    for (int32_t frame = 0; frame < 50; ++frame) {
        for (int32_t position = 0; position < 3; ++position) {
            const int32_t expected = (position == 2 && frame == 40) ? 9 : (position == 0 && frame == 7) ? 8 : 0;
            ASSERT_EQ(table(position, frame), expected) << position << ", " << frame;
        }
    }
    table.Resize(4, 45);
    EXPECT_EQ(table(2, 40), 9);
    EXPECT_EQ(table(0, 7), 8);
    EXPECT_EQ(table(3, 44), 0);
    table.Set(3, 44, 5);
    EXPECT_EQ(table(3, 44), 5);
    table.Resize(4, 10);
    EXPECT_EQ(table(0, 7), 8);
    EXPECT_EQ(table(2, 40), 0);
    table.Set(3, 9, 6);
    EXPECT_EQ(table(3, 9), 6);
    EXPECT_EQ(table(3, 8), 0);
}

// The frames in use run from the first to the last frame written, whichever order they were
// written in, so that a table of a rear gable frame is walked in its one frame.
TEST(BayTableTest, FramesInUseRunFromTheFirstToTheLastWritten) {
    BayTable table(2, 400);
    EXPECT_EQ(table.FirstFrameInUse(), 0);
    EXPECT_EQ(table.EndFrameInUse(), 0);
    table.Set(0, 120, 0);  // a 0 uses no frame
    EXPECT_EQ(table.EndFrameInUse(), 0);
    table.Set(1, 399, 7);
    EXPECT_EQ(table.FirstFrameInUse(), 399);
    EXPECT_EQ(table.EndFrameInUse(), 400);
    table.Set(0, 397, 5);
    EXPECT_EQ(table.FirstFrameInUse(), 397);
    EXPECT_EQ(table(1, 399), 7);
    EXPECT_EQ(table(0, 397), 5);
    EXPECT_EQ(table(0, 398), 0);
    table.Resize(3, 399);  // the last frame written no longer fits
    EXPECT_EQ(table.FirstFrameInUse(), 397);
    EXPECT_EQ(table.EndFrameInUse(), 399);
    EXPECT_EQ(table(0, 397), 5);
    table.Resize(3, 10);  // nor does any other
    EXPECT_EQ(table.EndFrameInUse(), 0);
    EXPECT_EQ(table(0, 397), 0);
    table.Set(2, 9, 4);
    EXPECT_EQ(table.FirstFrameInUse(), 9);
    EXPECT_EQ(table(2, 9), 4);
}
