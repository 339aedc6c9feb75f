#include "engine/Engine.h"

#include <algorithm>
#include <type_traits>

#include "engine/Motion.h"
#include "engine/Shapers.h"
#include "engine/Voicing.h"

namespace
{
    constexpr float meterFall = 0.86f;

    /** The longest delay a parameter's range allows, in seconds, on the channel that lengthens it. */
    constexpr double longestTime (Engine::Slot slot, float spread)   { return params::floats[slot].maximum * 0.001 * std::max (1.0f, spread); }

    // Only a wider range would meet the ceiling, which then shortens its echoes.
    static_assert (longestTime (Engine::timeA, voicing::spreadA) < DelayLengths::longestSeconds
                   && longestTime (Engine::timeB, voicing::spreadB) < DelayLengths::longestSeconds,
                   "the delay parameters' ranges stay below the longest read");

    /** Raises a peak to |x|. */
    void track (float& peak, float x) noexcept   { peak = juce::jmax (peak, std::abs (x)); }
}

Engine::Engine() = default;

std::array<float, Engine::numSlots> Engine::targets (const Settings& settings) noexcept
{
    std::array<float, numSlots> values {};

    for (int k = 0; k < numSlots; ++k)
        values[(size_t) k] = settings.*Settings::fields[k];

    values[mix] = settings.bypass ? 0.0f : settings.mix;
    values[output] = settings.bypass ? 1.0f : juce::Decibels::decibelsToGain (settings.output);
    return values;
}

void Engine::prepare (double newSampleRate)
{
    prepared = supportsSampleRate (newSampleRate);

    if (! prepared)
        return;

    sampleRate = newSampleRate;
    loop.lfoPhase = 0.0;

    const int ringLength = DelayLine::ringLengthFor (sampleRate);

    for (int ch = 0; ch < 2; ++ch)
    {
        delayA[ch].reset (ringLength);
        delayB[ch].reset (ringLength);
        loop.channels[ch] = {};
    }

    for (auto& s : loop.glides.slots)
        s.reset (sampleRate, voicing::rampSeconds);

    loop.glides.series.reset (sampleRate, voicing::rampSeconds);

    reverb.setSampleRate (sampleRate);
    reverb.reset();
    reverb.setParameters (voicing::space);

    foldBuffer.setSize (2, chunkSize);
    wetBuffer.setSize (2, chunkSize);

    oversampler.reset();
    oversampler.initProcessing ((size_t) chunkSize);
}

void Engine::snap (const Settings& settings)
{
    const auto values = targets (settings);

    for (int k = 0; k < numSlots; ++k)
        loop.glides.slots[k].setCurrentAndTargetValue (values[(size_t) k]);

    loop.glides.series.setCurrentAndTargetValue (settings.series ? 1.0f : 0.0f);
}

void Engine::process (juce::AudioBuffer<float>& buffer, const Settings& settings)
{
    // Never prepared, or last at a rate outside the range: nothing is sized for it,
    // so the audio passes as it came and the meters show nothing.
    if (! prepared)
    {
        for (auto& meter : meters)
            meter.store (0.0f);

        return;
    }

    juce::ScopedNoDenormals noDenormals;

    const auto values = targets (settings);

    for (int k = 0; k < numSlots; ++k)
        loop.glides.slots[k].setTargetValue (values[(size_t) k]);

    loop.glides.series.setTargetValue (settings.series ? 1.0f : 0.0f);

    Peaks peaks {};

    // A buffer without two channels never reaches us through the stereo-only
    // processor; should one come anyway it is left as it is.
    if (buffer.getNumChannels() >= 2)
    {
        const int total = buffer.getNumSamples();
        float* left = buffer.getWritePointer (0);
        float* right = buffer.getWritePointer (1);

        for (int start = 0; start < total; start += chunkSize)
            peaks = processChunk (left + start, right + start, juce::jmin (chunkSize, total - start), peaks);
    }

    publish (peaks);
}

