#pragma once

// Called by the allocation and lock hooks on whatever thread they run; counts into the calling thread's
// innermost ScopedRealtimeCheck, if there is one. Must neither allocate nor lock.
struct RealtimeCounting
{
    static void allocation() noexcept;
    static void deallocation() noexcept;
    static void lockAcquisition() noexcept;
};
