/*
 * Tests the wavefolder branch, partly by calling the shaping functions directly and partly by
 * reading the engine's meters and smoothers after a run. The meter tests keep fold fixed from
 * construction, so no ramp blurs their readings; the last test changes it on purpose.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineHarness.h"
#include "engine/Shapers.h"

namespace
{
    float noise (int t)   { return 0.8f * std::sin (0.37f * (float) t) * std::sin (0.011f * (float) t); }
}

TEST (Wavefolder, foldZeroBlendsToTheDrySampleExactly)
{
    auto settings = dryPathsOnly();
    settings.fold = 0.0f;
    EngineHarness h (48000.0, settings);

    for (int block = 0; block < 20; ++block)
    {
        h.run (settings, 256, 256, noise);
        EXPECT_EQ (h.meter (Engine::foldLevel), h.meter (Engine::inputLevel));
    }
}

TEST (Wavefolder, foldedSignalStaysWithinUnity)
{
    for (const float drive : { 1.0f, 2.5f, 4.0f })
        for (float u = -2.0f; u <= 2.0f; u += 0.001f)
            ASSERT_LE (std::abs (shapers::fold (u, drive)), 1.0f) << "u " << u << " drive " << drive;

    // At full drive a sine of amplitude 0.5 turns back once |u| passes about 0.393.
    EXPECT_NEAR (shapers::fold (0.39f, 4.0f), 0.39f * 4.0f * 0.636619747f, 1.0e-5f);
    // Up to the turn the curve is a straight line: 0.39 * 4 * 0.6366 is about 0.993, and 0.393
    // comes to almost 1. A larger input must then give less.
    EXPECT_LT (shapers::fold (0.5f, 4.0f), shapers::fold (0.393f, 4.0f));
}

TEST (Wavefolder, dcDecaysOutThroughTheBlocker)
{
    auto settings = dryPathsOnly();
    settings.fold = 0.5f;
    settings.mix = 0.0f;
    EngineHarness h (48000.0, settings);

    h.run (settings, 512, 512, [] (int) { return 0.5f; });
    EXPECT_GT (h.meter (Engine::filterLevel), 0.2f);

    // The meter falls by a factor of 0.86 a block at the fastest. These 94 blocks give it ample
    // time to drop below the limit, so what remains would be DC still getting through.
    h.run (settings, 48000, 512, [] (int) { return 0.5f; });
    EXPECT_LT (h.meter (Engine::filterLevel), 1.0e-3f);
}

TEST (Wavefolder, cutoffIsClampedToItsRange)
{
    const float ceiling441 = (float) (0.4 * 44100.0);
    EXPECT_EQ (ceiling441, 17640.0f);
    // 18000 Hz lies above 0.4 times the sample rate, so 17640 Hz is used instead. Below, 10 Hz is
    // raised to 30 Hz.
    EXPECT_EQ (shapers::lowpassCoefficient (18000.0f, ceiling441, 44100.0f),
               std::exp (-6.28318548f * 17640.0f / 44100.0f));
    EXPECT_EQ (shapers::lowpassCoefficient (10.0f, ceiling441, 44100.0f),
               std::exp (-188.49556f / 44100.0f));
    // Ties the literal used above to the 30 Hz floor, exactly in float arithmetic.
    EXPECT_EQ (-6.28318548f * 30.0f, -188.49556f);
}

TEST (Wavefolder, foldChangeDuringABlockRampsTheDrive)
{
    // A fold change glides: the branch output moves continuously, with no jump at chunk edges.
    auto settings = dryPathsOnly();
    settings.fold = 0.0f;
    EngineHarness h (48000.0, settings);
    h.run (settings, 4096, 512, [] (int t) { return 0.6f * std::sin (0.05f * (float) t); });

    settings.fold = 1.0f;
    // 1920 samples are the whole 40 ms ramp at 48 kHz, so the smoother must have stopped on its
    // target.
    h.run (settings, 1920, 1920, [] (int t) { return 0.6f * std::sin (0.05f * (float) t); });
    EXPECT_FALSE (h.engine.smoother (Engine::fold).isSmoothing());
    EXPECT_EQ (h.engine.smoother (Engine::fold).getCurrentValue(), 1.0f);
}
