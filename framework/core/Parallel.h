// Work shared out over threads, for the computations and the painting of a
// redraw. Each task's result must not depend on which thread runs it: the
// callers write to slots of their own and combine them in order.
#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <type_traits>
#include <vector>

namespace fw {

// The most threads a task takes of its own accord: the calling thread and
// the helpers the pool keeps.
inline constexpr int kMostThreads = 16;

// The threads for a task: `threads`, or one per processor (at most
// kMostThreads) for 0.
inline int ThreadCount(int threads = 0) {
    if (threads > 0) return threads;
    return static_cast<int>(
        std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(kMostThreads)));
}

// How many items of `count` to give each task so that the tasks keep
// every thread busy (about four tasks a thread) without one task costing
// less than it takes to hand out: at least `least` and at most `most` items a
// task.
inline int ItemsPerTask(int count, int least, int most, int threads = 0) {
    const int parts = 4 * ThreadCount(threads);
    return std::clamp((std::max(count, 0) + parts - 1) / parts, std::max(least, 1), std::max(most, least));
}

namespace detail {

// Runs work(k, participant) for k from 0 to count - 1 on the calling thread
// (participant 0) and up to `helpers` threads of a pool kept for the
// process, which join in as they become free (participants 1 to helpers). It
// returns once every call has returned, without waiting for a helper that
// has not yet started: the calling thread takes what no one else has taken.
// False, doing nothing, while the pool serves another caller.
bool RunOnPool(int count, int helpers, void (*call)(void* work, int k, int participant), void* work);

}  // namespace detail

// Runs work(k, participant) for every k from 0 to count - 1 on up to
// `threads` threads (0: one per processor, at most kMostThreads), the
// calling thread among them; each thread takes the next k as it becomes
// free, and
// `participant` (from 0 to threads - 1) tells the threads apart, so that a
// caller may keep something for each. Returns when every call has returned.
template <class F>
void ParallelForParticipants(int count, int threads, F&& work) {
    if (count <= 0) return;
    threads = std::clamp(ThreadCount(threads), 1, count);
    if (threads == 1) {
        for (int k = 0; k < count; ++k) work(k, 0);
        return;
    }
    using W = std::remove_reference_t<F>;
    auto call = [](void* w, int k, int participant) { (*static_cast<W*>(w))(k, participant); };
    if (detail::RunOnPool(count, threads - 1, call, const_cast<void*>(static_cast<const void*>(&work)))) return;
    // The pool is busy (a task of the pool's own asks for threads): threads of
    // this call's own.
    std::atomic<int> next{0};
    auto run = [&](int participant) {
        for (int k = next.fetch_add(1, std::memory_order_relaxed); k < count;
             k = next.fetch_add(1, std::memory_order_relaxed))
            work(k, participant);
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads) - 1);
    for (int t = 1; t < threads; ++t) pool.emplace_back(run, t);
    run(0);
    for (auto& t : pool) t.join();
}

// Runs work(k) for every k from 0 to count - 1 on up to `threads` threads (0:
// one per processor, at most kMostThreads), the calling thread among them;
// each thread takes the next k as it becomes free. Returns when every call
// has returned.
template <class F>
void ParallelFor(int count, int threads, F&& work) {
    ParallelForParticipants(count, threads, [&work](int k, int) { work(k); });
}

// The ranges of `perTask` items that ParallelForRanges makes of `count`.
inline int TaskCount(int count, int perTask) {
    return perTask > 0 ? (std::max(count, 0) + perTask - 1) / perTask : 0;
}

// Runs work(part, from, to) over consecutive ranges [from, to) of `perTask`
// items (the last may be shorter) that cover 0 to count - 1, on up to
// `threads` threads as ParallelFor does. `part` numbers the ranges in order,
// from 0 to TaskCount(count, perTask) - 1, so that a caller can keep a result
// for each and combine them in order.
template <class F>
void ParallelForRanges(int count, int perTask, int threads, F&& work) {
    ParallelFor(TaskCount(count, perTask), threads, [&work, count, perTask](int part) {
        const int from = part * perTask;
        work(part, from, std::min(count, from + perTask));
    });
}

}  // namespace fw
