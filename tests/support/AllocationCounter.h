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

private:
    long start;
};
