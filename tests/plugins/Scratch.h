#pragma once

#include <juce_core/juce_core.h>

namespace hosted
{
    /** A folder in the temporary folder, gone with this object. */
    struct Scratch
    {
        Scratch()  { folder.createDirectory(); }
        ~Scratch() { folder.deleteRecursively(); }

        const juce::File folder { juce::File::createTempFile ("zerizazu-presets") };
    };
}
