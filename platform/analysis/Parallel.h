#pragma once

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace analysis {

// The cores this process may run on (its affinity: a program started on two cores of eight uses
// two), at least one.
inline size_t AvailableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return static_cast<size_t>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs body(i) for i in [0, count) on the process's cores, each thread taking the next block of
// `grain` items as it finishes one (fewer items than two blocks are not worth a thread): a thread
// that a busy machine holds back delays only the block it has. The calling thread is one of them.
// The bodies must write to places of their own.
template <class Body>
void ParallelFor(size_t count, const Body& body, size_t grain = 1024) {
    grain = std::max<size_t>(grain, 1);
    const size_t threads = std::min<size_t>(AvailableCores(), (count + grain - 1) / grain);
    if (threads <= 1) {
        for (size_t i = 0; i < count; ++i) body(i);
        return;
    }
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t first = next.fetch_add(grain); first < count; first = next.fetch_add(grain)) {
            const size_t last = std::min(count, first + grain);
            for (size_t i = first; i < last; ++i) body(i);
        }
    };
    std::vector<std::thread> workers;
    for (size_t t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (std::thread& w : workers) w.join();
}

// Cuts [0, count) into blocks of `block` items and runs body(index, first, last) for each block
// on the process's cores: a block's own results, kept by its index, can then be joined in order.
template <class Body>
void ParallelBlocks(size_t count, size_t block, const Body& body) {
    ParallelFor((count + block - 1) / block, [&](size_t b) { body(b, b * block, std::min(count, (b + 1) * block)); }, 1);
}

}  // namespace analysis
