// Golden renders: every factory preset and a few hostile settings, played through the
// Processor as a host plays it (parameters set by ID, blocks of changing sizes, one
// automation move halfway), must give exactly the stored output, bit for bit. They
// catch any change to the sound; when the sound is meant to change, regenerate them:
//
//     ZERIZAZU_GOLDEN_UPDATE=1 build/tests/zerizazu_golden_tests
//
// The renders go through the C library's maths (tanh, sin, exp, pow), so they hold for
// Debian 12's glibc on x86-64: with its FMA variants of those and with its plain SSE2
// ones alike (GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA gives the same renders), and
// in gcc's release build and clang's sanitizer build alike, so they run in both. The
// Windows build, whose maths library rounds otherwise, holds them within a tolerance.
#include <cstdlib>

#include <gtest/gtest.h>

#include "processor/Presets.h"
#include "golden/GoldenFile.h"
#include "processor/Processor.h"
#include "support/PlayInBlocks.h"
#include "TestLocations.h"

namespace
{
    constexpr double renderSeconds = 2.0, automationSeconds = 1.0;

    // Host-sized blocks, repeated: small, odd and larger than the engine's chunk.
    constexpr int blockSizes[] { 480, 64, 1024, 333, 512 };

    struct Move
    {
        const char* id;
        float value;   // in the parameter's own units
    };

    struct GoldenCase
    {
        const char* name;
        int preset;                                   // 0: the defaults
        std::vector<Move> settings;                   // before playing, after the preset
        std::vector<Move> automation;                 // at automationSeconds
    };

    const GoldenCase goldenCases[] {
        { "preset1", 1, {}, { { "cutoff", 900.0f }, { "mix", 0.8f } } },
        { "preset2", 2, {}, { { "timeB", 260.0f }, { "space", 0.2f } } },
        { "preset3", 3, {}, { { "series", 0.0f }, { "fold", 0.7f } } },
        { "preset4", 4, {}, { { "motion", 0.0f }, { "output", 4.0f } } },
        { "preset5", 5, {}, { { "rate", 8.0f }, { "feedback", 0.85f } } },
        { "series", 0, { { "series", 1.0f }, { "feedback", 0.85f } }, { { "series", 0.0f } } },
        { "fullFold", 0, { { "fold", 1.0f }, { "cutoff", 18000.0f } }, { { "fold", 0.0f } } },
        { "zeroMix", 0, { { "mix", 0.0f } }, { { "output", 6.0f } } },
        { "minDelays", 0, { { "timeA", 20.0f }, { "timeB", 20.0f }, { "feedback", 0.85f }, { "rate", 8.0f }, { "motion", 1.0f } },
          { { "timeA", 1200.0f } } },
        { "maxDelays", 0, { { "timeA", 1200.0f }, { "timeB", 1600.0f }, { "feedback", 0.85f }, { "series", 1.0f } },
          { { "cutoff", 80.0f }, { "mix", 1.0f } } },
        { "bypassed", 0, {}, { { "bypass", 1.0f } } },
    };

    constexpr int sampleRates[] { 44100, 96000 };

   #if JUCE_WINDOWS
    /*  The Windows build's float maths is not glibc's but musl's (cmake/windows/Maths.cmake),
        linked in, so Wine's and Windows' own libraries play no part in it. expf and powf
        are the same code as glibc's; sinf, asinf and tanhf are not, and round up to 0.8 %
        of their results a few units in the last place otherwise. So only the zeroMix
        renders, where none of the wet signal is heard, stay bit for bit. Under Wine 8 the
        largest difference in a head sample or block peak was 1.8e-7 (preset4 at 96 kHz);
        the tolerance is five times that, and a hundred times below a change of 0.001 dB
        at full scale.
    */
    constexpr float windowsTolerance = 1.0e-6f;
   #endif

    /** A generator of its own (not the library's), so the input never changes under the renders. */
    struct Noise
    {
        std::uint32_t state;

        float next() noexcept
        {
            state = state * 1664525u + 1013904223u;
            return (float) (state >> 8) * (2.0f / 16777216.0f) - 1.0f;
        }
    };

