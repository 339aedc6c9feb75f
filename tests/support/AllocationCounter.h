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

    /** False in sanitizer builds, whose runtime owns the allocator. */
    static bool available();

private:
    long start;
};
