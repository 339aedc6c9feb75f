/*
 * Tests what the engine does around its audio path: splitting blocks, ramping settings, snapping
 * to them, cleaning the input and letting meters fall. Most of the tests compare exactly, since
 * two runs fed the same samples and settings must agree to the last bit. Ramp tests count samples
 * through the harness, where a new target takes effect at the start of the next run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineHarness.h"
#include "engine/Shapers.h"

#include <cfloat>

namespace
{
    float busyNoise (int t)   { return 0.7f * std::sin (0.9f * (float) t + std::sin (0.013f * (float) t)); }

    // Raises the modulation, folding, reverb and feedback together, so that state carried from one
    // block to the next affects the output and a mistake in it shows.
    Settings busy()
    {
        Settings s;
        s.fold = 0.8f;
        s.motion = 0.9f;
        s.rate = 5.0f;
        s.space = 0.7f;
        s.feedback = 0.6f;
        return s;
    }
}

TEST (EngineFrame, chunkingLeavesNoSeam)
{
    const auto settings = busy();
    std::vector<float> rightWhole, rightSplit;

    EngineHarness whole (48000.0, settings);
    const auto a = whole.run (settings, 1000, 1000, busyNoise, &rightWhole);

    EngineHarness split (48000.0, settings);
    // The harness counts samples across runs, so the second call carries on at t = 512 and the two
    // parts cover the same 1000 samples as the single block.
    auto b = split.run (settings, 512, 512, busyNoise, &rightSplit);
    std::vector<float> rightTail;
    const auto tail = split.run (settings, 488, 488, busyNoise, &rightTail);
    b.insert (b.end(), tail.begin(), tail.end());
    rightSplit.insert (rightSplit.end(), rightTail.begin(), rightTail.end());

    EXPECT_EQ (a, b);
    EXPECT_EQ (rightWhole, rightSplit);
}

TEST (EngineFrame, rampLastsFortyMillisecondsAndRestartsFromWhereItIs)
{
    Settings settings;
    EngineHarness h (48000.0, settings);

    settings.timeA = 1000.0f;
    // One sample short of the 1920-step ramp, so the smoother must still be moving; the single
    // sample after it must finish the ramp exactly.
    h.run (settings, 1919, 1919, busyNoise);
    EXPECT_TRUE (h.engine.smoother (Engine::timeA).isSmoothing());
    h.run (settings, 1, 1, busyNoise);
    EXPECT_FALSE (h.engine.smoother (Engine::timeA).isSmoothing());
    EXPECT_EQ (h.engine.smoother (Engine::timeA).getCurrentValue(), 1000.0f);

    settings.timeA = 500.0f;
    // Half a ramp from 1000 towards 500 gives 750.
    h.run (settings, 960, 960, busyNoise);
    const float halfway = h.engine.smoother (Engine::timeA).getCurrentValue();
    EXPECT_NEAR (halfway, 750.0f, 0.05f);

    settings.timeA = 900.0f;   // a second change mid-ramp glides on from 750, over a full ramp
    h.run (settings, 960, 960, busyNoise);
    // Halfway from 750 to 900. Had the ramp kept its old end point, it would already have arrived
    // here.
    EXPECT_NEAR (h.engine.smoother (Engine::timeA).getCurrentValue(), 825.0f, 0.05f);
    h.run (settings, 960, 960, busyNoise);
    EXPECT_EQ (h.engine.smoother (Engine::timeA).getCurrentValue(), 900.0f);
}

TEST (EngineFrame, rampStepsFollowTheSampleRate)
{
    // 40 ms at each rate: 0.04 * 48000 = 1920 and 0.04 * 44100 = 1764.
    for (const auto [rate, steps] : { std::pair { 48000.0, 1920 }, std::pair { 44100.0, 1764 } })
    {
        Settings settings;
        EngineHarness h (rate, settings);
        settings.mix = 0.0f;
        h.run (settings, steps - 1, steps - 1, busyNoise);
        EXPECT_TRUE (h.engine.smoother (Engine::mix).isSmoothing()) << rate;
        h.run (settings, 1, 1, busyNoise);
        EXPECT_FALSE (h.engine.smoother (Engine::mix).isSmoothing()) << rate;
    }
}

TEST (EngineFrame, snapSetsEverySlotWithoutARamp)
{
    auto settings = busy();
    settings.bypass = true;
    settings.series = true;
    settings.output = -120.0f;   // below the floor, reachable only outside the parameter's range

    Engine engine;
    engine.prepare (44100.0);
    engine.snap (settings);

    // The targets share the smoothers' slot order. Series has a smoother of its own outside these
    // slots, so it is checked separately below.
    const auto targets = Engine::targets (settings);
    for (int k = 0; k < Engine::numSlots; ++k)
    {
        EXPECT_FALSE (engine.smoother (k).isSmoothing());
        EXPECT_EQ (engine.smoother (k).getCurrentValue(), targets[(size_t) k]);
    }

    EXPECT_EQ (engine.smoother (Engine::mix).getCurrentValue(), 0.0f);      // bypass: effective mix 0
    EXPECT_EQ (engine.smoother (Engine::output).getCurrentValue(), 1.0f);   // and unity gain
    EXPECT_EQ (engine.seriesSmoother().getCurrentValue(), 1.0f);
    EXPECT_EQ (engine.smoother (Engine::fold).getCurrentValue(), 0.8f);
}

TEST (EngineFrame, outputGainFollowsDecibelsWithAFloor)
{
    struct Case { float db; float gain; };
    // Gain is 10^(dB / 20), so 6 dB is about 1.995. At -100 dB the formula would give 0.00001, but
    // the floor makes it exactly 0.
    const Case cases[] { { 0.0f, 1.0f }, { 6.0f, std::pow (10.0f, 6.0f * 0.05f) },
                         { -18.0f, std::pow (10.0f, -18.0f * 0.05f) }, { -100.0f, 0.0f }, { -140.0f, 0.0f } };

    for (const auto& c : cases)
    {
        Settings s;
        s.output = c.db;
        EXPECT_EQ (Engine::targets (s)[Engine::output], c.gain) << c.db;
    }
}

TEST (EngineFrame, nonFiniteInputReadsAsSilence)
{
    const auto settings = busy();
    const float inf = std::numeric_limits<float>::infinity();
    // Infinity falls on multiples of 50 and NaN halfway between them. Together they are the
    // multiples of 25, just where `cleaned` puts a zero.
    auto dirty = [inf] (int t) { return t % 50 == 0 ? inf : (t % 50 == 25 ? -std::nanf ("") : busyNoise (t)); };
    auto cleaned = [] (int t) { return t % 25 == 0 ? 0.0f : busyNoise (t); };

    std::vector<float> rightDirty, rightClean;
    EngineHarness a (48000.0, settings), b (48000.0, settings);
    // Exact equality also rules out a NaN in the output, since NaN never equals itself.
    EXPECT_EQ (a.run (settings, 3000, 512, dirty, &rightDirty), b.run (settings, 3000, 512, cleaned, &rightClean));
    EXPECT_EQ (rightDirty, rightClean);
    EXPECT_EQ (a.meter (Engine::inputLevel), b.meter (Engine::inputLevel));
}

TEST (EngineFrame, emptyBlockDoesNoAudioWorkButDecaysMeters)
{
    Settings settings;
    EngineHarness h (48000.0, settings);
    h.run (settings, 512, 512, busyNoise);
    const float before = h.meter (Engine::outputLevel);

    // The new target is handed over with an empty block: the meter takes one step down, but the
    // ramp must not leave 340.
    settings.timeA = 900.0f;
    h.runEmptyBlock (settings);
    EXPECT_EQ (h.meter (Engine::outputLevel), before * 0.86f);
    EXPECT_EQ (h.engine.smoother (Engine::timeA).getCurrentValue(), 340.0f);   // no sample, no step
}

// Samples far beyond any real signal are held at the engine's input limit, so
// nothing inside overflows and the effect keeps working once they have passed.
TEST (EngineFrame, hugeInputCannotLatchTheEngine)
{
    auto settings = busy();
    settings.output = 6.0f;
    EngineHarness h (48000.0, settings);

    // 100 ms of the largest floats with alternating sign, then ordinary signal for the remaining
    // 2.9 s.
    auto huge = [] (int t) { return t < 4800 ? (t % 2 == 0 ? FLT_MAX : -FLT_MAX) : busyNoise (t); };
    const auto out = h.run (settings, 48000 * 3, 512, huge);

    for (float y : out)
        ASSERT_TRUE (std::isfinite (y));

    // Only the last 100 ms are held to full scale, long after the huge samples have stopped.
    for (size_t t = out.size() - 4800; t < out.size(); ++t)
        ASSERT_LE (std::abs (out[t]), 1.0f);   // wet mixed in: the soft clip holds full scale

    EXPECT_EQ (shapers::clean (FLT_MAX), shapers::inputLimit);
    EXPECT_EQ (shapers::clean (-3.0e30f), -shapers::inputLimit);
    EXPECT_EQ (shapers::clean (12345.0f), 12345.0f);
}
