#include "framework/core/Parallel.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace fw::detail {

namespace {

// The most helpers the pool keeps.
constexpr int kMaxHelpers = kMostThreads - 1;

// How long a helper that has finished keeps looking for the next call
// before it sleeps, and how long a caller that has done its share keeps
// looking for the helpers' last tasks to end before it sleeps: a redraw
// shares out many small pieces of work one after the other, and waking a
// sleeping thread costs more than most of them.
constexpr auto kEveil = std::chrono::microseconds(200);

void Patienter() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Calls `fini` until it holds or `duree` has gone by; whether it held.
template <class F>
bool EnAttendant(std::chrono::microseconds duree, F&& fini) {
    using Clock = std::chrono::steady_clock;
    const auto fin = Clock::now() + duree;
    for (int tour = 0;; ++tour) {
        if (fini()) return true;
        if ((tour & 63) == 63 && Clock::now() >= fin) return false;
        Patienter();
    }
}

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
// threads nor waits for one to start. A helper that has just finished looks
// for the next call for a while before it sleeps.
class Pool {
public:
    static Pool& Instance() {
        static Pool pool;
        return pool;
    }

    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_.store(true);
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

    bool Run(int count, int helpers, void (*call)(void*, int, int), void* work) {
        std::unique_lock<std::mutex> busy(busy_, std::try_to_lock);
        if (!busy.owns_lock()) return false;
        Job job;
        job.count = count;
        job.helpers = std::min(helpers, kMaxHelpers);
        job.call = call;
        job.work = work;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // (A new helper starts from the generation before this call's, so
            // that it takes this call's job however late it starts.)
            const uint64_t avant = generation_.load();
            while (static_cast<int>(threads_.size()) < job.helpers)
                threads_.emplace_back([this, avant] { Helper(avant); });
        }
        job_.store(&job);
        generation_.fetch_add(1);
        // (A helper that sleeps checks the generation under the lock after
        // counting itself asleep: either it sees the new one or it is
        // counted here and woken.)
        if (sleeping_.load() > 0) {
            { std::lock_guard<std::mutex> lock(mutex_); }
            wake_.notify_all();
        }
        Take(job, 0);
        auto fini = [&] { return job.done.load() == job.count; };
        if (!EnAttendant(kEveil, fini)) {
            std::unique_lock<std::mutex> lock(mutex_);
            waiting_.store(true);
            finished_.wait(lock, fini);
            waiting_.store(false);
        }
        // No helper reads the job once it is gone and none is still inside.
        job_.store(nullptr);
        while (inside_.load() != 0) Patienter();
        return true;
    }

private:
    Pool() = default;

    void Take(Job& job, int participant) {
        for (int k = job.next.fetch_add(1); k < job.count; k = job.next.fetch_add(1)) {
            job.call(job.work, k, participant);
            if (job.done.fetch_add(1) + 1 == job.count && waiting_.load()) {
                std::lock_guard<std::mutex> lock(mutex_);
                finished_.notify_all();
            }
        }
    }

    void Helper(uint64_t seen) {
        for (;;) {
            auto nouveau = [&] { return stop_.load() || generation_.load() != seen; };
            if (!EnAttendant(kEveil, nouveau)) {
                std::unique_lock<std::mutex> lock(mutex_);
                sleeping_.fetch_add(1);
                wake_.wait(lock, nouveau);
                sleeping_.fetch_sub(1);
            }
            if (stop_.load()) return;
            seen = generation_.load();
            // (Counted inside before the job is read: the caller lets its job
            // go only once none is.)
            inside_.fetch_add(1);
            if (Job* job = job_.load()) {
                // A helper beyond those the call asked for, or one that comes
                // when everything is taken, goes back to waiting.
                const int participant = job->participants.fetch_add(1);
                if (participant <= job->helpers) Take(*job, participant);
            }
            inside_.fetch_sub(1);
        }
    }

    std::mutex busy_;   // held by the call the pool serves
    std::mutex mutex_;  // guards the threads and the sleeping
    std::condition_variable wake_, finished_;
    std::vector<std::thread> threads_;
    std::atomic<Job*> job_{nullptr};
    std::atomic<uint64_t> generation_{0};
    std::atomic<int> inside_{0};      // helpers that may be reading the job
    std::atomic<int> sleeping_{0};    // helpers asleep on wake_
    std::atomic<bool> waiting_{false};  // the caller asleep on finished_
    std::atomic<bool> stop_{false};
};

}  // namespace

bool RunOnPool(int count, int helpers, void (*call)(void*, int, int), void* work) {
    return Pool::Instance().Run(count, helpers, call, work);
}

}  // namespace fw::detail
