#pragma once

#include <cfloat>
#include <cmath>

/** The engine's memoryless curves, kept apart so the per-sample loop reads as
    the signal flow and each curve can be checked on its own.
*/
namespace shapers
{
    /** Largest input magnitude the engine takes: 180 dB above full scale. Beyond it
        the filters and the reverb could overflow to infinity and then latch at NaN. */
    inline constexpr float inputLimit = 1.0e9f;

    /** Non-finite samples (infinities, NaN) become silence; absurdly large ones are held at the limit. */
    inline float clean (float x) noexcept
    {
        if (! (std::abs (x) <= FLT_MAX))
            return 0.0f;

        return x > inputLimit ? inputLimit : (x < -inputLimit ? -inputLimit : x);
    }

    /** Triangle fold: linear with gain drive * 2/pi until |drive * u| passes pi/2, then folds back. */
    inline float fold (float u, float drive) noexcept
    {
        return std::asin (std::sin (drive * u)) * 0.636619747f;
    }

    /** Leaves |y| <= 0.95 alone and bends larger magnitudes towards 1 with slope 1 at the knee. */
    inline float softClip (float y) noexcept
    {
        const float magnitude = std::abs (y);

        if (magnitude <= 0.95f)
            return y;

        const float bent = 0.95f + 0.05f * std::tanh ((magnitude - 0.95f) * 20.0f);
        return y < 0.0f ? -bent : bent;
    }

    /** One-pole low-pass coefficient for a cutoff, clamped to [30 Hz, ceiling]. */
    inline float lowpassCoefficient (float cutoffHz, float ceilingHz, float sampleRate) noexcept
    {
        const float clamped = cutoffHz < 30.0f ? 30.0f : (cutoffHz < ceilingHz ? cutoffHz : ceilingHz);
        return std::exp (-6.28318548f * clamped / sampleRate);
    }
}
