/*
 * Keeps one replaceable function pointer in an atomic; DoEvents loads it once per call and runs it
 * unless null.
 */
#include "framework/core/BackgroundTask.h"

#include <atomic>

namespace fw {

namespace {
std::atomic<void (*)()> gHook{nullptr};
}

void DoEvents() {
    if (auto hook = gHook.load(std::memory_order_relaxed)) hook();
}

void SetBackgroundTaskHook(void (*hook)()) { gHook.store(hook, std::memory_order_relaxed); }

}  // namespace fw
