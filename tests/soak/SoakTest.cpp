#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

#include "engine/EngineHarness.h"
#include "support/AllocationCounter.h"

namespace
{
    /** Input material that changes every few blocks: the ordinary and the hostile. */
    class HostileSource
    {
    public:
        explicit HostileSource (std::mt19937& r) : random (r) {}

        void fill (juce::AudioBuffer<float>& buffer)
        {
            if (--blocksLeft <= 0)
            {
                kind = (int) (random() % 7);
                blocksLeft = 1 + (int) (random() % 40);
            }

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (ch, i, next());
        }

    private:
        float next()
        {
            const float u = unit (random) * 2.0f - 1.0f;

            switch (kind)
            {
                case 0:  return 0.0f;                                        // silence
                case 1:  return u;                                           // full-scale noise
                case 2:  return 0.8f;                                        // DC
                case 3:  return u * 1.0e-40f;                                // denormals
                case 4:  return u * FLT_MAX;                                 // huge finite values
                case 5:  return (random() % 3 == 0) ? nonFinite[random() % 3] : u;
                default: return std::sin (phase += 0.05f) * (0.5f + 0.5f * u);
            }
        }

        std::mt19937& random;
        std::uniform_real_distribution<float> unit { 0.0f, 1.0f };
        const float nonFinite[3] { std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::quiet_NaN() };
        int kind = 1, blocksLeft = 0;
        float phase = 0.0f;
    };

    /** Every parameter at random in every block; in half of the blocks the hostile
        extremes (feedback, fold, motion, rate, space and output at their limits). */
    Settings hostile (std::mt19937& random, int block)
    {
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        Settings s = randomSettings (random);

        if (random() % 2 == 0)
        {
            s.feedback = 0.85f;
            s.fold = 1.0f;
            s.motion = 1.0f;
            s.rate = 8.0f;
            s.space = 1.0f;
            s.output = 6.0f;
        }

        s.series = (block / 7) % 2 == 1;
        s.mix = random() % 10 == 0 ? 0.0f : unit (random);
        s.bypass = random() % 25 == 0;
        return s;
    }
}

// Ten minutes of 48 kHz audio, far faster than real time: every output finite,
// full scale held while wet signal is mixed in, meters finite, no allocation.
TEST (Soak, tenMinutesOfHostileAudio)
{
    std::mt19937 random (2024);
    HostileSource source (random);
    const double rates[] { 48000.0, 44100.0, 96000.0, 22050.0 };

    Engine engine;
    engine.prepare (48000.0);
    engine.snap (hostile (random, 0));

    juce::AudioBuffer<float> buffer (2, 4096);
    const long total = 48000L * 600;
    long done = 0;
    int block = 0;

    while (done < total)
    {
        if (block > 0 && block % 3000 == 0)   // now and then the host restarts at another rate
            engine.prepare (rates[(block / 3000) % 4]);

        const int size = (int) (random() % 4097);
        buffer.setSize (2, size, false, false, true);
        source.fill (buffer);

        const Settings settings = hostile (random, block);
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
