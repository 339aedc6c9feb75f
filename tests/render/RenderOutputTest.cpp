// The output's format, length (the tail rule), the temporary file, the
// progress bar and the listing.
#include <csignal>

#include "RenderHarness.h"

#include "processor/Presets.h"
#include "tools/render/Tail.h"

namespace
{
    using namespace render;

    class RenderOutput : public Scratch
    {
    protected:
        Result render (juce::StringArray args, const juce::String& output)
        {
            args.addArray ({ "--quiet", file ("in.wav").getFullPathName(), file (output).getFullPathName() });
            return runRenderer (args);
        }

        void writeInput (int numChannels, int numSamples) { writeAudio (file ("in.wav"), bursts (numChannels, numSamples), 16); }
    };

    struct Format
    {
        const char* output;
        const char* bits;   // nullptr: the default
        const char* formatName;
        unsigned int bitsPerSample;
        bool isFloat;
    };

    TEST_F (RenderOutput, formatFollowsTheExtensionAndBits)
    {
        constexpr Format formats[] {
            { "a.wav",  nullptr, "WAV file",  24, false },
            { "b.wav",  "16",    "WAV file",  16, false },
            { "c.wav",  "32f",   "WAV file",  32, true },
            { "d.aiff", nullptr, "AIFF file", 24, false },
            { "e.aif",  "16",    "AIFF file", 16, false },
            { "f.flac", nullptr, "FLAC file", 24, false },
            { "g.ogg",  nullptr, "Ogg-Vorbis file", 0, false },
        };

        writeInput (1, 5000);

        for (const auto& f : formats)
        {
            juce::StringArray args { "--tail", "0" };
            if (f.bits != nullptr)
                args.addArray ({ "--bits", f.bits });

            const auto run = render (args, f.output);
            ASSERT_EQ (run.exitCode, 0) << f.output << ": " << run.output;

            const auto reader = openReader (file (f.output));
            ASSERT_NE (reader, nullptr) << f.output;
            EXPECT_EQ (reader->getFormatName(), f.formatName);
            EXPECT_EQ (reader->numChannels, 2u) << f.output;
            EXPECT_EQ (reader->sampleRate, sampleRate) << f.output << " keeps the input's rate";
            EXPECT_EQ (reader->lengthInSamples, 5000) << f.output;

            if (f.bitsPerSample > 0)
            {
                EXPECT_EQ (reader->bitsPerSample, f.bitsPerSample) << f.output;
                EXPECT_EQ (reader->usesFloatingPointData, f.isFloat) << f.output;
            }
        }
    }

    TEST_F (RenderOutput, tailIsFixedOrEndsWithOneQuietSecond)
    {
        constexpr int inputLength = 30000;
        writeInput (2, inputLength);

        for (const auto& [tail, length] : { std::pair { "0", inputLength }, std::pair { "1.5", inputLength + 66150 } })
        {
            ASSERT_EQ (render ({ "--tail", tail }, "fixed.wav").exitCode, 0);
            EXPECT_EQ (readAudio (file ("fixed.wav")).getNumSamples(), length) << "--tail " << tail;
        }

        ASSERT_EQ (render ({ "--bits", "32f", "--preset", "2" }, "auto.wav").exitCode, 0);
        const auto out = readAudio (file ("auto.wav"));
        const int tail = out.getNumSamples() - inputLength;
        const int second = (int) sampleRate;
        const float threshold = juce::Decibels::decibelsToGain (-96.0f);

        ASSERT_GT (tail, second) << "echoes and the reverb ring on after the input";
        ASSERT_LE (tail, 20 * second);
        EXPECT_LT (out.getMagnitude (out.getNumSamples() - second, second), threshold) << "the last second is quiet";
        EXPECT_GE (out.getMagnitude (out.getNumSamples() - second - 1, 1), threshold) << "and the quiet began just then";
    }

    TEST (RenderTail, stopsAtTheLimitWhenTheOutputNeverFallsQuiet)
    {
        juce::AudioBuffer<float> block (2, 1000);
        block.clear();
        block.setSample (1, 999, 0.01f); // one loud sample per block keeps it from ever being quiet for a second

        auto tail = Tail::untilQuiet (1000.0, 20.0);
        juce::int64 kept = 0;

        for (int k = 0; k < 100 && ! tail.finished(); ++k)
            kept += tail.keep (block, 0, 1000);

        EXPECT_EQ (kept, 20000);
        EXPECT_EQ (tail.length(), 20000);

        block.clear();
        auto quiet = Tail::untilQuiet (1000.0, 20.0);
        EXPECT_EQ (quiet.keep (block, 300, 1000) + quiet.keep (block, 0, 1000), 1000) << "stops after exactly one quiet second";
        EXPECT_TRUE (quiet.finished());
    }

