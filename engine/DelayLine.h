#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/Voicing.h"

/** One channel of one delay: a ring of samples read with linear interpolation. */
struct DelayLine
{
    std::vector<float> buffer;
    int writeIndex = 0;

    /** The ring holds a little more than the longest delay read (`DelayLengths`), so
        that a read and the sample after it stay behind the one being written. */
    static constexpr double ringSeconds = 2.0;
    static constexpr int ringPadding = 8;
    static int ringLengthFor (double sampleRate) noexcept   { return (int) (ringSeconds * sampleRate) + ringPadding; }

    /** Sizes the ring and clears it; allocates, so only call it while preparing. */
    void reset (int length);

    /** Clamps a delay in samples to [1, ceiling]. */
    static float clampLength (float samples, float ceiling) noexcept
    {
        return samples < 1.0f ? 1.0f : (samples < ceiling ? samples : ceiling);
    }

    /** The interpolated sample written `delay` samples ago. */
    float read (float delay) const noexcept
    {
        const int size = (int) buffer.size();
        float position = (float) writeIndex - delay;

        while (position < 0.0f)
            position += (float) size;

        int i0 = (int) position;
        const float fraction = position - (float) i0;
        int i1 = i0 + 1;

        // i0 is at most `size` (a position that rounds up to the ring's length), so one
        // subtraction is the same as taking the index modulo the size.
        if (i0 >= size) i0 -= size;
        if (i1 >= size) i1 -= size;

        return buffer[(std::size_t) i1] * fraction + (1.0f - fraction) * buffer[(std::size_t) i0];
    }

    void write (float sample) noexcept
    {
        buffer[(std::size_t) writeIndex] = sample;

        if (++writeIndex == (int) buffer.size())
            writeIndex = 0;
    }
};

/** Both delays' lengths in samples for each channel. The right channel's
    echoes arrive a little apart from the left's: A 1.3 % later, B 0.9 % earlier
    (`voicing::spreadA`, `spreadB`).
*/
struct DelayLengths
{
    float a[2], b[2];

    static DelayLengths at (float timeAms, float timeBms, float sampleRate, float ceiling) noexcept
    {
        const float baseA = timeAms * sampleRate * 0.001f;
        const float baseB = 0.001f * (timeBms * sampleRate);

        return { { DelayLine::clampLength (baseA, ceiling), DelayLine::clampLength (baseA * voicing::spreadA, ceiling) },
                 { DelayLine::clampLength (baseB, ceiling), DelayLine::clampLength (baseB * voicing::spreadB, ceiling) } };
    }

    /** The longest silence, in samples, that these delays leave between a sound and an
        echo of it: side by side, the longer line's period; in series only Delay B is
        heard, and it repeats Delay A's tap, so the first echo comes after both lines. */
    float longestSilence (bool series) const noexcept
    {
        float longest = 0.0f;

        for (int ch = 0; ch < 2; ++ch)
            longest = std::max (longest, series ? a[ch] + b[ch] : std::max (a[ch], b[ch]));

        return longest;
    }

    /** The longest delay ever read, in seconds; the engine checks that the parameters'
        ranges stay below it. */
    static constexpr double longestSeconds = 1.8;

    /** The longest delay ever read in samples, worked in double and rounded to float. */
    static float ceilingFor (double sampleRate) noexcept   { return (float) (longestSeconds * sampleRate); }
};

static_assert (DelayLengths::longestSeconds < DelayLine::ringSeconds, "the longest read stays within the ring");
