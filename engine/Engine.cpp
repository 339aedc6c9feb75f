#include "engine/Engine.h"

#include <algorithm>

#include "engine/Motion.h"
#include "engine/Shapers.h"

namespace
{
    constexpr double rampSeconds = 0.04;
    constexpr float meterFall = 0.86f;

    const juce::Reverb::Parameters spaceParameters { 0.86f, 0.6f, 1.0f, 0.0f, 1.0f, 0.0f };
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
    lfoPhase = 0.0;

    const int ringLength = (int) (2.0 * sampleRate) + 8;

    for (int ch = 0; ch < 2; ++ch)
    {
        delayA[ch].reset (ringLength);
        delayB[ch].reset (ringLength);
        dcOut[ch] = dcIn[ch] = lowpass[ch] = 0.0f;
    }

    for (auto& s : smoothed)
        s.reset (sampleRate, rampSeconds);

    seriesAmount.reset (sampleRate, rampSeconds);

    reverb.setSampleRate (sampleRate);
    reverb.reset();

    foldBuffer.setSize (2, chunkSize);
    wetBuffer.setSize (2, chunkSize);

    oversampler.reset();
    oversampler.initProcessing ((size_t) chunkSize);
}

void Engine::snap (const Settings& settings)
{
    const auto values = targets (settings);

    for (int k = 0; k < numSlots; ++k)
        smoothed[k].setCurrentAndTargetValue (values[(size_t) k]);

    seriesAmount.setCurrentAndTargetValue (settings.series ? 1.0f : 0.0f);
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
        smoothed[k].setTargetValue (values[(size_t) k]);

    seriesAmount.setTargetValue (settings.series ? 1.0f : 0.0f);

    Peaks peaks {};

    // A buffer without two channels never reaches us through the stereo-only
    // processor; should one come anyway it is left as it is.
    if (buffer.getNumChannels() >= 2)
    {
        const int total = buffer.getNumSamples();
        float* left = buffer.getWritePointer (0);
        float* right = buffer.getWritePointer (1);

        for (int start = 0; start < total; start += chunkSize)
            processChunk (left + start, right + start, juce::jmin (chunkSize, total - start), peaks);
    }

    publish (peaks);
}

