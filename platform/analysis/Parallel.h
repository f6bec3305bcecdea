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

// Runs body(i) for i in [0, count) on the machine's cores, in contiguous blocks of at least
// `grain` items (fewer items than that are not worth a thread). The bodies must write to places
// of their own.
template <class Body>
void ParallelFor(size_t count, const Body& body, size_t grain = 1024) {
    const size_t threads = std::min<size_t>(AvailableCores(), (count + grain - 1) / grain);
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

// Runs body(task, worker) for every task in [0, count) on up to `workers` threads, the calling
// one (worker 0) among them, each taking the next task as it finishes one: for few tasks of
// uneven length. The bodies must write to places of their own.
template <class Body>
void ParallelTasks(size_t count, size_t workers, const Body& body) {
    workers = std::clamp<size_t>(workers, 1, std::max<size_t>(count, 1));
    std::atomic<size_t> next = 0;
    const auto work = [&](size_t worker) {
        for (size_t task = next++; task < count; task = next++) body(task, worker);
    };
    std::vector<std::thread> threads;
    for (size_t w = 1; w < workers; ++w) threads.emplace_back(work, w);
    work(0);
    for (std::thread& t : threads) t.join();
}

}  // namespace analysis
