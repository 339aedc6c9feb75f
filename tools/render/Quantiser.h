#pragma once

#include <cmath>

#include <juce_core/juce_core.h>

/** Rounds the float render to a narrower integer sample (16 or 24 bits), as the
    left-aligned 32-bit integers libsndfile takes, clipping at full scale. With
    dither it first adds TPDF noise of two steps' width (the difference of two
    uniform variables), which turns rounding into white noise that does not
    follow the signal; the noise comes from a fixed seed, so that a file renders
    to the same bytes every time.
*/
class Quantiser
{
public:
    Quantiser (int outputBits, bool withDither)
        : bits (outputBits), dither (withDither), scale (std::ldexp (1.0, outputBits - 1))
    {
    }

    int operator() (float sample) noexcept
    {
        const double noise = dither ? random.nextDouble() - random.nextDouble() : 0.0;
        const double step = std::round (sample * scale + noise);
        return (int) juce::jlimit (-scale, scale - 1.0, step) * (1 << (32 - bits));
    }

private:
    const int bits;
    const bool dither;
    const double scale;
    juce::Random random { 0x5eed };
};
