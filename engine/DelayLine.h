#pragma once

#include <cstddef>
#include <vector>

/** One channel of one delay: a ring of samples read with linear interpolation,
    plus the damped tap that the delay feeds back into itself.
*/
struct DelayLine
{
    std::vector<float> buffer;
    int writeIndex = 0;
    float damped = 0.0f;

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
