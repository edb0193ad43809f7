// Counts lock acquisitions for ScopedRealtimeCheck by standing in front of the pthread locking functions
// inside the test executable. Each call is counted, then handed to the next definition in the lookup
// order (glibc's, or a sanitizer's interceptor), found with dlsym.
#include "RealtimeCounting.h"

#include <atomic>
#include <dlfcn.h>
#include <pthread.h>
#include <ctime>

namespace
{
template <typename... Args>
class CountedNext
{
public:
    using Function = int (*) (Args...);

    constexpr explicit CountedNext (const char* nameToFind) noexcept : name (nameToFind) {}

    // Looking the function up may allocate, so it is done at start-up rather than inside a check.
    // A lock taken before that, by another static initialiser, looks it up on the spot.
    Function resolve() noexcept
    {
        auto found = function.load (std::memory_order_acquire);

        if (found == nullptr)
        {
            found = reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
            function.store (found, std::memory_order_release);
        }

        return found;
    }

    int operator() (Args... args) noexcept
    {
        RealtimeCounting::lockAcquisition();
        return resolve() (args...);
    }

private:
    const char* const name;
    std::atomic<Function> function { nullptr };
};

constinit CountedNext<pthread_mutex_t*> mutexLock { "pthread_mutex_lock" };
constinit CountedNext<pthread_mutex_t*> mutexTryLock { "pthread_mutex_trylock" };
constinit CountedNext<pthread_mutex_t*, const timespec*> mutexTimedLock { "pthread_mutex_timedlock" };
constinit CountedNext<pthread_rwlock_t*> readLock { "pthread_rwlock_rdlock" };
constinit CountedNext<pthread_rwlock_t*> readTryLock { "pthread_rwlock_tryrdlock" };
constinit CountedNext<pthread_rwlock_t*> writeLock { "pthread_rwlock_wrlock" };
constinit CountedNext<pthread_rwlock_t*> writeTryLock { "pthread_rwlock_trywrlock" };
constinit CountedNext<pthread_spinlock_t*> spinLock { "pthread_spin_lock" };
constinit CountedNext<pthread_spinlock_t*> spinTryLock { "pthread_spin_trylock" };

[[maybe_unused]] const bool allResolved = mutexLock.resolve() && mutexTryLock.resolve() && mutexTimedLock.resolve()
                                       && readLock.resolve() && readTryLock.resolve() && writeLock.resolve()
                                       && writeTryLock.resolve() && spinLock.resolve() && spinTryLock.resolve();
}

extern "C"
{
int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept { return mutexLock (mutex); }
int pthread_mutex_trylock (pthread_mutex_t* mutex) noexcept { return mutexTryLock (mutex); }
int pthread_mutex_timedlock (pthread_mutex_t* mutex, const timespec* timeout) noexcept { return mutexTimedLock (mutex, timeout); }
int pthread_rwlock_rdlock (pthread_rwlock_t* lock) noexcept { return readLock (lock); }
int pthread_rwlock_tryrdlock (pthread_rwlock_t* lock) noexcept { return readTryLock (lock); }
int pthread_rwlock_wrlock (pthread_rwlock_t* lock) noexcept { return writeLock (lock); }
int pthread_rwlock_trywrlock (pthread_rwlock_t* lock) noexcept { return writeTryLock (lock); }
int pthread_spin_lock (pthread_spinlock_t* lock) noexcept { return spinLock (lock); }
int pthread_spin_trylock (pthread_spinlock_t* lock) noexcept { return spinTryLock (lock); }
}
