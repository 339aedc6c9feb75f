#pragma once

#include <cmath>

#include <juce_core/juce_core.h>

/** How the renderer writes numbers and times for people, in one place. */
namespace texts
{
    /** "44100", or "22.05" for a number with a fraction. */
    inline juce::String number (double value)
    {
        return value == std::floor (value) ? juce::String ((juce::int64) value) : juce::String (value, 2);
    }

    /** A length of audio: "0.45 s". */
    inline juce::String seconds (juce::int64 samples, double sampleRate, int decimals = 2)
    {
        return juce::String ((double) samples / sampleRate, decimals) + " s";
    }
}
