// Counts heap operations for ScopedRealtimeCheck. A sanitizer owns malloc and operator new itself, so in a
// sanitized build its allocator hooks do the counting; otherwise this file replaces the C allocation
// functions, forwarding to glibc's own entry points, and the global operator new and delete on top of them.
#include "RealtimeCounting.h"

#include <cstddef>

#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
 #define TREADMOOR_SANITIZED_ALLOCATOR 1
#elif defined (__has_feature)
 #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer) || __has_feature (memory_sanitizer)
  #define TREADMOOR_SANITIZED_ALLOCATOR 1
 #endif
#endif

#if TREADMOOR_SANITIZED_ALLOCATOR

extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, std::size_t),
                                                          void (*) (const volatile void*));

namespace
{
void onAllocation (const volatile void*, std::size_t) { RealtimeCounting::allocation(); }
void onDeallocation (const volatile void*) { RealtimeCounting::deallocation(); }

[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onAllocation, onDeallocation);
}

#else

#include <algorithm>
#include <cstdlib>
#include <new>

extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void __libc_free (void*);

void* malloc (std::size_t size) noexcept
{
    RealtimeCounting::allocation();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size) noexcept
{
    RealtimeCounting::allocation();
    return __libc_calloc (count, size);
}

// Counted as what a realloc may do, as a sanitizer's allocator always does: release the old block and
// allocate a new one. realloc (p, 0) only releases.
void* realloc (void* pointer, std::size_t size) noexcept
{
    if (pointer != nullptr)
        RealtimeCounting::deallocation();

    if (pointer == nullptr || size != 0)
        RealtimeCounting::allocation();

    return __libc_realloc (pointer, size);
}

void free (void* pointer) noexcept
{
    if (pointer != nullptr)
        RealtimeCounting::deallocation();

    __libc_free (pointer);
}
}

namespace
{
void* allocateOrThrow (std::size_t size)
{
    if (auto* pointer = std::malloc (std::max<std::size_t> (size, 1)))
        return pointer;

    throw std::bad_alloc();
}

// posix_memalign is glibc's and uncounted, so this counts for itself; the block is released with free.
void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    RealtimeCounting::allocation();
    void* pointer = nullptr;

    if (posix_memalign (&pointer, std::max (sizeof (void*), (std::size_t) alignment), std::max<std::size_t> (size, 1)) == 0)
        return pointer;

    throw std::bad_alloc();
}
}

void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return std::malloc (std::max<std::size_t> (size, 1)); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return std::malloc (std::max<std::size_t> (size, 1)); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow (size, alignment); }

void operator delete (void* pointer) noexcept { std::free (pointer); }
void operator delete[] (void* pointer) noexcept { std::free (pointer); }
void operator delete (void* pointer, std::size_t) noexcept { std::free (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept { std::free (pointer); }
void operator delete (void* pointer, std::align_val_t) noexcept { std::free (pointer); }
void operator delete[] (void* pointer, std::align_val_t) noexcept { std::free (pointer); }
void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept { std::free (pointer); }
void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept { std::free (pointer); }

#endif