void Engine::processChunk (float* left, float* right, int n, Peaks& peaks)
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
    const float cutoffCeiling = (float) (0.4 * sampleRate);

    // The loop works on local copies of the engine's state: stores into the host
    // buffer could otherwise alias any float member and force reloads every sample.
    Smoother smooth[numSlots];
    std::copy (std::begin (smoothed), std::end (smoothed), smooth);
    Smoother seriesSmooth = seriesAmount;
    double phase = lfoPhase;
    float lp[2] { lowpass[0], lowpass[1] };
    float blockIn[2] { dcIn[0], dcIn[1] };
    float blockOut[2] { dcOut[0], dcOut[1] };
    float dampedA[2] { delayA[0].damped, delayA[1].damped };
    float dampedB[2] { delayB[0].damped, delayB[1].damped };
    Peaks level = peaks;

    // Most chunks run without a ramp: then every value is constant across the
    // chunk, and the loop (unswitched on this flag) needs no smoother steps.
    const bool ramping = seriesSmooth.isSmoothing()
                      || std::any_of (std::begin (smooth), std::end (smooth), [] (const Smoother& x) { return x.isSmoothing(); });
    float v[numSlots];
    float s = seriesSmooth.getCurrentValue();

    for (int k = 0; k < numSlots; ++k)
        v[k] = smooth[k].getCurrentValue();

    for (int i = 0; i < n; ++i)
    {
        if (ramping)
        {
            for (int k = 0; k < numSlots; ++k)
                v[k] = smooth[k].getNextValue();

            s = seriesSmooth.getNextValue();
        }

        sendLevels[i] = v[space] * v[mix] * 0.32f * v[output];
        mixValues[i] = v[mix];

        phase = Motion::advance (phase, v[rate], sampleRate);
        const auto lfo = Motion::at (phase, v[motion]);
        const float smoothing = 1.0f - shapers::lowpassCoefficient (v[cutoff] * lfo.cutoffFactor, cutoffCeiling, sr);

        const auto lengths = DelayLengths::at (v[timeA], v[timeB], sr, delayCeiling);

        const float dryShare = 1.0f - v[mix];
        const float foldShare = 1.0f - v[fold];
        const float tapAWeight = 1.0f - s;
        const float tapBWeight = 0.25f * s + 0.3f;

        for (int ch = 0; ch < 2; ++ch)
        {
            const float x = shapers::clean (io[ch][i]);

            const float tapA = delayA[ch].read (lengths.a[ch]);
            const float tapB = delayB[ch].read (lengths.b[ch]);

            dampedA[ch] = dampedA[ch] + (tapA - dampedA[ch]) * 0.25f;
            dampedB[ch] = dampedB[ch] + (tapB - dampedB[ch]) * 0.22f;
            delayA[ch].write (std::tanh (x + v[feedback] * dampedA[ch]));
            delayB[ch].write (std::tanh ((1.0f - s) * x + s * tapA + v[feedback] * dampedB[ch]));

            const float blend = folded[ch][i] * v[fold] + foldShare * x;
            const float blocked = blend - blockIn[ch] + 0.995f * blockOut[ch];
            blockOut[ch] = blocked;
            blockIn[ch] = blend;
            lp[ch] = lp[ch] + (blocked - lp[ch]) * smoothing;

            const float wetSample = (tapAWeight * tapA * 0.3f + tapBWeight * tapB + lp[ch] * 0.4f) * lfo.gain[ch];
            wet[ch][i] = wetSample;
            io[ch][i] = (dryShare * x + wetSample * v[mix]) * v[output];

            level[inputLevel] = juce::jmax (level[inputLevel], std::abs (x));
            level[delayALevel] = juce::jmax (level[delayALevel], std::abs (tapA));
            level[delayBLevel] = juce::jmax (level[delayBLevel], std::abs (tapB));
            level[filterLevel] = juce::jmax (level[filterLevel], std::abs (lp[ch]));
            level[foldLevel] = juce::jmax (level[foldLevel], std::abs (blend));
        }
    }

    std::copy (std::begin (smooth), std::end (smooth), smoothed);
    seriesAmount = seriesSmooth;
    lfoPhase = phase;

    for (int ch = 0; ch < 2; ++ch)
    {
        lowpass[ch] = lp[ch];
        dcIn[ch] = blockIn[ch];
        dcOut[ch] = blockOut[ch];
        delayA[ch].damped = dampedA[ch];
        delayB[ch].damped = dampedB[ch];
    }

    reverb.setParameters (spaceParameters);
    reverb.processStereo (wet[0], wet[1], n);

    for (int ch = 0; ch < 2; ++ch)
    {
        for (int i = 0; i < n; ++i)
        {
            const float y = sendLevels[i] * wet[ch][i] + io[ch][i];
            const float out = mixValues[i] > 0.0f ? shapers::softClip (y) : y;
            io[ch][i] = out;

            level[spaceLevel] = juce::jmax (level[spaceLevel], std::abs (wet[ch][i]));
            level[outputLevel] = juce::jmax (level[outputLevel], std::abs (out));
        }
    }

    peaks = level;
}

void Engine::foldChunk (int n)
{
    juce::dsp::AudioBlock<float> block (foldBuffer);
    auto up = oversampler.processSamplesUp (block);

    // The drive follows the fold smoother across the chunk: read ahead n steps without advancing it.
    auto ahead = smoothed[fold];
    const float startDrive = 1.0f + 3.0f * smoothed[fold].getCurrentValue();
    const float endDrive = 1.0f + 3.0f * ahead.skip (n);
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
