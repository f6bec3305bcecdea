#include "platform/analysis/Parallel.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <vector>

namespace analysis::detail {

namespace {

// The worker threads of the process, started as the calls first need them and kept until the
// process ends. Each takes the oldest job that still wants a helper, runs it, and waits for the
// next; a job leaves the queue when it has all its helpers or when its caller is done with it.
class WorkerPool {
public:
    static WorkerPool& Instance() {
        static WorkerPool pool;
        return pool;
    }

    ~WorkerPool() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void Run(ParallelJob& job) {
        const size_t wanted = job.helpersWanted;
        {
            const std::lock_guard lock(mutex_);
            while (threads_.size() < wanted) threads_.emplace_back([this] { Work(); });
            queue_.push_back(&job);
        }
        for (size_t k = 0; k < wanted; ++k) wake_.notify_one();
        job.run(job.context);
        std::unique_lock lock(mutex_);
        // No thread joins once the caller has finished: the blocks are all taken.
        if (const auto queued = std::find(queue_.begin(), queue_.end(), &job); queued != queue_.end()) queue_.erase(queued);
        finished_.wait(lock, [&job] { return job.helpersRunning == 0; });
    }

private:
    WorkerPool() = default;

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            ParallelJob& job = *queue_.front();
            ++job.helpersRunning;
            if (--job.helpersWanted == 0) queue_.pop_front();
            lock.unlock();
            job.run(job.context);
            lock.lock();
            // The caller may return (and its job end) as soon as this count reaches zero.
            if (--job.helpersRunning == 0) finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;      // a job was queued, or the pool stops
    std::condition_variable finished_;  // a job's last helper finished
    std::deque<ParallelJob*> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace

void RunOnWorkers(ParallelJob& job) { WorkerPool::Instance().Run(job); }

}  // namespace analysis::detail
