/*
 * Generates difficult audio and settings for engine tests. Both draw from a generator the caller
 * owns, so one seed fixes a whole run as long as the calls keep their order. The source keeps one
 * kind of material for a stretch of blocks, while the settings are drawn anew for each block.
 */
#pragma once

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

#include "EngineHarness.h"

namespace hostile
{
    /** Input material that changes every few blocks: the ordinary and the hostile. */
    class Source
    {
    public:
        // Keeps a reference, so the generator must outlive the source.
        explicit Source (std::mt19937& r) : random (r) {}

        void fill (juce::AudioBuffer<float>& buffer)
        {
            // Starts at 0, so the first call picks a kind at once. A drawn count of n lasts n
            // blocks, from 1 to 40.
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
                // About one sample in three is infinite or NaN; the rest are noise, so bad values
                // arrive between good ones.
                case 5:  return (random() % 3 == 0) ? nonFinite[random() % 3] : u;
                // The phase runs on through the left channel and then the right, so the two
                // differ. The factor lies between 0 and 1.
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
    inline Settings settings (std::mt19937& random, int block)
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

        // Flips every seven blocks: off for 0 to 6, on for 7 to 13, then off again.
        s.series = (block / 7) % 2 == 1;
        // Replaces the random mix, so that an exact 0, which a plain draw would hardly give, turns
        // up in about a tenth of the blocks.
        s.mix = random() % 10 == 0 ? 0.0f : unit (random);
        s.bypass = random() % 25 == 0;
        return s;
    }
}
