#pragma once

#include <cmath>

#include <juce_audio_basics/juce_audio_basics.h>

#include "engine/Settings.h"

/** What the engine benchmarks feed the engine, so that their figures compare. */
namespace benchInput
{
    /** Every costly part at work: the folder full, the LFO fast and deep, long feedback
        through both delays in series, the whole SPACE. */
    inline Settings heavy()
    {
        Settings s;
        s.fold = 1.0f;
        s.motion = 1.0f;
        s.rate = 8.0f;
        s.feedback = 0.85f;
        s.series = true;
        s.space = 1.0f;
        return s;
    }

    /** The same input every run: a slow sine with a little noise. */
    inline void fill (juce::AudioBuffer<float>& buffer)
    {
        juce::Random random (1);
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, 0.5f * std::sin (0.03f * (float) i) + 0.2f * (random.nextFloat() - 0.5f));
    }
}