Engine::Peaks Engine::processChunk (float* left, float* right, int n, Peaks level)
{
    foldBuffer.setSize (2, n, false, false, true);
    wetBuffer.setSize (2, n, false, false, true);

    float* const io[2] { left, right };
    float* const folded[2] { foldBuffer.getWritePointer (0), foldBuffer.getWritePointer (1) };
    float* const wet[2] { wetBuffer.getWritePointer (0), wetBuffer.getWritePointer (1) };

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < n; ++i)
            folded[ch][i] = shapers::clean (io[ch][i]);

    foldChunk (n);

    float sendLevels[chunkSize] {};
    float mixValues[chunkSize] {};

    const float sr = (float) sampleRate;
    const float delayCeiling = DelayLengths::ceilingFor (sampleRate);
    const float cutoffCeiling = (float) (voicing::cutoffCeiling * sampleRate);

    // The loop works on a local copy of what it carries: stores into the host buffer and
    // the delay rings could otherwise alias any float member and force reloads every sample.
    LoopState state = loop;

    float v[numSlots];
    float s;
    state.glides.current (v, s);

    // Made twice, with and without the smoother steps: most chunks run without a ramp,
    // and then every value and what is worked from it stays out of the loop.
    auto run = [&] (auto ramping)
    {
        for (int i = 0; i < n; ++i)
        {
            if constexpr (decltype (ramping)::value)
                state.glides.next (v, s);

            sendLevels[i] = v[space] * v[mix] * voicing::spaceSend * v[output];
            mixValues[i] = v[mix];

            state.lfoPhase = Motion::advance (state.lfoPhase, v[rate], sampleRate);
            const auto lfo = Motion::at (state.lfoPhase, v[motion]);
            const float smoothing = 1.0f - shapers::lowpassCoefficient (v[cutoff] * lfo.cutoffFactor, cutoffCeiling, sr);

            const auto lengths = DelayLengths::at (v[timeA], v[timeB], sr, delayCeiling);

            const float dryShare = 1.0f - v[mix];
            const float foldShare = 1.0f - v[fold];
            const float tapAWeight = 1.0f - s;
            const float tapBWeight = voicing::tapBSeriesLift * s + voicing::tapBLevel;

            for (int ch = 0; ch < 2; ++ch)
            {
                auto& filters = state.channels[ch];
                const float x = shapers::clean (io[ch][i]);

                // The delays: A fed by the input, B by the input or (in series) by A.
                const float tapA = delayA[ch].read (lengths.a[ch]);
                const float tapB = delayB[ch].read (lengths.b[ch]);
                const float dampedA = filters.dampedA.process (tapA, voicing::dampingA);
                const float dampedB = filters.dampedB.process (tapB, voicing::dampingB);
                delayA[ch].write (std::tanh (x + v[feedback] * dampedA));
                delayB[ch].write (std::tanh ((1.0f - s) * x + s * tapA + v[feedback] * dampedB));

                // The fold branch, blended with the clean input, without DC, through the swept low-pass.
                const float blend = folded[ch][i] * v[fold] + foldShare * x;
                const float filtered = filters.lowpass.process (filters.dcBlocker.process (blend, voicing::dcPole), smoothing);

                const float wetSample = (tapAWeight * tapA * voicing::tapALevel + tapBWeight * tapB + filtered * voicing::filterLevel)
                                      * lfo.gain[ch];
                wet[ch][i] = wetSample;
                io[ch][i] = (dryShare * x + wetSample * v[mix]) * v[output];

                track (level[inputLevel], x);
                track (level[delayALevel], tapA);
                track (level[delayBLevel], tapB);
                track (level[filterLevel], filtered);
                track (level[foldLevel], blend);
            }
        }
    };

    if (state.glides.isSmoothing())
        run (std::true_type {});
    else
        run (std::false_type {});

    loop = state;

    return addSpace (io, n, sendLevels, mixValues, level);
}

Engine::Peaks Engine::addSpace (float* const io[2], int n, const float* sendLevels, const float* mixValues, Peaks level)
{
    float* const wet[2] { wetBuffer.getWritePointer (0), wetBuffer.getWritePointer (1) };
    reverb.processStereo (wet[0], wet[1], n);

    for (int ch = 0; ch < 2; ++ch)
    {
        for (int i = 0; i < n; ++i)
        {
            const float y = sendLevels[i] * wet[ch][i] + io[ch][i];
            const float out = mixValues[i] > 0.0f ? shapers::softClip (y) : y;
            io[ch][i] = out;

            track (level[spaceLevel], wet[ch][i]);
            track (level[outputLevel], out);
        }
    }

    return level;
}

void Engine::foldChunk (int n)
{
    juce::dsp::AudioBlock<float> block (foldBuffer);
    auto up = oversampler.processSamplesUp (block);

    // The drive follows the fold smoother across the chunk: read ahead n steps without advancing it.
    auto ahead = loop.glides.slots[fold];
    const float startDrive = voicing::foldDrive + voicing::foldDriveRise * ahead.getCurrentValue();
    const float endDrive = voicing::foldDrive + voicing::foldDriveRise * ahead.skip (n);
    const float span = endDrive - startDrive;
    const int count = (int) up.getNumSamples();
    const float total = (float) count;

    for (size_t ch = 0; ch < 2; ++ch)
    {
        float* u = up.getChannelPointer (ch);

        for (int i = 0; i < count; ++i)
            u[i] = shapers::fold (u[i], (float) i * span / total + startDrive);
    }

    oversampler.processSamplesDown (block);
}

void Engine::publish (const Peaks& peaks) noexcept
{
    for (int k = 0; k < numMeters; ++k)
        meters[k].store (juce::jmax (meters[k].load() * meterFall, peaks[(size_t) k]));
}
