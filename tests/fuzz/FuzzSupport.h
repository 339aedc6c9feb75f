#pragma once

#include "processor/Processor.h"

/** What both fuzz targets share: a JUCE runtime, one processor for the whole
    run, and a check that stops the fuzzer on the input that broke it.
*/
namespace fuzz
{
    inline void require (bool condition)
    {
        if (! condition)
            __builtin_trap();
    }

    inline Processor& processor()
    {
        static juce::ScopedJuceInitialiser_GUI juce;
        static Processor* instance = new Processor();   // never destroyed: the fuzzer exits without unwinding
        return *instance;
    }
}
