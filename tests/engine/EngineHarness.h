#pragma once

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "engine/Engine.h"

/** Feeds a prepared engine stereo signals in blocks and keeps what comes out. */
struct EngineHarness
{
    explicit EngineHarness (double sampleRate = 48000.0, Settings initial = {})
    {
        engine.prepare (sampleRate);
        engine.snap (initial);
    }

    /** Processes `numSamples` of a generator (sample index -> value, both channels) in blocks. */
    std::vector<float> run (const Settings& settings, int numSamples, int blockSize,
                            const std::function<float (int)>& input, std::vector<float>* right = nullptr)
    {
        std::vector<float> left;
        juce::AudioBuffer<float> buffer (2, blockSize);

        for (int start = 0; start < numSamples; start += blockSize)
        {
            const int n = juce::jmin (blockSize, numSamples - start);
            buffer.setSize (2, n, false, false, true);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                    buffer.setSample (ch, i, input (position + start + i));

            engine.process (buffer, settings);

            for (int i = 0; i < n; ++i)
            {
                left.push_back (buffer.getSample (0, i));
                if (right != nullptr)
                    right->push_back (buffer.getSample (1, i));
            }
        }

        position += numSamples;
        return left;
    }

    void runEmptyBlock (const Settings& settings)
    {
        juce::AudioBuffer<float> empty (2, 0);
        engine.process (empty, settings);
    }

    float meter (Engine::Meter m) const   { return engine.meters[m].load(); }

    Engine engine;
    int position = 0;
};

/** The index of the largest magnitude in x[from, to). */
inline int peakIndex (const float* x, int from, int to)
{
    int best = from;

    for (int i = from; i < to; ++i)
        if (std::abs (x[i]) > std::abs (x[best]))
            best = i;

    return best;
}

/** Settings that isolate the delays: no fold, no motion, no reverb return, all wet. */
inline Settings dryPathsOnly()
{
    Settings s;
    s.feedback = 0.0f;
    s.fold = 0.0f;
    s.space = 0.0f;
    s.motion = 0.0f;
    s.mix = 1.0f;
    return s;
}

/** Every float parameter somewhere in its range. */
template <typename Random>
Settings randomSettings (Random& random)
{
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    Settings s;
    s.timeA = 20.0f + 1180.0f * unit (random);
    s.timeB = 20.0f + 1580.0f * unit (random);
    s.feedback = 0.85f * unit (random);
    s.cutoff = 80.0f + 17920.0f * unit (random);
    s.fold = unit (random);
    s.space = unit (random);
    s.motion = unit (random);
    s.mix = unit (random);
    s.rate = 0.05f + 7.95f * unit (random);
    s.output = -18.0f + 24.0f * unit (random);
    return s;
}