    /** The same music at every rate, different on each side: an impulse, a decaying noise
        burst, a triangle well over full scale, and after the automation move a second
        impulse and burst; silence between, so the echoes and the tail show. Plain
        arithmetic only, no library maths. */
    juce::AudioBuffer<float> input (int sampleRate)
    {
        const int frames = (int) (renderSeconds * sampleRate);
        juce::AudioBuffer<float> buffer (2, frames);
        buffer.clear();

        auto at = [sampleRate] (double seconds) { return (int) (seconds * sampleRate); };
        const float impulse[2] { 1.0f, -0.5f };
        const double triangleHz[2] { 220.0, 330.0 };

        for (int ch = 0; ch < 2; ++ch)
        {
            float* x = buffer.getWritePointer (ch);
            Noise noise { 12345u + (std::uint32_t) ch };

            for (double start : { 0.0, automationSeconds })
            {
                x[at (start)] = impulse[ch];
                const int from = at (start + 0.05), to = at (start + 0.25);

                for (int i = from; i < to; ++i)
                    x[i] = 0.8f * (float) (to - i) / (float) (to - from) * noise.next();
            }

            for (int i = at (0.4); i < at (0.5); ++i)
            {
                const double phase = (double) i * triangleHz[ch] / sampleRate;
                const double saw = phase - (double) (long long) phase;
                x[i] = (float) (1.5 * (4.0 * std::abs (saw - 0.5) - 1.0));
            }
        }

        return buffer;
    }

    void set (juce::AudioProcessor& processor, const Move& move)
    {
        for (auto* parameter : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged != nullptr && ranged->paramID == move.id)
                return ranged->setValueNotifyingHost (ranged->convertTo0to1 (move.value));

        FAIL() << "no parameter " << move.id;
    }

    juce::AudioBuffer<float> render (const GoldenCase& c, int sampleRate)
    {
        Processor processor;

        if (c.preset > 0)
            presets::apply (processor.tree(), c.preset);

        for (const auto& move : c.settings)
            set (processor, move);

        const auto in = input (sampleRate);
        const int automationFrame = (int) (automationSeconds * sampleRate);
        processor.setPlayConfigDetails (2, 2, sampleRate, 1024);
        processor.prepareToPlay (sampleRate, 1024);

        bool moved = false;
        auto out = playInBlocks (processor, in, 1024, [&] (int k, int start)
        {
            // Between blocks, as a host's automation arrives.
            if (! moved && start >= automationFrame)
            {
                for (const auto& move : c.automation)
                    set (processor, move);

                moved = true;
            }

            return blockSizes[(size_t) k % std::size (blockSizes)];
        });

        processor.releaseResources();
        return out;
    }

    struct GoldenRender
    {
        const GoldenCase* c;
        int sampleRate;

        std::string name() const   { return std::string (c->name) + "_" + std::to_string (sampleRate); }

        juce::File file() const
        {
            return juce::File (ZERIZAZU_SOURCE_DIR).getChildFile ("tests/golden/renders").getChildFile (name() + ".golden");
        }
    };

    std::vector<GoldenRender> allRenders()
    {
        std::vector<GoldenRender> all;

        for (const auto& c : goldenCases)
            for (int rate : sampleRates)
                all.push_back ({ &c, rate });

        return all;
    }

    void PrintTo (const GoldenRender& r, std::ostream* out) { *out << r.name(); }

    bool updating()
    {
        const char* update = std::getenv ("ZERIZAZU_GOLDEN_UPDATE");
        return update != nullptr && *update != '\0' && std::string (update) != "0";
    }

    class Golden : public ::testing::TestWithParam<GoldenRender> {};

    TEST_P (Golden, rendersAsStored)
    {
        const auto& r = GetParam();
        const auto rendered = render (*r.c, r.sampleRate);
        ASSERT_GT (rendered.getMagnitude (0, rendered.getNumSamples()), 0.0f) << "a silent render proves nothing";

        const auto actual = GoldenFile::of (rendered, r.sampleRate);
        const auto file = r.file();

        if (updating())
        {
            ASSERT_TRUE (file.getParentDirectory().createDirectory());
            const auto bytes = actual.bytes();
            ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize())) << file.getFullPathName();
            std::cout << "wrote " << file.getFullPathName() << std::endl;
            return;
        }

        juce::MemoryBlock data;
        ASSERT_TRUE (file.loadFileAsData (data)) << "no stored render " << file.getFullPathName()
                                                  << "; ZERIZAZU_GOLDEN_UPDATE=1 writes it";
        const auto stored = GoldenFile::read (data);
        ASSERT_TRUE (stored.has_value()) << file.getFullPathName() << " is not a golden render of this layout";

       #if JUCE_WINDOWS
        // The figures that windowsTolerance comes from.
        std::cout << r.name() << ": largest difference " << stored->largestDifference (actual)
                  << (stored->differences (actual).empty() ? ", bit for bit" : "") << std::endl;
        const auto differences = stored->differencesBeyond (actual, windowsTolerance);
       #else
        const auto differences = stored->differences (actual);
       #endif

        for (const auto& difference : differences)
            ADD_FAILURE() << r.name() << ", " << difference
                          << "\n(if the sound is meant to change: ZERIZAZU_GOLDEN_UPDATE=1 build/tests/zerizazu_golden_tests)";
    }

    INSTANTIATE_TEST_SUITE_P (Renders, Golden, ::testing::ValuesIn (allRenders()),
                              [] (const auto& info) { return info.param.name(); });
}
