// Narrower integer output is dithered: the error against the float render is
// white noise at the level of rounding with TPDF dither, the same bytes every
// time; without dither the error follows the signal.
#include "RenderHarness.h"

namespace
{
    using namespace render;

    constexpr int rate = 48000, length = 1 << 17;

    /** A steady 1 kHz sine (48 samples a period) at this level, which bypass passes as it is. */
    juce::AudioBuffer<float> sine (float gain)
    {
        juce::AudioBuffer<float> buffer (1, length);

        for (int i = 0; i < length; ++i)
            buffer.setSample (0, i, gain * (float) std::sin (juce::MathConstants<double>::twoPi * i / 48.0));

        return buffer;
    }

    /** The error's power in 16 equal bands from 0 to half the rate (averaged over
        Hann-windowed frames), in dB relative to their mean. */
    std::vector<double> bandLevels (const std::vector<double>& error)
    {
        constexpr int order = 12, size = 1 << order, numBands = 16;
        juce::dsp::FFT fft (order);
        std::vector<double> bands (numBands, 0.0);

        for (size_t start = 0; start + size <= error.size(); start += size)
        {
            std::vector<float> frame (2 * size, 0.0f);

            for (int i = 0; i < size; ++i)
                frame[(size_t) i] = (float) (error[start + (size_t) i] * 0.5 * (1.0 - std::cos (juce::MathConstants<double>::twoPi * i / size)));

            fft.performFrequencyOnlyForwardTransform (frame.data());

            for (int bin = 1; bin < size / 2; ++bin)
                bands[(size_t) (bin * numBands / (size / 2))] += (double) frame[(size_t) bin] * frame[(size_t) bin];
        }

        const double mean = std::accumulate (bands.begin(), bands.end(), 0.0) / numBands;

        for (auto& band : bands)
            band = 10.0 * std::log10 (band / mean);

        return bands;
    }

    class RenderDither : public Scratch
    {
    protected:
        /** The output against the float render, in steps of the output's last bit, skipping bypass's crossfade. */
        std::vector<double> errorInSteps (const juce::StringArray& bits, int numBits, const char* name)
        {
            juce::StringArray args { "--set", "bypass=on", "--tail", "0", "--quiet" };
            args.addArray (bits);
            args.addArray ({ file ("in.wav").getFullPathName(), file (name).getFullPathName() });
            const auto run = runRenderer (args);
            EXPECT_EQ (run.exitCode, 0) << run.output;

            const auto narrow = readAudio (file (name));
            std::vector<double> error;

            for (int i = 8192; i < narrow.getNumSamples(); ++i)
                error.push_back (std::ldexp ((double) narrow.getSample (0, i) - floatRender.getSample (0, i), numBits - 1));

            return error;
        }

        static double rmsOf (const std::vector<double>& error)
        {
            return std::sqrt (std::inner_product (error.begin(), error.end(), error.begin(), 0.0) / (double) error.size());
        }

        void renderFloat (float gain)
        {
            writeAudio (file ("in.wav"), sine (gain), 32, rate);
            ASSERT_EQ (runRenderer ({ "--set", "bypass=on", "--tail", "0", "--quiet", "--bits", "32f",
                                      file ("in.wav").getFullPathName(), file ("float.wav").getFullPathName() }).exitCode, 0);
            floatRender = readAudio (file ("float.wav"));
        }

        juce::AudioBuffer<float> floatRender;
    };

    TEST_F (RenderDither, errorIsWhiteAtTheLevelOfTpdfDither)
    {
        renderFloat (0.25f);

        for (const auto& [bits, numBits] : { std::pair { "16", 16 }, std::pair { "24", 24 } })
        {
            const auto error = errorInSteps ({ "--bits", bits }, numBits, "dithered.wav");

            // Rounding adds a twelfth of a step squared, the dither's triangle (two uniform
            // steps) a sixth: a quarter in all, half a step rms.
            EXPECT_NEAR (20.0 * std::log10 (rmsOf (error) / 0.5), 0.0, 0.2) << bits << " bits";

            for (const auto level : bandLevels (error))
                EXPECT_NEAR (level, 0.0, 1.0) << bits << " bits: the error's spectrum is flat";
        }
    }

    TEST_F (RenderDither, withoutDitherTheErrorIsRoundingThatFollowsTheSignal)
    {
        renderFloat (0.001f);   // a few steps of 16 bits: rounding alone leaves the sine's harmonics
        const auto error = errorInSteps ({ "--bits", "16", "--no-dither" }, 16, "rounded.wav");

        EXPECT_LE (*std::max_element (error.begin(), error.end()), 0.5);
        EXPECT_GE (*std::min_element (error.begin(), error.end()), -0.5);

        const auto bands = bandLevels (error);
        EXPECT_GT (*std::max_element (bands.begin(), bands.end()) - *std::min_element (bands.begin(), bands.end()), 6.0)
            << "harmonics, not white noise";
    }

    TEST_F (RenderDither, sameInputGivesTheSameBytes)
    {
        writeAudio (file ("in.wav"), bursts (2, 20000));
        juce::MemoryBlock first, second;

        for (auto* bytes : { &first, &second })
        {
            const auto run = runRenderer ({ "--bits", "16", "--quiet", file ("in.wav").getFullPathName(), file ("out.flac").getFullPathName() });
            ASSERT_EQ (run.exitCode, 0) << run.output;
            ASSERT_TRUE (file ("out.flac").loadFileAsData (*bytes));
        }

        EXPECT_TRUE (first == second);
    }
}
