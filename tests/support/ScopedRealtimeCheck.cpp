/*
 * Keeps a per-thread chain of live checks through one thread-local pointer: each check links to
 * the one it replaced and puts it back when destroyed, and the counting hooks bump only the
 * calling thread's innermost check. Checks on a thread must end in reverse order of creation.
 */
#include "ScopedRealtimeCheck.h"

#include "RealtimeCounting.h"

#include <ostream>

namespace
{
// Trivially initialised so that reading it from inside malloc never runs a TLS constructor.
thread_local ScopedRealtimeCheck* activeCheck = nullptr;
}

ScopedRealtimeCheck::ScopedRealtimeCheck() noexcept
    : enclosing (activeCheck)
{
    activeCheck = this;
}

ScopedRealtimeCheck::~ScopedRealtimeCheck()
{
    activeCheck = enclosing;
}

void RealtimeCounting::allocation() noexcept
{
    if (activeCheck != nullptr)
        ++activeCheck->counts.allocations;
}

void RealtimeCounting::deallocation() noexcept
{
    if (activeCheck != nullptr)
        ++activeCheck->counts.deallocations;
}

void RealtimeCounting::lockAcquisition() noexcept
{
    if (activeCheck != nullptr)
        ++activeCheck->counts.lockAcquisitions;
}

std::ostream& operator<< (std::ostream& stream, const ScopedRealtimeCheck::Counts& counts)
{
    return stream << counts.allocations << " allocations, " << counts.deallocations << " deallocations, "
                  << counts.lockAcquisitions << " lock acquisitions";
}
