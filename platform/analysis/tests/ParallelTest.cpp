// The loops that the analysis shares between the cores: every item once, whoever calls them and
// however often.
#include "platform/analysis/Parallel.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace analysis {
namespace {

// How often ParallelFor ran each item.
std::vector<int> Runs(size_t count, size_t grain) {
    std::vector<std::atomic<int>> runs(count);
    ParallelFor(count, [&](size_t i) { ++runs[i]; }, grain);
    return {runs.begin(), runs.end()};
}

TEST(Parallel, RunsEveryItemOnce) {
    struct Case {
        size_t count;
        size_t grain;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{7, 0}, Case{1000, 1}, Case{1025, 1024}, Case{100000, 7}, Case{100000, 1024}}) {
        EXPECT_EQ(Runs(c.count, c.grain), std::vector<int>(c.count, 1)) << c.count << " items, grain " << c.grain;
    }
}

// Blocks keep their items together and in order, whichever thread ran them.
TEST(Parallel, BlocksCoverTheRangeInOrder) {
    std::vector<std::pair<size_t, size_t>> blocks(11);
    ParallelBlocks(1001, 100, [&](size_t b, size_t first, size_t last) { blocks[b] = {first, last}; });
    for (size_t b = 0; b < blocks.size(); ++b) EXPECT_EQ(blocks[b], std::make_pair(b * 100, std::min<size_t>(1001, b * 100 + 100)));
}

// The design runs loops inside loops, and analyses may run on several threads at once: the
// calls share the same workers and none waits for another.
TEST(Parallel, NestedAndSimultaneousCallsFinish) {
    constexpr size_t kOuter = 64;
    constexpr size_t kInner = 2000;
    std::vector<std::atomic<int>> runs(kOuter * kInner);
    auto nested = [&] {
        ParallelFor(kOuter, [&](size_t i) { ParallelFor(kInner, [&](size_t j) { ++runs[i * kInner + j]; }, 16); }, 1);
    };
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t) callers.emplace_back(nested);
    for (std::thread& t : callers) t.join();
    for (size_t k = 0; k < runs.size(); ++k) ASSERT_EQ(runs[k], 4) << k;
}

// A thread limited to one core runs the loop itself.
TEST(Parallel, OneCoreRunsOnTheCaller) {
    std::thread([] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(static_cast<size_t>(sched_getcpu()), &one);
        ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
        const std::thread::id caller = std::this_thread::get_id();
        std::atomic<int> elsewhere = 0;
        ParallelFor(10000, [&](size_t) { elsewhere += std::this_thread::get_id() != caller; }, 1);
        EXPECT_EQ(elsewhere, 0);
    }).join();
}

// A body that throws stops the loop; the exception reaches the caller once the other threads
// are done, and the workers serve the next call.
TEST(Parallel, AnExceptionReachesTheCaller) {
    std::atomic<int> running = 0;
    EXPECT_THROW(ParallelFor(100000, [&](size_t i) {
        ++running;
        if (i == 5000) throw std::runtime_error("item 5000");
        --running;
    }, 64),
                 std::runtime_error);
    EXPECT_EQ(running, 1);  // the throwing body alone did not finish
    EXPECT_EQ(Runs(5000, 16), std::vector<int>(5000, 1));
}

}  // namespace
}  // namespace analysis
