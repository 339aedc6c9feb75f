/*
 * Tests the end of the signal path: the mix of dry and wet, output gain, soft clip, bypass and the
 * level meters. Exact comparisons are used where the dry signal must come through with nothing
 * added but gain. A meter holds the largest magnitude of a block or its own decayed value, so the
 * block lengths chosen here decide what each reading means.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineHarness.h"
#include "engine/Shapers.h"

namespace
{
    float swellingTone (int t)   { return 0.9f * std::sin (1.3f * (float) t) * std::cos (0.0071f * (float) t); }
}

TEST (Output, mixZeroIsGainTimesDry)
{
    Settings settings;
    settings.mix = 0.0f;
    settings.output = -6.0f;
    EngineHarness h (48000.0, settings);

    // Delay A defaults to 340 ms, or 16320 samples at 48 kHz.
    const int length = 20000;   // past Delay A's time, so its echoes run unheard
    const auto out = h.run (settings, length, 700, swellingTone);
    const float gain = std::pow (10.0f, -6.0f * 0.05f);

    // Equality holds only if neither the wet signal nor the soft clip touches the samples.
    for (int t = 0; t < length; ++t)
        ASSERT_EQ (out[(size_t) t], swellingTone (t) * gain) << t;

    EXPECT_GT (h.meter (Engine::delayALevel), 0.0f);   // the wet bus still runs unheard
    EXPECT_GT (h.meter (Engine::spaceLevel), 0.0f);
}

TEST (Output, softClipKneeAndCeiling)
{
    EXPECT_EQ (shapers::softClip (2.0f), 1.0f);
    EXPECT_EQ (shapers::softClip (1.0e30f), 1.0f);
    // Above 0.95 the excess is squeezed into the last 0.05: for 0.96 it is 0.01 / 0.05 = 0.2,
    // which gives about 0.95987. At or below the knee the sample is returned unchanged.
    EXPECT_NEAR (shapers::softClip (-0.96f), -(0.95f + 0.05f * std::tanh (0.2f)), 1.0e-6f);
    EXPECT_GT (shapers::softClip (-0.96f), -0.96f);
    EXPECT_EQ (shapers::softClip (0.95f), 0.95f);
    EXPECT_EQ (shapers::softClip (-0.5f), -0.5f);
}

TEST (Output, loudWetSignalNeverExceedsFullScale)
{
    Settings settings;
    settings.mix = 1.0f;
    settings.output = 6.0f;
    settings.space = 1.0f;
    settings.feedback = 0.85f;
    EngineHarness h (48000.0, settings);

    for (float y : h.run (settings, 48000, 512, [] (int t) { return t % 2 == 0 ? 1.0f : -1.0f; }))
        ASSERT_LE (std::abs (y), 1.0f);
}

TEST (Output, bypassEndsOnTheCleanedInputExactly)
{
    Settings settings;
    EngineHarness h (48000.0, settings);
    h.run (settings, 5000, 512, swellingTone);

    settings.bypass = true;
    // Four blocks of 480 samples are exactly the 40 ms ramp, so the comparison below begins on the
    // first fully bypassed sample.
    h.run (settings, 1920, 480, swellingTone);   // the ramp

    const auto inf = std::numeric_limits<float>::infinity();
    auto dirty = [&] (int t) { return t % 97 == 0 ? (t % 2 == 0 ? inf : std::nanf ("")) : swellingTone (t); };
    // Taken before the run, which moves the position on. It is 6920 here, and the expected values
    // must be generated from the same index.
    const int start = h.position;
    const auto out = h.run (settings, 4000, 333, dirty);

    for (int i = 0; i < 4000; ++i)
        ASSERT_EQ (out[(size_t) i], shapers::clean (dirty (start + i))) << i;
}

TEST (Meters, riseAtOnceAndFallPerBlockEvenWhenEmpty)
{
    Settings settings;
    settings.mix = 0.0f;
    EngineHarness h (48000.0, settings);

    // A negative impulse, so a meter that tracked the signed value would stay at 0.
    h.run (settings, 64, 64, [] (int t) { return t == 10 ? -1.0f : 0.0f; });
    EXPECT_EQ (h.meter (Engine::inputLevel), 1.0f);
    EXPECT_EQ (h.meter (Engine::outputLevel), 1.0f);

    float expected = 1.0f;
    for (int block = 0; block < 10; ++block)
    {
        h.runEmptyBlock (settings);
        // Multiplied step by step, as the meter does it, so the rounding matches exactly; a single
        // power might differ in the last bit.
        expected *= 0.86f;
        EXPECT_EQ (h.meter (Engine::inputLevel), expected);
    }

    EXPECT_NEAR (h.meter (Engine::inputLevel), 0.221, 0.001);
}

// Each meter follows its own signal: an impulse shows on the input, fold and
// output meters at once, and on the delay meters only when its echo returns.
TEST (Meters, eachMeasuresItsOwnSignal)
{
    auto settings = dryPathsOnly();
    settings.mix = 0.0f;
    settings.timeA = 100.0f;
    settings.timeB = 200.0f;
    settings.space = 1.0f;
    EngineHarness h (48000.0, settings);

    h.run (settings, 512, 512, [] (int t) { return t == 0 ? 0.5f : 0.0f; });
    EXPECT_EQ (h.meter (Engine::inputLevel), 0.5f);
    EXPECT_EQ (h.meter (Engine::foldLevel), 0.5f);         // fold 0: the blend is the dry sample
    EXPECT_EQ (h.meter (Engine::outputLevel), 0.5f);       // mix 0, 0 dB
    EXPECT_EQ (h.meter (Engine::delayALevel), 0.0f);
    EXPECT_EQ (h.meter (Engine::delayBLevel), 0.0f);
    EXPECT_GT (h.meter (Engine::filterLevel), 0.0f);
    EXPECT_LT (h.meter (Engine::filterLevel), 0.5f);

    // Ends at sample 5056: past A's echoes, at 4800 on the left and about 4862 on the right, but
    // well before B's near 9600. Running it as one block keeps the peak from decaying before it is
    // read.
    h.run (settings, 4800 - 512 + 256, 4800 - 512 + 256, [] (int) { return 0.0f; });
    EXPECT_NEAR (h.meter (Engine::delayALevel), std::tanh (0.5f), 1.0e-3f);
    EXPECT_EQ (h.meter (Engine::delayBLevel), 0.0f);

    // Ends at sample 10112, past B's echoes at about 9514 on the right and 9600 on the left.
    h.run (settings, 4800 + 256, 4800 + 256, [] (int) { return 0.0f; });
    EXPECT_NEAR (h.meter (Engine::delayBLevel), std::tanh (0.5f), 1.0e-3f);
    EXPECT_GT (h.meter (Engine::spaceLevel), 0.0f);
}
