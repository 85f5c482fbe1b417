// Work shared out over threads: every task runs once, on a thread told apart
// from the others running at the same time, and the call returns only when
// every task has returned, however the calls follow, nest or overlap.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "framework/core/Parallel.h"

namespace {

// Runs `count` tasks on `threads` threads and checks each ran once, that no
// two tasks ran at once under one participant number, and that all had
// returned when the call returned.
void Verifier(int count, int threads, bool nested = false) {
    std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
    std::vector<std::atomic<int>> busy(static_cast<size_t>(std::max(threads, 1)));
    std::atomic<int> returned{0}, clashes{0}, outOfRange{0};
    fw::ParallelForParticipants(count, threads, [&](int k, int participant) {
        if (participant < 0 || participant >= std::max(threads, 1)) {
            ++outOfRange;
        } else if (busy[static_cast<size_t>(participant)].fetch_add(1) != 0) {
            ++clashes;
        }
        if (k % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (nested && k % 5 == 0) Verifier(20, 3);
        ++runs[static_cast<size_t>(k)];
        if (participant >= 0 && participant < std::max(threads, 1)) --busy[static_cast<size_t>(participant)];
        ++returned;
    });
    EXPECT_EQ(returned.load(), count);
    EXPECT_EQ(clashes.load(), 0);
    EXPECT_EQ(outOfRange.load(), 0);
    for (int k = 0; k < count; ++k) EXPECT_EQ(runs[static_cast<size_t>(k)].load(), 1) << "task " << k;
}

TEST(Parallel, EveryTaskRunsOnceAndHasReturnedWhenTheCallReturns) {
    struct Cas {
        const char* nom;
        int count, threads;
    };
    const Cas cas[] = {{"many tasks, eight threads", 500, 8}, {"fewer tasks than threads", 3, 8},
                       {"one thread", 50, 1},                 {"more threads than the pool keeps", 200, 40},
                       {"no task", 0, 8},                     {"one task", 1, 8}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Verifier(c.count, c.threads);
    }
    // Calls one after the other reuse the same threads.
    for (int i = 0; i < 200; ++i) Verifier(10 + i % 13, 2 + i % 7);
}

// Helpers that have gone to sleep between calls are woken by the next one:
// tasks long enough for a woken helper to take some end up shared.
TEST(Parallel, HelpersAsleepBetweenCallsAreWoken) {
    // (Tasks of 10 ms: on a machine busy with other work a woken helper may
    // wait a few scheduling slices before it runs.)
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        std::vector<std::atomic<int>> by(4);
        fw::ParallelForParticipants(8, 4, [&](int, int participant) {
            ++by[static_cast<size_t>(participant)];
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        int participants = 0;
        for (const auto& n : by) participants += n.load() > 0;
        EXPECT_GT(participants, 1);
    }
    // Calls just far enough apart that the helpers are falling asleep.
    for (int i = 0; i < 60; ++i) {
        Verifier(8 + i % 5, 8);
        std::this_thread::sleep_for(std::chrono::microseconds(150 + 10 * (i % 7)));
    }
}

TEST(Parallel, CallsInsideTasksAndCallsFromSeveralThreads) {
    Verifier(60, 6, true);
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([] {
            for (int i = 0; i < 30; ++i) Verifier(40, 4);
        });
    for (auto& t : callers) t.join();
}

}  // namespace
