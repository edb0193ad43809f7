#pragma once

#include <iosfwd>

// Counts what the calling thread does that an audio thread must never do: heap allocations and frees,
// and lock acquisitions (pthread mutexes, read-write locks and spin locks, which is what std::mutex,
// std::shared_mutex and juce::CriticalSection use). Only the thread that created the check is counted,
// and only while the check is alive; other threads go on unobserved.
//
//     ScopedRealtimeCheck check;
//     processor.processBlock (buffer, midi);
//     EXPECT_EQ (check.getCounts(), ScopedRealtimeCheck::Counts {});
//
// Take the counts before anything that may allocate on failure, such as a gtest message, runs inside
// the scope. Checks may nest; the innermost one counts. Direct calls of posix_memalign and aligned_alloc
// are only counted in sanitized builds, which count through the sanitizer's allocator.
class ScopedRealtimeCheck
{
public:
    struct Counts
    {
        int allocations = 0;
        int deallocations = 0;
        int lockAcquisitions = 0;

        bool operator== (const Counts&) const = default;
    };

    ScopedRealtimeCheck() noexcept;
    ~ScopedRealtimeCheck();

    Counts getCounts() const noexcept { return counts; }

private:
    friend struct RealtimeCounting;

    Counts counts;
    ScopedRealtimeCheck* const enclosing;

    ScopedRealtimeCheck (const ScopedRealtimeCheck&) = delete;
    ScopedRealtimeCheck& operator= (const ScopedRealtimeCheck&) = delete;
};

std::ostream& operator<< (std::ostream& stream, const ScopedRealtimeCheck::Counts& counts);
