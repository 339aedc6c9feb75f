#pragma once

#include <cmath>

#include "engine/Voicing.h"

/** The motion LFO's outputs for one sample: the cutoff factor shared by both
    channels and each channel's VCA gain on the wet sum.
*/
struct Motion
{
    float cutoffFactor = 1.0f;
    float gain[2] { 1.0f, 1.0f };

    /** Advances a phase in cycles by rate / sampleRate, wrapping once into [0, 1). */
    static double advance (double phase, float rateHz, double sampleRate) noexcept
    {
        phase += (double) rateHz / sampleRate;
        return phase >= 1.0 ? phase - 1.0 : phase;
    }

    /** Modulation at a phase (cycles) for a depth of 0..1. The right channel leads by `motionRightLead`. */
    static Motion at (double phase, float depth) noexcept
    {
        const float theta = (float) phase * 6.28318548f;
        const float lfo = std::sin (theta);
        const float swing = voicing::motionSwing * depth;

        Motion m;
        m.cutoffFactor = std::pow (2.0f, depth * lfo);
        m.gain[0] = 1.0f - (lfo + 1.0f) * swing;   // the left lead is 0: sin (theta + 0) == lfo
        m.gain[1] = 1.0f - (std::sin (theta + voicing::motionRightLead) + 1.0f) * swing;
        return m;
    }
};
