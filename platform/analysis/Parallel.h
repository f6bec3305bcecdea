#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace analysis {

// Runs body(i) for i in [0, count) on the machine's cores, in contiguous blocks of at least
// `grain` items (fewer items than that are not worth a thread). The bodies must write to places
// of their own.
template <class Body>
void ParallelFor(size_t count, const Body& body, size_t grain = 1024) {
    const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), (count + grain - 1) / grain);
    if (threads <= 1) {
        for (size_t i = 0; i < count; ++i) body(i);
        return;
    }
    std::vector<std::thread> workers;
    const size_t block = (count + threads - 1) / threads;
    for (size_t t = 0; t < threads; ++t) {
        const size_t first = t * block;
        const size_t last = std::min(count, first + block);
        workers.emplace_back([&body, first, last] {
            for (size_t i = first; i < last; ++i) body(i);
        });
    }
    for (std::thread& w : workers) w.join();
}

}  // namespace analysis
