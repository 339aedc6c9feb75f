#pragma once

#include <cmath>
#include <cstdint>

#include <juce_core/juce_core.h>

/** Rounds the float render to a narrower integer sample (16 or 24 bits), as the
    left-aligned 32-bit integers libsndfile takes, clipping at full scale. With
    dither it first adds TPDF noise two steps wide (the difference of two uniform
    variables), which turns rounding into white noise that does not follow the
    signal. The noise comes from a fixed seed, so a file renders to the same bytes
    every time; xorshift64* gives both variables in one cheap step. */
class Quantiser
{
public:
    Quantiser (int outputBits, bool withDither)
        : shift (32 - outputBits), dither (withDither), scale (std::ldexp (1.0, outputBits - 1))
    {
    }

    int operator() (float sample) noexcept
    {
        const double step = std::nearbyint (sample * scale + (dither ? noise() : 0.0));
        return (int) juce::jlimit (-scale, scale - 1.0, step) * (1 << shift);
    }

private:
    double noise() noexcept
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        const auto bits = state * 0x2545f4914f6cdd1dULL;
        return ((double) (uint32_t) bits - (double) (bits >> 32)) * 0x1.0p-32;
    }

    const int shift;
    const bool dither;
    const double scale;
    uint64_t state = 0x5eedf00d5eedf00dULL;
};
