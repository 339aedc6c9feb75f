#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "HostileAudio.h"
#include "support/AllocationCounter.h"

namespace
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();

    /** Rates from 1 Hz to 10 MHz, the edges of the range, and rates no device could run at. */
    struct Row { double rate; bool supported; };
    const Row rows[] {
        { 1.0, false },      { 100.0, false },    { 999.0, false },     { 1000.0, true },      { 4000.0, true },
        { 8000.0, true },    { 11025.0, true },   { 22050.0, true },    { 44100.0, true },     { 44100.5, true },
        { 48000.0, true },   { 96000.0, true },   { 192000.0, true },   { 384000.0, true },    { 768000.0, true },
        { 768000.5, false }, { 1536000.0, false }, { 2.0e6, false },    { 1.0e7, false },      { nan, false },
        { inf, false },      { -inf, false },     { 0.0, false },       { -48000.0, false },
        { std::numeric_limits<double>::denorm_min(), false },
    };

    Settings loud()
    {
        Settings s;
        s.timeA = 20.0f;
        s.feedback = 0.85f;
        s.fold = 1.0f;
        s.space = 1.0f;
        s.motion = 1.0f;
        s.rate = 8.0f;
        s.mix = 1.0f;
        s.output = 6.0f;
        return s;
    }

    struct Outcome { bool finite = true, unchanged = true; };

    /** Hostile audio in blocks of every size, at loud and at random settings; asserts
        that no block allocates, and tells whether every output was finite and whether
        every block came out bit for bit as it went in. */
    Outcome runHostile (Engine& engine, std::mt19937& random)
    {
        hostile::Source source (random);
        juce::AudioBuffer<float> buffer (2, 4096), input (2, 4096);
        Outcome outcome;
        int block = 0;

        for (const int size : { 1, 64, 512, 513, 4096 })
        {
            buffer.setSize (2, size, false, false, true);
            input.setSize (2, size, false, false, true);
            source.fill (buffer);

            for (int ch = 0; ch < 2; ++ch)
                input.copyFrom (ch, 0, buffer, ch, 0, size);

            const auto settings = block++ % 2 == 0 ? loud() : hostile::settings (random, block);
            {
                AllocationCounter counter;
                engine.process (buffer, settings);
                if (AllocationCounter::available())
                    EXPECT_EQ (counter.count(), 0) << "block of " << size;
            }

            for (int ch = 0; ch < 2; ++ch)
            {
                const float* y = buffer.getReadPointer (ch);
                outcome.unchanged = outcome.unchanged && std::memcmp (y, input.getReadPointer (ch), sizeof (float) * (size_t) size) == 0;

                for (int i = 0; i < size; ++i)
                    outcome.finite = outcome.finite && std::isfinite (y[i]);
            }
        }

        return outcome;
    }

    /** Prepares at a rate and sends an impulse through Delay A alone (100 ms): the
        index of the echo's peak on the left, searched between 50 and 150 ms. */
    int echoAfterPreparing (Engine& engine, double rate)
    {
        auto settings = dryPathsOnly();
        settings.timeA = 100.0f;
        settings.timeB = 1600.0f;
        settings.cutoff = 80.0f;   // keeps the folder branch's own response small

        engine.prepare (rate);
        engine.snap (settings);

        const int length = (int) (0.15 * rate);
        juce::AudioBuffer<float> buffer (2, length);
        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        buffer.setSample (1, 0, 1.0f);
        engine.process (buffer, settings);

        return peakIndex (buffer.getReadPointer (0), (int) (0.05 * rate), length);
    }
}

TEST (SampleRate, neverPreparedEnginePassesAudioThrough)
{
    std::mt19937 random (3);
    Engine engine;
    EXPECT_FALSE (engine.isPrepared());
    EXPECT_TRUE (runHostile (engine, random).unchanged);

    for (const auto& meter : engine.meters)
        EXPECT_EQ (meter.load(), 0.0f);
}

// Inside the range the engine works as it does at any rate; outside it, even right after
// running at 48 kHz, nothing is sized and the audio passes untouched until the next
// preparation at a supported rate, after which the echoes are back where they belong.
TEST (SampleRate, supportedRatesRunAndOthersPassAudioThroughUntilPreparedAgain)
{
    Engine engine;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << row.rate << " Hz");
        std::mt19937 random (11);

        EXPECT_EQ (Engine::supportsSampleRate (row.rate), row.supported);
        engine.prepare (row.rate);
        engine.snap (loud());
        EXPECT_EQ (engine.isPrepared(), row.supported);

        const auto outcome = runHostile (engine, random);

        if (row.supported)
        {
            EXPECT_TRUE (outcome.finite);
            EXPECT_FALSE (outcome.unchanged);
            EXPECT_NEAR (echoAfterPreparing (engine, row.rate), 0.1 * row.rate, 1.0);
        }
        else
        {
            EXPECT_TRUE (outcome.unchanged);

            for (const auto& meter : engine.meters)
                EXPECT_EQ (meter.load(), 0.0f);
        }

        EXPECT_EQ (echoAfterPreparing (engine, 48000.0), 4800);
        EXPECT_TRUE (engine.isPrepared());
    }
}
