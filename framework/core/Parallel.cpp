#include "framework/core/Parallel.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace fw::detail {

namespace {

// The most helpers the pool keeps.
constexpr int kMaxHelpers = 15;

struct Job {
    int count = 0;
    int helpers = 0;
    void (*call)(void*, int, int) = nullptr;
    void* work = nullptr;
    std::atomic<int> next{0};          // the next k to take
    std::atomic<int> done{0};          // the calls that have returned
    std::atomic<int> participants{1};  // the next helper's number
};

// Threads that wait for work between calls, so that a call neither starts
// threads nor waits for one to start.
class Pool {
public:
    static Pool& Instance() {
        static Pool pool;
        return pool;
    }

    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

    bool Run(int count, int helpers, void (*call)(void*, int, int), void* work) {
        std::unique_lock<std::mutex> busy(busy_, std::try_to_lock);
        if (!busy.owns_lock()) return false;
        auto job = std::make_shared<Job>();
        job->count = count;
        job->helpers = std::min(helpers, kMaxHelpers);
        job->call = call;
        job->work = work;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            while (static_cast<int>(threads_.size()) < job->helpers) threads_.emplace_back([this] { Helper(); });
            job_ = job;
            ++generation_;
        }
        wake_.notify_all();
        Take(*job, 0);
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [&] { return job->done.load() == job->count; });
        job_.reset();
        return true;
    }

private:
    Pool() = default;

    void Take(Job& job, int participant) {
        for (int k = job.next.fetch_add(1); k < job.count; k = job.next.fetch_add(1)) {
            job.call(job.work, k, participant);
            if (job.done.fetch_add(1) + 1 == job.count) {
                std::lock_guard<std::mutex> lock(mutex_);
                finished_.notify_all();
            }
        }
    }

    void Helper() {
        uint64_t seen = 0;
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || (job_ && generation_ != seen); });
                if (stop_) return;
                seen = generation_;
                job = job_;
            }
            // A helper beyond those the call asked for, or one that comes when
            // everything is taken, goes back to waiting.
            const int participant = job->participants.fetch_add(1);
            if (participant <= job->helpers) Take(*job, participant);
        }
    }

    std::mutex busy_;   // held by the call the pool serves
    std::mutex mutex_;  // guards what follows
    std::condition_variable wake_, finished_;
    std::vector<std::thread> threads_;
    std::shared_ptr<Job> job_;
    uint64_t generation_ = 0;
    bool stop_ = false;
};

}  // namespace

bool RunOnPool(int count, int helpers, void (*call)(void*, int, int), void* work) {
    return Pool::Instance().Run(count, helpers, call, work);
}

}  // namespace fw::detail
