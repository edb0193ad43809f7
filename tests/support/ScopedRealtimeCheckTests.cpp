/*
 * Tests that ScopedRealtimeCheck counts allocations, frees and lock acquisitions made by its own
 * thread only. Each row of a table of operations runs inside a fresh check and is compared with
 * its expected counts. The counts are copied out before the scope ends, so allocations gtest makes
 * while reporting are not counted. Two more tests cover another thread's activity and nested
 * checks.
 */
#include "ScopedRealtimeCheck.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <new>
#include <pthread.h>
#include <shared_mutex>
#include <string>
#include <thread>

namespace
{
using Counts = ScopedRealtimeCheck::Counts;

// Stores escape through here, so the optimiser cannot drop an allocation together with its release.
void* volatile escaped = nullptr;

// An alignment of 64 makes new use the aligned form of operator new.
struct alignas (64) OverAligned
{
    char bytes[64];
};

struct Operation
{
    const char* name;
    std::function<void()> run;
    Counts expected;
};

// gtest prints a case by its name instead of dumping the struct, and nameOf names the generated
// tests the same way.
void PrintTo (const Operation& operation, std::ostream* stream) { *stream << operation.name; }

std::string nameOf (const testing::TestParamInfo<Operation>& info) { return info.param.name; }

class ScopedRealtimeCheckCounts : public testing::TestWithParam<Operation> {};

TEST_P (ScopedRealtimeCheckCounts, WhatTheThreadDoes)
{
    const auto& operation = GetParam();
    Counts counts;

    {
        const ScopedRealtimeCheck check;
        operation.run();
        // The counts are copied while the check is still alive and before EXPECT_EQ can build a
        // message.
        counts = check.getCounts();
    }

    EXPECT_EQ (counts, operation.expected);
}

// Each lock case takes one of these; a try_lock counts because the hook counts the call, not its
// success.
std::mutex mutex;
std::shared_mutex sharedMutex;

// Realloc is expected to count as one allocation and one free, so malloc, realloc and free give
// two of each; freeing null counts nothing.
INSTANTIATE_TEST_SUITE_P (Operations, ScopedRealtimeCheckCounts, testing::Values (
    Operation { "Nothing", [] {}, {} },
    Operation { "Arithmetic", [] { escaped = reinterpret_cast<void*> ((std::uintptr_t) escaped * 3 + 1); }, {} },
    Operation { "NewAndDelete", [] { escaped = new int (1); delete static_cast<int*> (escaped); }, { 1, 1, 0 } },
    Operation { "ArrayNewAndDelete", [] { escaped = new int[8]; delete[] static_cast<int*> (escaped); }, { 1, 1, 0 } },
    Operation { "OverAlignedNew", [] { escaped = new OverAligned; delete static_cast<OverAligned*> (escaped); }, { 1, 1, 0 } },
    Operation { "NothrowNew", [] { escaped = new (std::nothrow) int (1); delete static_cast<int*> (escaped); }, { 1, 1, 0 } },
    Operation { "MallocAndFree", [] { escaped = std::malloc (16); std::free (escaped); }, { 1, 1, 0 } },
    Operation { "CallocAndFree", [] { escaped = std::calloc (4, 4); std::free (escaped); }, { 1, 1, 0 } },
    Operation { "MallocReallocAndFree", [] { escaped = std::malloc (16); escaped = std::realloc (escaped, 4096); std::free (escaped); }, { 2, 2, 0 } },
    Operation { "FreeOfNull", [] { escaped = nullptr; std::free (escaped); }, {} },
    Operation { "Mutex", [] { const std::lock_guard lock (mutex); }, { 0, 0, 1 } },
    Operation { "MutexTryLock", [] { if (mutex.try_lock()) mutex.unlock(); }, { 0, 0, 1 } },
    Operation { "SharedMutexShared", [] { const std::shared_lock lock (sharedMutex); }, { 0, 0, 1 } },
    Operation { "SharedMutexExclusive", [] { const std::unique_lock lock (sharedMutex); }, { 0, 0, 1 } },
    Operation { "SpinLock", []
    {
        pthread_spinlock_t spin;
        // Of these calls only pthread_spin_lock is among the counted functions, giving one lock
        // acquisition.
        pthread_spin_init (&spin, PTHREAD_PROCESS_PRIVATE);
        pthread_spin_lock (&spin);
        pthread_spin_unlock (&spin);
        pthread_spin_destroy (&spin);
    }, { 0, 0, 1 } }), nameOf);

TEST (ScopedRealtimeCheck, IgnoresOtherThreads)
{
    std::atomic<bool> start { false }, finished { false };
    std::thread other ([&]
    {
        // The other thread waits until the check exists, so its allocation and lock fall inside
        // the check's lifetime.
        while (! start.load())
            std::this_thread::yield();

        escaped = new int (2);
        delete static_cast<int*> (escaped);
        const std::lock_guard lock (mutex);
        finished.store (true);
    });

    Counts counts;

    {
        const ScopedRealtimeCheck check;
        start.store (true);

        // The counts are read only after the other thread has finished, so anything it miscounted
        // would already show.
        while (! finished.load())
            std::this_thread::yield();

        counts = check.getCounts();
    }

    other.join();
    EXPECT_EQ (counts, Counts {});
}

TEST (ScopedRealtimeCheck, NestedChecksCountIntoTheInnermostOnly)
{
    Counts outerCounts, innerCounts;

    {
        const ScopedRealtimeCheck outer;

        {
            const ScopedRealtimeCheck inner;
            // The malloc inside inner counts only there; the free, made after inner has ended,
            // falls to outer.
            escaped = std::malloc (8);
            innerCounts = inner.getCounts();
        }

        std::free (escaped);
        outerCounts = outer.getCounts();
    }

    EXPECT_EQ (innerCounts, (Counts { 1, 0, 0 }));
    EXPECT_EQ (outerCounts, (Counts { 0, 1, 0 }));
}
}
