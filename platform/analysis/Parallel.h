#pragma once

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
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

namespace detail {

// One call of ParallelFor as the worker threads see it: run(context) takes blocks until none
// is left. The worker threads are started once and kept (creating and joining threads at every
// call cost more than the work of a small model's loops).
struct ParallelJob {
    void (*run)(void* context) = nullptr;
    void* context = nullptr;
    size_t helpersWanted = 0;  // the threads that may still join besides the caller
    size_t helpersRunning = 0;
};

// Runs job.run on the calling thread and on up to job.helpersWanted idle worker threads, and
// returns once every thread that joined has finished. The caller takes blocks itself, so the
// job ends even when no worker is free: calls from several threads at once, or from inside a
// job (nested), never wait for one another.
void RunOnWorkers(ParallelJob& job);

}  // namespace detail

// Runs body(i) for i in [0, count) on the process's cores, each thread taking the next block of
// `grain` items as it finishes one (fewer items than two blocks are not worth a thread): a thread
// that a busy machine holds back delays only the block it has. The calling thread is one of them.
// The bodies must write to places of their own. An exception from a body stops the blocks not
// yet taken and is thrown again here once the others have finished theirs.
template <class Body>
void ParallelFor(size_t count, const Body& body, size_t grain = 1024) {
    grain = std::max<size_t>(grain, 1);
    const size_t threads = std::min<size_t>(AvailableCores(), (count + grain - 1) / grain);
    if (threads <= 1) {
        for (size_t i = 0; i < count; ++i) body(i);
        return;
    }
    struct Context {
        Context(const Body& b, size_t n, size_t g) : body(b), count(n), grain(g) {}
        const Body& body;
        const size_t count;
        const size_t grain;
        std::atomic<size_t> next = 0;
        std::mutex failureMutex;
        std::exception_ptr failure;
    } context(body, count, grain);
    detail::ParallelJob job;
    job.context = &context;
    job.helpersWanted = threads - 1;
    job.run = [](void* raw) {
        Context& c = *static_cast<Context*>(raw);
        for (size_t first = c.next.fetch_add(c.grain); first < c.count; first = c.next.fetch_add(c.grain)) {
            const size_t last = std::min(c.count, first + c.grain);
            try {
                for (size_t i = first; i < last; ++i) c.body(i);
            } catch (...) {
                c.next = c.count;
                const std::lock_guard lock(c.failureMutex);
                if (!c.failure) c.failure = std::current_exception();
            }
        }
    };
    detail::RunOnWorkers(job);
    if (context.failure) std::rethrow_exception(context.failure);
}

// Cuts [0, count) into blocks of `block` items and runs body(index, first, last) for each block
// on the process's cores: a block's own results, kept by its index, can then be joined in order.
template <class Body>
void ParallelBlocks(size_t count, size_t block, const Body& body) {
    ParallelFor((count + block - 1) / block, [&](size_t b) { body(b, b * block, std::min(count, (b + 1) * block)); }, 1);
}

// Objects that the bodies of a parallel loop borrow one at a time, a workspace each: made as the
// threads first need them and kept for the next body, so that a loop makes at most as many as
// it has threads, whatever its count.
template <class T>
class Borrowed {
public:
    explicit Borrowed(std::function<std::unique_ptr<T>()> make) : make_(std::move(make)) {}

    // use(T&) with an object that no other thread uses meanwhile.
    template <class Use>
    decltype(auto) With(const Use& use) {
        struct Loan {
            Borrowed& owner;
            std::unique_ptr<T> object;
            ~Loan() {
                const std::lock_guard lock(owner.mutex_);
                owner.idle_.push_back(std::move(object));
            }
        } loan{*this, Take()};
        return use(*loan.object);
    }

private:
    std::unique_ptr<T> Take() {
        {
            const std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                std::unique_ptr<T> object = std::move(idle_.back());
                idle_.pop_back();
                return object;
            }
        }
        return make_();
    }

    std::function<std::unique_ptr<T>()> make_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<T>> idle_;
};

}  // namespace analysis
