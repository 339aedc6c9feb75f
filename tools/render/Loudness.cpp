/*
 * Feeds stereo sound to libebur128 through two buffers that swap roles. add() fills one until it
 * holds 65536 frames; handOver() then waits for `measured`, swaps them and wakes the worker, or
 * measures on the spot without one. That wait keeps the two threads off the same buffer and state.
 * summary() hands over the remainder, waits and reads the results.
 */
#include "tools/render/Loudness.h"

#include <cmath>

#include "tools/render/Texts.h"

namespace
{
    // Frames handed to the worker at a time: a second of sound or so.
    constexpr size_t chunkFrames = 65536;

    /** The highest of both channels' peaks, by one of libebur128's peak functions, in dBFS. */
    double peakDb (ebur128_state* state, int (*peak) (ebur128_state*, unsigned int, double*))
    {
        double left = 0.0, right = 0.0;
        peak (state, 0, &left);
        peak (state, 1, &right);
        return 20.0 * std::log10 (std::max (left, right));
    }
}

Loudness::Loudness (double sampleRate)
    : juce::Thread ("loudness"),
      state (ebur128_init (2, (unsigned long) sampleRate, EBUR128_MODE_I | EBUR128_MODE_SAMPLE_PEAK | EBUR128_MODE_TRUE_PEAK),
             [] (ebur128_state* s) { ebur128_destroy (&s); })
{
    filling.reserve (2 * chunkFrames);
    measuring.reserve (2 * chunkFrames);
    // Raised up front because nothing is being measured yet; without it the first handOver() would
    // wait for ever.
    measured.signal();
    worker = startThread();
}

void Loudness::add (const float* interleaved, size_t numFrames)
{
    filling.insert (filling.end(), interleaved, interleaved + 2 * numFrames);

    if (filling.size() >= 2 * chunkFrames)
        handOver();
}

void Loudness::handOver()
{
    measured.wait();
    std::swap (filling, measuring);
    filling.clear();

    if (worker)
        notify();
    else
        measure();
}

void Loudness::measure()
{
    if (state != nullptr)
        ebur128_add_frames_float (state.get(), measuring.data(), measuring.size() / 2);

    measured.signal();
}

void Loudness::run()
{
    while (wait (-1) && ! threadShouldExit())
        measure();
}

juce::String Loudness::summary()
{
    if (state == nullptr)
        return "no level (libebur128 could not start)";

    handOver();
    // This wait takes the signal and nothing raises it again, so neither a further handOver() nor
    // a second summary() may follow.
    measured.wait();

    double loudness = -HUGE_VAL;
    ebur128_loudness_global (state.get(), &loudness);
    const double truePeak = peakDb (state.get(), ebur128_true_peak);

    return "peak " + texts::decibels (peakDb (state.get(), ebur128_sample_peak), "dBFS") + ", true peak " + texts::decibels (truePeak, "dBFS")
         + (truePeak > 0.0 ? " (would clip on playback)" : "") + ", " + texts::decibels (loudness, "LUFS");
}
