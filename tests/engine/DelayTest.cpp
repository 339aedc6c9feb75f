/*
 * Checks the delays from the inside out: the single line and its interpolation, then the
 * conversion of times to lengths in samples, then whole echoes through a prepared engine. The
 * network tests run on the harness, whose engine starts settled on the settings given at
 * construction, so a setting changed afterwards begins a ramp.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineHarness.h"
#include "engine/DelayLine.h"

TEST (DelayLine, constantInputReturnsSoftenedAfterTheDelay)
{
    DelayLine line;
    line.reset (1000);

    for (int t = 0; t < 300; ++t)
    {
        const float tap = line.read (100.0f);
        // Each turn reads before it writes. At t = 99 there are only 99 samples in the line, so
        // the tap is still 0; at t = 100 it reaches the one written at t = 0.
        EXPECT_EQ (tap, t < 100 ? 0.0f : std::tanh (1.0f)) << "sample " << t;
        line.write (std::tanh (1.0f));
    }
}

TEST (DelayLine, fractionalReadInterpolatesNeighbours)
{
    DelayLine line;
    line.reset (8);
    line.write (0.0f);
    line.write (1.0f);   // written one sample ago at read time

    // A quarter of the way from the newest sample (1) to the one before it (0): 0.75 * 1 + 0.25 *
    // 0.
    EXPECT_FLOAT_EQ (line.read (1.25f), 0.75f);
    EXPECT_FLOAT_EQ (line.read (1.0f), 1.0f);
}

TEST (DelayLengths, leftAndRightAt48kHz)
{
    const auto lengths = DelayLengths::at (340.0f, 510.0f, 48000.0f, DelayLengths::ceilingFor (48000.0));

    EXPECT_EQ (lengths.a[0], 340.0f * 48000.0f * 0.001f);
    // 340 ms is 16320 samples and 510 ms is 24480. The right channel runs A longer by 1.013 and B
    // shorter by 0.991, which gives about 16532.16 and 24259.68.
    EXPECT_NEAR (lengths.a[0], 16320.001, 0.0005);
    EXPECT_NEAR (lengths.a[1], 16532.162, 0.002);
    EXPECT_NEAR (lengths.b[0], 24480.0, 0.002);
    EXPECT_NEAR (lengths.b[1], 24480.0 * 0.991, 0.01);
    EXPECT_EQ (DelayLengths::ceilingFor (48000.0), 86400.0f);
}

TEST (DelayLengths, clampedToOneSampleAndTheCeiling)
{
    const float ceiling = DelayLengths::ceilingFor (100.0);
    // At 100 Hz a sample lasts 10 ms, so 5 ms and 2 ms come to 0.5 and 0.2 samples, and both are
    // raised to 1.
    const auto tiny = DelayLengths::at (5.0f, 2.0f, 100.0f, ceiling);   // half a sample and less
    EXPECT_EQ (tiny.a[0], 1.0f);
    EXPECT_EQ (tiny.b[1], 1.0f);

    const auto longest = DelayLengths::at (1200.0f, 1600.0f, 48000.0f, DelayLengths::ceilingFor (48000.0));
    EXPECT_LT (longest.a[1], 86400.0f);   // the parameter ranges stay below the 1.8 s ceiling
    EXPECT_LT (longest.b[0], 86400.0f);
    // 5000 ms would be 240000 samples, well past the ceiling.
    EXPECT_EQ (DelayLengths::at (5000.0f, 0.0f, 48000.0f, 86400.0f).a[0], 86400.0f);

    DelayLine line;   // a one-sample delay reads what was written one period earlier
    line.reset (16);
    line.write (0.5f);
    EXPECT_EQ (line.read (tiny.a[0]), 0.5f);
}

// An impulse comes back at each delay's time, on each channel at its own length.
TEST (DelayNetwork, impulseEchoesWhereTheyBelong)
{
    auto settings = dryPathsOnly();
    settings.timeA = 100.0f;
    settings.timeB = 300.0f;
    settings.cutoff = 80.0f;   // keep the folder branch's own impulse response small

    EngineHarness h (48000.0, settings);
    std::vector<float> right;
    const auto left = h.run (settings, 16000, 512, [] (int t) { return t == 0 ? 1.0f : 0.0f; }, &right);

    struct Case { const std::vector<float>* channel; double expected; };
    const Case cases[] { { &left, 4800.0 }, { &left, 14400.0 }, { &right, 4800.0 * 1.013 }, { &right, 14400.0 * 0.991 } };

    for (const auto& c : cases)
    {
        // The right channel's echoes fall between samples, at 4862.4 and 14270.4, so the peak may
        // sit up to one sample off.
        const int at = peakIndex (c.channel->data(), (int) c.expected - 200, (int) c.expected + 200);
        EXPECT_NEAR (at, c.expected, 1.0);
        EXPECT_GT (std::abs ((*c.channel)[(size_t) at]), 0.3f * std::tanh (1.0f) * 0.5f);
    }
}

TEST (DelayNetwork, seriesCrossFadesOverFortyMilliseconds)
{
    EngineHarness h;
    auto settings = dryPathsOnly();
    settings.series = true;

    // The harness starts with series off. 960 samples are 20 ms, half the ramp; the next 959 leave
    // one step, and the last must land on exactly 1.
    h.run (settings, 960, 960, [] (int) { return 0.1f; });
    EXPECT_NEAR (h.engine.seriesSmoother().getCurrentValue(), 0.5f, 1.0e-4f);

    h.run (settings, 959, 959, [] (int) { return 0.1f; });
    EXPECT_LT (h.engine.seriesSmoother().getCurrentValue(), 1.0f);

    h.run (settings, 1, 1, [] (int) { return 0.1f; });
    EXPECT_EQ (h.engine.seriesSmoother().getCurrentValue(), 1.0f);
}

TEST (DelayNetwork, maximumFeedbackStaysBounded)
{
    Settings settings;
    settings.feedback = 0.85f;
    // 20 ms is the shortest time the random settings use. Three seconds then hold 150 trips round
    // the loop, enough for any growth to show.
    settings.timeA = 20.0f;
    settings.timeB = 20.0f;
    settings.mix = 1.0f;

    for (const bool series : { false, true })
    {
        settings.series = series;
        EngineHarness h (48000.0, settings);
        const auto out = h.run (settings, 48000 * 3, 512, [] (int) { return 1.0f; });

        for (float y : out)
            ASSERT_TRUE (std::isfinite (y));

        EXPECT_LE (h.meter (Engine::delayALevel), 1.0f);
        EXPECT_LE (h.meter (Engine::delayBLevel), 1.0f);
        // The lower bound proves that the loop did fill up, so the limits above are not met by
        // silence.
        EXPECT_GT (h.meter (Engine::delayALevel), 0.9f);
    }
}
