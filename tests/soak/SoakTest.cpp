/*
 * Feeds one engine random blocks and settings and checks it after each block. A pass may first
 * restart the engine, then fills a buffer, notes whether wet signal will be present, processes
 * under an allocation counter and tests samples and meters. The engine lives through the whole
 * run, so a state that goes bad in one block can show in later ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/HostileAudio.h"
#include "support/AllocationCounter.h"

// Ten minutes of 48 kHz audio, far faster than real time: every output finite,
// full scale held while wet signal is mixed in, meters finite, no allocation.
TEST (Soak, tenMinutesOfHostileAudio)
{
    // A fixed seed draws the same sequence in each run, so the block named in a failure can be
    // reached again.
    std::mt19937 random (2024);
    hostile::Source source (random);
    const double rates[] { 48000.0, 44100.0, 96000.0, 22050.0 };

    Engine engine;
    engine.prepare (48000.0);
    engine.snap (hostile::settings (random, 0));

    juce::AudioBuffer<float> buffer (2, 4096);
    const long total = 48000L * 600;
    long done = 0;
    int block = 0;

    while (done < total)
    {
        // Block 3000 takes 44.1 kHz and block 12000 is back at 48 kHz. Blocks average 2048
        // samples, so the run has about 14000 of them and gets through all four rates.
        if (block > 0 && block % 3000 == 0)   // now and then the host restarts at another rate
            engine.prepare (rates[(block / 3000) % 4]);

        const int size = (int) (random() % 4097);
        // The last argument keeps the memory of the first 4096 samples, so no size drawn here
        // reallocates.
        buffer.setSize (2, size, false, false, true);
        source.fill (buffer);

        const Settings settings = hostile::settings (random, block);
        // Read before process moves the smoother: both the mix's present value and its target must
        // be above zero for the full-scale check to apply.
        const bool wetThroughout = engine.smoother (Engine::mix).getCurrentValue() > 0.0f
                                && Engine::targets (settings)[Engine::mix] > 0.0f;

        {
            AllocationCounter counter;
            engine.process (buffer, settings);
            if (AllocationCounter::available())
                ASSERT_EQ (counter.count(), 0) << "block " << block;
        }

        for (int ch = 0; ch < 2; ++ch)
        {
            const float* y = buffer.getReadPointer (ch);

            for (int i = 0; i < size; ++i)
            {
                ASSERT_TRUE (std::isfinite (y[i])) << "block " << block << " sample " << i;
                if (wetThroughout)
                    ASSERT_LE (std::abs (y[i]), 1.0f) << "block " << block << " sample " << i;
            }
        }

        for (const auto& meter : engine.meters)
            ASSERT_TRUE (std::isfinite (meter.load())) << "block " << block;

        done += size;
        ++block;
    }
}
