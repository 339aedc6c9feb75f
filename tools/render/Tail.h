#pragma once

#include <cmath>

#include <juce_audio_basics/juce_audio_basics.h>

/** How much of the output comes after the input's end. Either a fixed length,
    or until the output has stayed below -96 dBFS for one second, at most the
    processor's tail length; the quiet second is kept in the file.
*/
class Tail
{
public:
    static constexpr double quietSeconds = 1.0;
    static constexpr float quietLevelDb = -96.0f;

    static Tail fixed (double sampleRate, double seconds)          { return { samplesOf (sampleRate, seconds), 0 }; }
    static Tail untilQuiet (double sampleRate, double maxSeconds)  { return { samplesOf (sampleRate, maxSeconds), samplesOf (sampleRate, quietSeconds) }; }

    /** Samples [start, end) of the block come after the input: how many of them belong to the output. */
    int keep (const juce::AudioBuffer<float>& block, int start, int end) noexcept
    {
        int i = start;

        for (; i < end && ! finished(); ++i)
        {
            ++rendered;

            if (quietNeeded > 0)
                quietRun = isQuiet (block, i) ? quietRun + 1 : 0;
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

    static bool isQuiet (const juce::AudioBuffer<float>& block, int i) noexcept
    {
        static const float threshold = juce::Decibels::decibelsToGain (quietLevelDb);

        for (int ch = 0; ch < block.getNumChannels(); ++ch)
            if (std::abs (block.getSample (ch, i)) >= threshold)
                return false;

        return true;
    }

    juce::int64 limit, quietNeeded;
    juce::int64 rendered = 0, quietRun = 0;
};
