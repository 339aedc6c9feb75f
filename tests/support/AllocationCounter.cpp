/*
 * Puts counting versions of the allocation functions in place of the usual ones or, where that
 * cannot be done, gives the class bodies that count nothing. A counting function calls
 * noteAllocation and then glibc's allocator. The tally is kept per thread and moves while a
 * counter is open on that thread; a counter remembers where the tally stood when it was made, and
 * count gives the difference. A counter must therefore be made, read and destroyed on one thread.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <new>

// The sanitizers' run time owns the allocator; on Windows malloc belongs to the C run-time
// DLL, which a program cannot replace for the DLLs it loads, and glibc's __libc_ entry
// points are not there: in both, nothing is counted.
#if ZERIZAZU_SANITIZED || defined (_WIN32)

AllocationCounter::AllocationCounter() : start (0) {}
AllocationCounter::~AllocationCounter() = default;
// Zero here means "not counted", so a test asks available first, as the soak test does.
long AllocationCounter::count() const { return 0; }
bool AllocationCounter::available() { return false; }
void AllocationCounter::countOnly (bool (*)()) {}

#else

// Every heap allocation of the test binary passes through here: operator new and
// malloc alike (JUCE's HeapBlock, behind AudioBuffer, uses malloc directly).
extern "C"
{
    // glibc's own entry points. The replacements below need them, as a malloc that called malloc
    // would never end.
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);
}

namespace
{
    thread_local long allocations = 0;
    thread_local int openCounters = 0;
    thread_local bool asking = false;
    // Shared by all threads, unlike the three above, and therefore atomic.
    std::atomic<bool (*)()> interest { nullptr };

    inline void noteAllocation() noexcept
    {
        if (openCounters == 0 || asking)
            return;

        // Loaded once, so that a countOnly (nullptr) on another thread cannot come between the
        // test and the call.
        if (auto* madeByInterest = interest.load())
        {
            // The predicate may allocate, which leads back here; without the flag it would be
            // asked again without end.
            asking = true;
            const bool counts = madeByInterest();
            asking = false;

            if (! counts)
                return;
        }

        ++allocations;
    }

    void* allocate (std::size_t size)
    {
        noteAllocation();

        // operator new must give a valid pointer even for zero bytes, while a malloc of zero may
        // return null, which would look like a failure.
        if (void* p = __libc_malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        noteAllocation();

        if (void* p = __libc_memalign (static_cast<std::size_t> (alignment), size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }
}

// Counters can nest. If an outer one starts at 5 and sees two allocations, an inner one starts at
// 7; after a third allocation the outer reads 3 and the inner 1.
AllocationCounter::AllocationCounter() : start (allocations) { ++openCounters; }
AllocationCounter::~AllocationCounter() { --openCounters; }
long AllocationCounter::count() const { return allocations - start; }
bool AllocationCounter::available() { return true; }
void AllocationCounter::countOnly (bool (*madeByInterest)()) { interest = madeByInterest; }

extern "C"
{
    void* malloc (std::size_t size)                      { noteAllocation(); return __libc_malloc (size); }
    void* calloc (std::size_t n, std::size_t size)       { noteAllocation(); return __libc_calloc (n, size); }
    // Each call counts as one, even if the block stays where it is or shrinks.
    void* realloc (void* p, std::size_t size)            { noteAllocation(); return __libc_realloc (p, size); }
    void* memalign (std::size_t a, std::size_t size)     { noteAllocation(); return __libc_memalign (a, size); }
    void* aligned_alloc (std::size_t a, std::size_t size) { noteAllocation(); return __libc_memalign (a, size); }
    int posix_memalign (void** out, std::size_t a, std::size_t size)
    {
        noteAllocation();
        *out = __libc_memalign (a, size);
        return *out != nullptr ? 0 : 12; // ENOMEM
    }
    void free (void* p)                                  { __libc_free (p); }
}

// These reach glibc directly and not through malloc above, so one new counts once.
void* operator new (std::size_t size)                                    { return allocate (size); }
void* operator new[] (std::size_t size)                                  { return allocate (size); }
// The nothrow forms report failure as null, so they cannot go through allocate, which throws.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept    { noteAllocation(); return __libc_malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept  { noteAllocation(); return __libc_malloc (size == 0 ? 1 : size); }
void* operator new (std::size_t size, std::align_val_t a)                { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a)              { return allocateAligned (size, a); }
// All forms of delete free in the same way: __libc_free takes plain and aligned blocks alike, so
// size and alignment are not needed.
void operator delete (void* p) noexcept                                  { __libc_free (p); }
void operator delete[] (void* p) noexcept                                { __libc_free (p); }
void operator delete (void* p, std::size_t) noexcept                     { __libc_free (p); }
void operator delete[] (void* p, std::size_t) noexcept                   { __libc_free (p); }
void operator delete (void* p, std::align_val_t) noexcept                { __libc_free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept              { __libc_free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept   { __libc_free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { __libc_free (p); }

#endif
