/*
 * Tests the modulation as pure functions: one maps phase and depth to gains and a cutoff factor,
 * the other steps the phase. Phase is counted in cycles from 0 up to 1, not in radians.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Motion.h"

TEST (Motion, depthZeroLeavesEverythingAtUnity)
{
    for (double phase = 0.0; phase < 1.0; phase += 0.01)
    {
        const auto m = Motion::at (phase, 0.0f);
        EXPECT_EQ (m.cutoffFactor, 1.0f);
        EXPECT_EQ (m.gain[0], 1.0f);
        EXPECT_EQ (m.gain[1], 1.0f);
    }
}

TEST (Motion, fullDepthAtAQuarterCycle)
{
    const auto m = Motion::at (0.25, 1.0f);
    // At the sine's peak the gain is lowest and the cutoff doubled; at the trough the gain is full
    // and the cutoff halved.
    EXPECT_NEAR (m.gain[0], 0.1f, 1.0e-6f);
    EXPECT_NEAR (m.cutoffFactor, 2.0f, 1.0e-6f);

    const auto trough = Motion::at (0.75, 1.0f);
    EXPECT_NEAR (trough.gain[0], 1.0f, 1.0e-6f);
    EXPECT_NEAR (trough.cutoffFactor, 0.5f, 1.0e-6f);
}

TEST (Motion, rightChannelLeadsBySevenTenthsOfARadian)
{
    // In cycles, about 0.111. The loop stops that far short of 1 so that phase + lead needs no
    // wrap.
    const double lead = 0.7 / (2.0 * M_PI);

    for (double phase = 0.0; phase < 1.0 - lead; phase += 0.05)
        EXPECT_NEAR (Motion::at (phase, 1.0f).gain[1], Motion::at (phase + lead, 1.0f).gain[0], 1.0e-5f);
}

TEST (Motion, phaseAdvancesByRateOverSampleRateAndWrapsOnce)
{
    EXPECT_NEAR (Motion::advance (0.0, 0.22f, 48000.0), 4.58e-6, 0.01e-6);
    // The step is 8 / 100 = 0.08, so the phase wraps to 0.0799.
    EXPECT_DOUBLE_EQ (Motion::advance (0.9999, 8.0f, 100.0), 0.9999 + 0.08 - 1.0);

    double phase = 0.0;
    for (int i = 0; i < 48000 * 5; ++i)
    {
        phase = Motion::advance (phase, 8.0f, 48000.0);
        ASSERT_GE (phase, 0.0);
        ASSERT_LT (phase, 1.0);
    }
}
