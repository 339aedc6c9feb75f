/*
 * Counts heap allocations around each call to the engine, over three sample rates and a mix of
 * chosen and random block sizes. The generator has a fixed seed and is shared by sizes, samples
 * and settings, so adding or moving a draw changes all that follow.
 */
#include <gtest/gtest.h>

#include <random>

#include "EngineHarness.h"
#include "support/AllocationCounter.h"

// After preparation the engine allocates nothing, whatever the block size,
// sample rate or parameter movement.
TEST (EngineAllocation, processingAllocatesNothing)
{
    if (! AllocationCounter::available())
        GTEST_SKIP() << "allocations are counted only without sanitizers";

    std::mt19937 random (7);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);

    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        Engine engine;
        engine.prepare (rate);
        engine.snap ({});

        std::vector<int> sizes { 0, 1, 511, 512, 513, 4096 };
        for (int i = 0; i < 40; ++i)
            sizes.push_back ((int) (unit (random) * 5000.0f));

        // Sized once for the largest block; the last argument of setSize below then keeps this
        // memory for smaller ones.
        juce::AudioBuffer<float> buffer (2, 5000);

        for (const int size : sizes)
        {
            buffer.setSize (2, size, false, false, true);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < size; ++i)
                    buffer.setSample (ch, i, unit (random) * 2.0f - 1.0f);

            auto s = randomSettings (random);
            s.series = unit (random) > 0.5f;
            s.bypass = unit (random) > 0.8f;

            // Created after the buffer and settings are filled, so only process() is counted.
            AllocationCounter counter;
            engine.process (buffer, s);
            ASSERT_EQ (counter.count(), 0) << "block of " << size << " at " << rate;
        }
    }
}
