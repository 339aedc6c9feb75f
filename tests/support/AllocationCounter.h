#pragma once

/** Counts heap allocations made by the calling thread while a scope is open.
    The global operator new of the test binaries is replaced to feed it.
*/
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    long count() const;

    /** False in sanitizer builds, whose runtime owns the allocator, and on Windows. */
    static bool available();

    /** Counts only the allocations for which `madeByInterest` answers true, asked on
        the allocating thread (allocations it makes itself are never counted); nullptr
        counts them all again. A host test uses it to tell the plug-in's allocations
        from its own. */
    static void countOnly (bool (*madeByInterest)());

private:
    long start;
};
