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
        // Neither is ever destroyed: the fuzzer leaves through exit(), where JUCE's own
        // statics may already be gone.
        static auto* runtime = new juce::ScopedJuceInitialiser_GUI();
        static auto* instance = new Processor();
        juce::ignoreUnused (runtime);
        return *instance;
    }
}
