#pragma once

#include <cmath>

#include <juce_core/juce_core.h>

/** How the renderer writes numbers, levels and times for people, in one place. */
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

    /** "+1.5 dBFS", "-18.4 LUFS", "-inf dBFS". */
    inline juce::String decibels (double value, const char* unit)
    {
        return (! std::isfinite (value) ? juce::String ("-inf") : (value > 0.0 ? "+" : "") + juce::String (value, 1)) + " " + unit;
    }

    /** A time on a clock: "1:05". */
    inline juce::String clock (double seconds)
    {
        return juce::String ((int) seconds / 60) + ":" + juce::String ((int) seconds % 60).paddedLeft ('0', 2);
    }

    /** "x12.3 real time" for this much audio in this many seconds. */
    inline juce::String speed (juce::int64 samples, double sampleRate, double elapsedSeconds)
    {
        return "x" + juce::String ((double) samples / sampleRate / juce::jmax (1.0e-3, elapsedSeconds), 1) + " real time";
    }
}
