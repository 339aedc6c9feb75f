#pragma once

#include <cmath>

#include <juce_audio_basics/juce_audio_basics.h>

/** How much of the output comes after the input's end. Either a fixed length, or until
    the output has stayed below -96 dBFS for one second longer than the longest silence
    the delays leave between a sound and its echo, at most the processor's tail length;
    the quiet stretch is kept in the file. A quiet second alone would cut off the echoes
    of long delays, which come back after up to 1.6 s of silence, or 2.8 s in series. */
class Tail
{
public:
    static constexpr double quietSeconds = 1.0;
    static constexpr float quietLevelDb = -96.0f;

    static Tail fixed (double sampleRate, double seconds)          { return { samplesOf (sampleRate, seconds), 0 }; }

    /** `echoSilence`: the longest silence, in samples, between a sound and its echo. */
    static Tail untilQuiet (double sampleRate, double maxSeconds, double echoSilence)
    {
        return { samplesOf (sampleRate, maxSeconds), (juce::int64) std::ceil (echoSilence) + samplesOf (sampleRate, quietSeconds) };
    }

    /** The automatic tail's rule, for the command line's help. */
    static juce::String rule (double maxSeconds)
    {
        return "until the output has stayed below " + juce::String (quietLevelDb, 0) + " dBFS for "
             + juce::String (quietSeconds, 0) + " second longer\nthan the longest silence between a sound and its echo, at most "
             + juce::String (maxSeconds, 0) + " seconds";
    }

    /** Samples [start, end) of the block come after the input: how many of them belong to the output. */
    int keep (const juce::AudioBuffer<float>& block, int start, int end) noexcept
    {
        static const float threshold = juce::Decibels::decibelsToGain (quietLevelDb);
        int i = start;

        for (; i < end && ! finished(); ++i)
        {
            ++rendered;

            if (quietNeeded > 0)
                quietRun = block.getMagnitude (i, 1) < threshold ? quietRun + 1 : 0;
        }

        return i - start;
    }

    bool finished() const noexcept
    {
        return rendered >= limit || (quietNeeded > 0 && quietRun >= quietNeeded);
    }

    juce::int64 length() const noexcept  { return rendered; }
    juce::int64 maximum() const noexcept { return limit; }

private:
    Tail (juce::int64 maximum, juce::int64 quiet) : limit (maximum), quietNeeded (quiet) {}

    static juce::int64 samplesOf (double sampleRate, double seconds) { return (juce::int64) std::llround (sampleRate * seconds); }

    juce::int64 limit, quietNeeded;
    juce::int64 rendered = 0, quietRun = 0;
};