    TEST_F (RenderOutput, monoInputFeedsBothChannels)
    {
        writeInput (1, 8000);
        ASSERT_EQ (render ({ "--set", "bypass=on", "--tail", "0", "--bits", "32f" }, "out.wav").exitCode, 0);

        const auto in = readAudio (file ("in.wav"));
        const auto out = readAudio (file ("out.wav"));
        ASSERT_EQ (out.getNumChannels(), 2);
        EXPECT_GT (out.getMagnitude (0, 0, 8000), 0.1f);

        for (int ch = 0; ch < 2; ++ch)
            EXPECT_EQ (0, std::memcmp (out.getReadPointer (ch, 4000), in.getReadPointer (0, 4000), 4000 * sizeof (float)))
                << "channel " << ch << " once bypass has crossfaded";
    }

    // The output is written beside its place and moved there only when complete:
    // while a run works, and after it is interrupted, the earlier file stands.
    TEST_F (RenderOutput, interruptedRunLeavesTheEarlierOutputAndNoTemporaryFile)
    {
        writeInput (2, 30 * (int) sampleRate);
        file ("out.wav").replaceWithText ("earlier output");

        Child renderer ({ ZERIZAZU_RENDER, "--quiet", "--tail", "0", file ("in.wav").getFullPathName(), file ("out.wav").getFullPathName() });

        // The temporary file appears before the first block is rendered.
        ASSERT_TRUE (renderer.waitFor ([this] { return fileNames().size() == 3; })) << renderer.finish().output;

        EXPECT_EQ (file ("out.wav").loadFileAsString(), "earlier output");
        renderer.signal (SIGINT);

        const auto interrupted = renderer.finish();
        EXPECT_EQ (interrupted.exitCode, 130) << interrupted.output;
        EXPECT_EQ (interrupted.output, "zerizazu-render: interrupted; the output was not written\n");
        EXPECT_EQ (file ("out.wav").loadFileAsString(), "earlier output");
        EXPECT_EQ (fileNames(), juce::StringArray ({ "in.wav", "out.wav" }));

        ASSERT_EQ (render ({ "--tail", "0" }, "out.wav").exitCode, 0);
        EXPECT_EQ (readAudio (file ("out.wav")).getNumSamples(), 30 * (int) sampleRate) << "a complete run replaces it";
        EXPECT_EQ (fileNames(), juce::StringArray ({ "in.wav", "out.wav" }));
    }

    TEST_F (RenderOutput, progressBarOnATerminalAndSilenceWithQuiet)
    {
        writeInput (2, 20000);
        const auto in = file ("in.wav").getFullPathName(), out = file ("out.wav").getFullPathName();

        EXPECT_EQ (render ({}, "out.wav").output, "") << "--quiet prints nothing";

        const auto plain = runRenderer ({ in, out });
        EXPECT_TRUE (plain.output.startsWith ("wrote " + out)) << plain.output;
        EXPECT_TRUE (plain.output.contains ("real time")) << plain.output;
        EXPECT_FALSE (plain.output.containsChar ('\r')) << "no bar when standard error is not a terminal";

        // script(1) gives the renderer a terminal.
        const auto shown = runChild ({ "script", "-qec", juce::String (ZERIZAZU_RENDER) + " '" + in + "' '" + out + "'", "/dev/null" }).output;
        EXPECT_TRUE (shown.contains ("100% [##############################]")) << shown;
        EXPECT_TRUE (shown.upToFirstOccurrenceOf ("wrote ", false, false).contains (" real time")) << "speed on the bar: " << shown;
        EXPECT_TRUE (shown.contains ("wrote " + out)) << shown;
    }

    TEST_F (RenderOutput, listShowsEveryParameterAndPreset)
    {
        const auto run = runRenderer ({ "--list" });
        ASSERT_EQ (run.exitCode, 0);

        for (const auto* id : ids)
            EXPECT_TRUE (run.output.contains (juce::String ("\n") + id + " ")) << id;

        for (const auto& name : presets::names())
            EXPECT_TRUE (run.output.contains (name)) << name;

        EXPECT_TRUE (run.output.contains ("cutoff    FILTER            80 Hz to 18.00 kHz    6.50 kHz   Hz")) << run.output;
        EXPECT_TRUE (run.output.contains ("series    Delays in series  off, on               off        switch")) << run.output;
        EXPECT_EQ (runRenderer ({ "--help" }).exitCode, 0);
    }
}
