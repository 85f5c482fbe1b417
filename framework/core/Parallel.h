// Work shared out over threads, for the computations and the painting of a
// redraw. Each task's result must not depend on which thread runs it: the
// callers write to slots of their own and combine them in order.
#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace fw {

// The threads for a task: `threads`, or one per processor (at most 8) for 0.
inline int ThreadCount(int threads = 0) {
    if (threads > 0) return threads;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

// Runs work(k) for every k from 0 to count - 1 on up to `threads` threads (0:
// one per processor, at most 8), the calling thread among them; each thread
// takes the next k as it becomes free. Returns when every call has returned.
template <class F>
void ParallelFor(int count, int threads, F&& work) {
    if (count <= 0) return;
    threads = std::clamp(ThreadCount(threads), 1, count);
    if (threads == 1) {
        for (int k = 0; k < count; ++k) work(k);
        return;
    }
    std::atomic<int> next{0};
    auto run = [&] {
        for (int k = next.fetch_add(1, std::memory_order_relaxed); k < count;
             k = next.fetch_add(1, std::memory_order_relaxed))
            work(k);
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads) - 1);
    for (int t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    for (auto& t : pool) t.join();
}

}  // namespace fw
