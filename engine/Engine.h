#pragma once

#include <algorithm>
#include <array>
#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/DcBlocker.h"
#include "engine/DelayLine.h"
#include "engine/Meters.h"
#include "engine/OnePole.h"
#include "engine/Settings.h"

/** The whole signal path: two stereo delays, the oversampled wavefolder branch,
    the motion LFO, the wet bus with its reverb, the dry/wet mix, output gain,
    soft clip, bypass, and the seven measured levels that the editor shows.

    `prepare` sizes everything; `process` then works on the host's buffer in
    place, in chunks of at most `chunkSize` samples, without allocating.
*/
class Engine : public EngineMeters
{
public:
    static constexpr int chunkSize = 512;

    /** Smoothing slots, in the order of `Settings::fields`. */
    enum Slot { timeA, timeB, feedback, cutoff, fold, space, motion, mix, rate, output, numSlots };

    Engine();

    /** The sample rates the engine is built for. At any other rate (zero, negative and
        not-a-number included) `prepare` sizes nothing and leaves the engine unprepared,
        and `process` passes the buffer through unchanged until a preparation at a
        supported rate. The reverb sets the hard limits: below 196 Hz its shortest
        all-pass has no samples at all, above 1,309,441 Hz its size arithmetic overflows
        an int. The range keeps clear of both and covers every rate devices offer. */
    static constexpr double minSampleRate = 1000.0, maxSampleRate = 768000.0;
    static constexpr bool supportsSampleRate (double rate) noexcept { return rate >= minSampleRate && rate <= maxSampleRate; }

    /** True after a preparation at a supported rate, until one at an unsupported rate. */
    bool isPrepared() const noexcept   { return prepared; }

    void prepare (double newSampleRate);
    void snap (const Settings& settings);
    void process (juce::AudioBuffer<float>& buffer, const Settings& settings);

    /** What each slot glides towards: the raw values, except the effective mix and linear output gain. */
    static std::array<float, numSlots> targets (const Settings& settings) noexcept;

    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    const Smoother& smoother (int slot) const noexcept { return loop.glides.slots[slot]; }
    const Smoother& seriesSmoother() const noexcept    { return loop.glides.series; }

private:
    using Peaks = std::array<float, numMeters>;

    /** Every gliding value: the ten slots and how far the delays are in series. */
    struct Glides
    {
        Smoother slots[numSlots];
        Smoother series;

        bool isSmoothing() const noexcept
        {
            return series.isSmoothing()
                || std::any_of (std::begin (slots), std::end (slots), [] (const Smoother& x) { return x.isSmoothing(); });
        }

        void current (float (&values)[numSlots], float& seriesValue) const noexcept
        {
            for (int k = 0; k < numSlots; ++k)
                values[k] = slots[k].getCurrentValue();

            seriesValue = series.getCurrentValue();
        }

        void next (float (&values)[numSlots], float& seriesValue) noexcept
        {
            for (int k = 0; k < numSlots; ++k)
                values[k] = slots[k].getNextValue();

            seriesValue = series.getNextValue();
        }
    };

    /** One channel's filters: the damped taps that the delays feed back, and the fold
        branch's DC blocker and swept low-pass. */
    struct ChannelFilters
    {
        OnePole dampedA, dampedB;
        DcBlocker dcBlocker;
        OnePole lowpass;
    };

    /** What the per-sample loop carries from one sample to the next, besides the delay rings. */
    struct LoopState
    {
        Glides glides;
        double lfoPhase = 0.0;
        ChannelFilters channels[2];
    };

    Peaks processChunk (float* left, float* right, int numSamples, Peaks peaks);

    /** The chunk's wet bus through the space, its return added to the output at each
        sample's send level and soft-clipped while any wet signal is mixed in. */
    Peaks addSpace (float* const io[2], int numSamples, const float* sendLevels, const float* mixValues, Peaks peaks);

    void foldChunk (int numSamples);
    void publish (const Peaks& peaks) noexcept;

    DelayLine delayA[2], delayB[2];
    bool prepared = false;
    double sampleRate = 48000.0;
    LoopState loop;
    juce::Reverb reverb;
    juce::AudioBuffer<float> foldBuffer, wetBuffer;
    juce::dsp::Oversampling<float> oversampler { 2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false };

public:
    /** Peak levels (linear, 1 = full scale): rise at once, fall by 0.86 per block. Read by the editor. */
    Meters meters {};
};

// Slot k glides towards field k of `Settings` (see `targets`), so their names must agree.
static_assert (Engine::numSlots == params::numFloats
               && Settings::fields[Engine::timeA] == &Settings::timeA && Settings::fields[Engine::timeB] == &Settings::timeB
               && Settings::fields[Engine::feedback] == &Settings::feedback && Settings::fields[Engine::cutoff] == &Settings::cutoff
               && Settings::fields[Engine::fold] == &Settings::fold && Settings::fields[Engine::space] == &Settings::space
               && Settings::fields[Engine::motion] == &Settings::motion && Settings::fields[Engine::mix] == &Settings::mix
               && Settings::fields[Engine::rate] == &Settings::rate && Settings::fields[Engine::output] == &Settings::output,
               "the engine's slots follow Settings::fields");
