#include "engine/Engine.h"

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

    for (int i = 0; i < n; ++i)
    {
        float v[numSlots];

        for (int k = 0; k < numSlots; ++k)
            v[k] = smoothed[k].getNextValue();

        const float s = seriesAmount.getNextValue();

        sendLevels[i] = v[space] * v[mix] * 0.32f * v[output];
        mixValues[i] = v[mix];

        lfoPhase = Motion::advance (lfoPhase, v[rate], sampleRate);
        const auto lfo = Motion::at (lfoPhase, v[motion]);
        const float smoothing = 1.0f - shapers::lowpassCoefficient (v[cutoff] * lfo.cutoffFactor, cutoffCeiling, sr);

        const auto lengths = DelayLengths::at (v[timeA], v[timeB], sr, delayCeiling);

        const float dryShare = 1.0f - v[mix];
        const float foldShare = 1.0f - v[fold];
        const float tapAWeight = (1.0f - s);
        const float tapBWeight = 0.25f * s + 0.3f;

        for (int ch = 0; ch < 2; ++ch)
        {
            const float x = shapers::clean (io[ch][i]);

            auto& lineA = delayA[ch];
            auto& lineB = delayB[ch];
            const float tapA = lineA.read (lengths.a[ch]);
            const float tapB = lineB.read (lengths.b[ch]);

            lineA.damped = lineA.damped + (tapA - lineA.damped) * 0.25f;
            lineB.damped = lineB.damped + (tapB - lineB.damped) * 0.22f;
            lineA.write (std::tanh (x + v[feedback] * lineA.damped));
            lineB.write (std::tanh ((1.0f - s) * x + s * tapA + v[feedback] * lineB.damped));

            const float blend = folded[ch][i] * v[fold] + foldShare * x;
            const float blocked = blend - dcIn[ch] + 0.995f * dcOut[ch];
            dcOut[ch] = blocked;
            dcIn[ch] = blend;
            lowpass[ch] = lowpass[ch] + (blocked - lowpass[ch]) * smoothing;

            const float wetSample = (tapAWeight * tapA * 0.3f + tapBWeight * tapB + lowpass[ch] * 0.4f) * lfo.gain[ch];
            wet[ch][i] = wetSample;
            io[ch][i] = (dryShare * x + wetSample * v[mix]) * v[output];

            peaks[inputLevel] = juce::jmax (peaks[inputLevel], std::abs (x));
            peaks[delayALevel] = juce::jmax (peaks[delayALevel], std::abs (tapA));
            peaks[delayBLevel] = juce::jmax (peaks[delayBLevel], std::abs (tapB));
            peaks[filterLevel] = juce::jmax (peaks[filterLevel], std::abs (lowpass[ch]));
            peaks[foldLevel] = juce::jmax (peaks[foldLevel], std::abs (blend));
        }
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

            peaks[spaceLevel] = juce::jmax (peaks[spaceLevel], std::abs (wet[ch][i]));
            peaks[outputLevel] = juce::jmax (peaks[outputLevel], std::abs (out));
        }
    }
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
