// The output's format, length (the tail rule), the temporary file, the
// progress bar and the listing.
#include <csignal>
#include <cstring>
#include <filesystem>

#include "RenderHarness.h"

#include "processor/Presets.h"
#include "tools/render/Tail.h"

namespace
{
    using namespace render;

    // Tests put in.wav in the scratch folder, run the renderer on it and read back what it wrote.
    // Those that check the printed summary call runRenderer() themselves, because render() adds
    // --quiet.
    class RenderOutput : public Scratch
    {
    protected:
        // Takes the arguments by value, since it appends the fixed ones to its own copy.
        Result render (juce::StringArray args, const juce::String& output)
        {
            args.addArray ({ "--quiet", file ("in.wav").getFullPathName(), file (output).getFullPathName() });
            return runRenderer (args);
        }

        void writeInput (int numChannels, int numSamples) { writeAudio (file ("in.wav"), bursts (numChannels, numSamples), 16); }
    };

    // One output file to write, and what libsndfile should find in it.
    struct Format
    {
        const char* output;
        const char* bits;   // nullptr: the default
        int format;         // libsndfile's, as it reads the file back
        float tolerance;    // the most a sample may differ from the float render; lossy: 0, its level is compared
    };

    // Every extension the renderer writes. Integer samples differ by rounding and dither (at most 1.5 steps).
    TEST_F (RenderOutput, everyFormatRoundTripsByItsExtension)
    {
        // One step of a 16-bit sample is 1/32768 of full scale, and a 24-bit step is 256 times
        // smaller.
        constexpr float step16 = 1.0f / 32768.0f, step24 = step16 / 256.0f;
        // The float rows need a tolerance above 0 to be compared sample by sample; 1.0e-30 does
        // that and still asks for equality in practice. The 16 for Opus shows that the option is
        // accepted there without changing the codec.
        constexpr Format formats[] {
            { "a.wav",  nullptr, SF_FORMAT_WAV | SF_FORMAT_PCM_24,  1.5f * step24 },
            { "b.wav",  "16",    SF_FORMAT_WAV | SF_FORMAT_PCM_16,  1.5f * step16 },
            { "c.wav",  "32f",   SF_FORMAT_WAV | SF_FORMAT_FLOAT,   1.0e-30f },
            { "d.aiff", nullptr, SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 1.5f * step24 },
            { "e.aif",  "16",    SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1.5f * step16 },
            { "f.w64",  nullptr, SF_FORMAT_W64 | SF_FORMAT_PCM_24,  1.5f * step24 },
            { "g.rf64", "32f",   SF_FORMAT_RF64 | SF_FORMAT_FLOAT,  1.0e-30f },
            { "h.caf",  "16",    SF_FORMAT_CAF | SF_FORMAT_PCM_16,  1.5f * step16 },
            { "i.flac", nullptr, SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 1.5f * step24 },
            { "j.flac", "16",    SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1.5f * step16 },
            { "k.ogg",  nullptr, SF_FORMAT_OGG | SF_FORMAT_VORBIS,  0.0f },
            { "l.opus", "16",    SF_FORMAT_OGG | SF_FORMAT_OPUS,    0.0f },
            { "m.mp3",  nullptr, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 0.0f },
        };

        // Opus takes 48 kHz, not 44.1.
        constexpr int rate = 48000, length = 9600;
        // Mono on purpose: each output must still have two channels.
        writeAudio (file ("in.wav"), bursts (1, length), 32, rate);
        // This float render is the yardstick for all the formats below, so it uses the same input
        // and the same tail of 0.
        ASSERT_EQ (render ({ "--tail", "0", "--bits", "32f" }, "float.wav").exitCode, 0);
        const auto rendered = readAudio (file ("float.wav"));

        for (const auto& f : formats)
        {
            juce::StringArray args { "--tail", "0" };
            if (f.bits != nullptr)
                args.addArray ({ "--bits", f.bits });

            const auto run = render (args, f.output);
            ASSERT_EQ (run.exitCode, 0) << f.output << ": " << run.output;

            const auto info = soundInfo (file (f.output));
            // Container and sample type are compared together, as one value.
            EXPECT_EQ (info.format, f.format) << f.output;
            EXPECT_EQ (info.channels, 2) << f.output;
            EXPECT_EQ (info.samplerate, rate) << f.output << " keeps the input's rate";
            EXPECT_EQ (info.frames, length) << f.output;

            const auto back = readAudio (file (f.output));
            // An ASSERT, because the loops below index both buffers up to length.
            ASSERT_EQ (back.getNumSamples(), length) << f.output;

            for (int ch = 0; ch < 2; ++ch)
            {
                if (f.tolerance > 0.0f)
                {
                    // Keeps the largest difference, so a bad file gives one message per channel
                    // and not one per sample.
                    float largest = 0.0f;
                    for (int i = 0; i < length; ++i)
                        largest = std::max (largest, std::abs (back.getSample (ch, i) - rendered.getSample (ch, i)));

                    EXPECT_LE (largest, f.tolerance) << f.output << ", channel " << ch;
                }
                else
                {
                    // A lossy codec does not keep the samples, so the ratio of the RMS levels is
                    // taken instead. Within 1 dB means a ratio between about 0.89 and 1.12.
                    const auto level = juce::Decibels::gainToDecibels (back.getRMSLevel (ch, 0, length) / rendered.getRMSLevel (ch, 0, length));
                    EXPECT_NEAR (level, 0.0f, 1.0f) << f.output << " keeps the level, channel " << ch;
                }
            }
        }
    }

    // Without writing 4 GB: a W64 input whose header promises 1.5 G samples, the data
    // a sparse file's hole.
    TEST_F (RenderOutput, outputThatCouldPassFourGigabytesInWavIsRefusedBeforeRendering)
    {
        const auto in = file ("long.w64");
        // A small real file supplies a valid header, which is then patched to promise more.
        writeAudio (in, bursts (2, 1000), 16);
        juce::MemoryBlock bytes;
        ASSERT_TRUE (in.loadFileAsData (bytes));

        // W64 counts bytes in 64 bits: the whole file after its first GUID, and the data chunk with its own GUID and size.
        const juce::int64 samples = 1500000000, dataBytes = samples * 4;
        const auto* begin = static_cast<const char*> (bytes.getData());
        const std::string chunk = "data";
        // The offset of the data chunk, whose GUID starts with these four letters. If they are not
        // found it equals the file's size, which the next line catches.
        const auto header = std::search (begin, begin + bytes.getSize(), chunk.begin(), chunk.end()) - begin;
        ASSERT_LT (header, (juce::int64) bytes.getSize());
        // The 24 bytes are the chunk's GUID (16) and its size field (8). With 4 bytes per stereo
        // frame of 16 bits, the data comes to 6,000,000,000 bytes.
        const juce::int64 fileSize = header + 24 + dataBytes;
        juce::int64 sizes[] { fileSize, 24 + dataBytes };
        // Both sizes sit right after a 16-byte GUID: the file's at offset 16, the chunk's at
        // header + 16.
        bytes.copyFrom (&sizes[0], 16, 8);
        bytes.copyFrom (&sizes[1], header + 16, 8);
        // Drops the real samples, so that the file ends where its data should begin.
        bytes.setSize ((size_t) header + 24);
        ASSERT_TRUE (in.replaceWithData (bytes.getData(), bytes.getSize()));
        // Growing the file fills it with zeros up to the promised size; without this, the header
        // would claim data that is not there.
        std::filesystem::resize_file (in.getFullPathName().toStdString(), (std::uintmax_t) fileSize);
        // Makes sure that libsndfile believes the patched header before the renderer is judged by
        // it.
        ASSERT_EQ (soundInfo (in).frames, samples);

        for (const auto* output : { "out.wav", "out.aiff" })
        {
            // 16-bit stereo again takes 4 bytes per frame, so the input alone already makes 6 GB
            // of output.
            const auto run = runRenderer ({ "--bits", "16", in.getFullPathName(), file (output).getFullPathName() });
            // Exit code 2 here, where an input that cannot be read gives 1.
            EXPECT_EQ (run.exitCode, 2) << run.output;
            EXPECT_TRUE (run.output.contains ("past the 4 GB that a ")) << run.output;
            EXPECT_TRUE (run.output.contains ("; name it .w64 or .rf64")) << run.output;
        }

        // The temporary file would show up here too, since fileNames() lists hidden files.
        EXPECT_EQ (fileNames(), juce::StringArray ({ "long.w64" })) << "nothing written";
    }

    TEST_F (RenderOutput, tailIsFixedOrEndsWithAQuietStretch)
    {
        constexpr int inputLength = 30000;
        writeInput (2, inputLength);

        // 1.5 s at 44100 Hz is 66150 samples. The second run replaces the first one's fixed.wav.
        for (const auto& [tail, length] : { std::pair { "0", inputLength }, std::pair { "1.5", inputLength + 66150 } })
        {
            ASSERT_EQ (render ({ "--tail", tail }, "fixed.wav").exitCode, 0);
            EXPECT_EQ (readAudio (file ("fixed.wav")).getNumSamples(), length) << "--tail " << tail;
        }

        // Side by side at 480 and 720 ms: the longest silence before an echo is 720 ms.
        ASSERT_EQ (render ({ "--bits", "32f", "--preset", "2" }, "auto.wav").exitCode, 0);
        const auto out = readAudio (file ("auto.wav"));
        const int tail = out.getNumSamples() - inputLength;
        // One second plus the 720 ms gap: 44100 + 31752 = 75852 samples.
        const int quiet = (int) sampleRate + (int) (0.72 * sampleRate);
        // About 0.0000158 of full scale.
        const float threshold = juce::Decibels::decibelsToGain (-96.0f);

        // Also keeps the ranges measured below inside the tail; with a shorter one they would
        // reach back into the input.
        ASSERT_GT (tail, quiet) << "echoes and the reverb ring on after the input";
        ASSERT_LE (tail, 20 * (int) sampleRate);
        EXPECT_LT (out.getMagnitude (out.getNumSamples() - quiet, quiet), threshold) << "the quiet stretch is kept";
        // One of the three samples just before the stretch must still reach the threshold, so the
        // tail is at most two samples longer than the rule needs.
        EXPECT_GE (out.getMagnitude (out.getNumSamples() - quiet - 3, 3), threshold) << "and the quiet began just then";
    }

    // Delays as short and as long as they go, side by side and in series, with and without
    // the space: wherever the 20-second render still has an echo above -96 dBFS, the
    // automatic tail has it too, sample for sample.
    TEST_F (RenderOutput, automaticTailKeepsEveryEcho)
    {
        // A single loud sample per channel, so whatever sounds after the 64 input samples comes
        // from the effect.
        juce::AudioBuffer<float> click (2, 64);
        click.clear();
        click.setSample (0, 0, 0.9f);
        click.setSample (1, 0, 0.9f);
        // At a low rate: the rule is in time, and 16 renders of up to 20 s stay quick.
        writeAudio (file ("in.wav"), click, 32, 8000.0);

        const float threshold = juce::Decibels::decibelsToGain (Tail::quietLevelDb);
        // Searches backwards for the last sample at or above the threshold in either channel, and
        // gives -1 when there is none.
        const auto lastAbove = [threshold] (const juce::AudioBuffer<float>& b)
        {
            for (int i = b.getNumSamples(); --i >= 0;)
                if (std::abs (b.getSample (0, i)) >= threshold || std::abs (b.getSample (1, i)) >= threshold)
                    return i;
            return -1;
        };

        for (const char* series : { "off", "on" })
            for (const auto& [timeA, timeB] : { std::pair { "20", "20" }, std::pair { "1200", "1600" } })
                for (const char* space : { "0", "100" })
                {
                    const auto row = juce::String ("series ") + series + ", delays " + timeA + "/" + timeB + " ms, space " + space + " %";
                    SCOPED_TRACE (row);
                    const juce::StringArray settings { "--bits", "32f", "--set", juce::String ("series=") + series,
                                                       "--set", juce::String ("timeA=") + timeA, "--set", juce::String ("timeB=") + timeB,
                                                       "--set", juce::String ("space=") + space, "--set", "feedback=30", "--set", "mix=100" };
                    // The same settings with a fixed 20 seconds, long enough to show echoes that
                    // an automatic tail might cut off.
                    auto fixed = settings;
                    fixed.addArray ({ "--tail", "20" });
                    ASSERT_EQ (render (fixed, "whole.wav").exitCode, 0);
                    ASSERT_EQ (render (settings, "auto.wav").exitCode, 0);

                    const auto whole = readAudio (file ("whole.wav"));
                    const auto automatic = readAudio (file ("auto.wav"));
                    // The index must lie past the click itself; otherwise the comparison below
                    // would hold without any echo.
                    ASSERT_GT (lastAbove (whole), click.getNumSamples()) << "no echo at all";
                    // Sample i is in the file only if the file has more than i samples, hence GT
                    // and not GE.
                    EXPECT_GT (automatic.getNumSamples(), lastAbove (whole));

                    // The automatic render may end earlier, so only the stretch that both files
                    // have is compared.
                    const int common = juce::jmin (whole.getNumSamples(), automatic.getNumSamples());
                    for (int ch = 0; ch < 2; ++ch)
                        EXPECT_EQ (std::memcmp (whole.getReadPointer (ch), automatic.getReadPointer (ch), sizeof (float) * (size_t) common), 0);
                }
    }

    // Drives Tail directly at 1000 samples per second, so a block of 1000 lasts one second and the
    // limit of 20 seconds is 20000 samples.
    TEST (RenderTail, stopsAtTheLimitWhenTheOutputNeverFallsQuiet)
    {
        juce::AudioBuffer<float> block (2, 1000);
        block.clear();
        block.setSample (1, 999, 0.01f); // one loud sample per block keeps it from ever being quiet for a second

        auto tail = Tail::untilQuiet (1000.0, 20.0, 0.0);
        juce::int64 kept = 0;

        // The limit is reached after 20 blocks; the bound of 100 turns a tail that never finishes
        // into a failure instead of an endless loop.
        for (int k = 0; k < 100 && ! tail.finished(); ++k)
            kept += tail.keep (block, 0, 1000);

        EXPECT_EQ (kept, 20000);
        EXPECT_EQ (tail.length(), 20000);

        // Removes the loud sample, so the same block now counts as quiet throughout.
        block.clear();
        auto quiet = Tail::untilQuiet (1000.0, 20.0, 0.0);
        // Taken from left to right, samples 300 to 999 give 700 quiet ones and the next block adds
        // only 300 of its 1000. The quiet second thus runs across calls and can end inside a
        // block.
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
        // Shows that the burst at the start came through.
        EXPECT_GT (out.getMagnitude (0, 0, 8000), 0.1f);

        for (int ch = 0; ch < 2; ++ch)
            EXPECT_EQ (0, std::memcmp (out.getReadPointer (ch, 4000), in.getReadPointer (0, 4000), 4000 * sizeof (float)))
                << "channel " << ch << " once bypass has crossfaded";
    }

    // The output is written beside its place and moved there only when complete:
    // while a run works, and after it is interrupted, the earlier file stands.
    TEST_F (RenderOutput, interruptedRunLeavesTheEarlierOutputAndNoTemporaryFile)
    {
        // Thirty seconds of audio keep the renderer busy long enough to be interrupted.
        writeInput (2, 30 * (int) sampleRate);
        // Plain text instead of audio, so any write to the file would be noticed.
        file ("out.wav").replaceWithText ("earlier output");

        // Started as a Child and not through runRenderer(), which returns only when the run has
        // ended.
        Child renderer ({ ZERIZAZU_RENDER, "--quiet", "--tail", "0", file ("in.wav").getFullPathName(), file ("out.wav").getFullPathName() });

        // The temporary file appears before the first block is rendered.
        ASSERT_TRUE (renderer.waitFor ([this] { return fileNames().size() == 3; })) << renderer.finish().output;

        EXPECT_EQ (file ("out.wav").loadFileAsString(), "earlier output");
        renderer.signal (SIGINT);

        const auto interrupted = renderer.finish();
        // 128 + 2, the shell's convention for a program ended by SIGINT.
        EXPECT_EQ (interrupted.exitCode, 130) << interrupted.output;
        // The message appears in spite of --quiet, and nothing else does.
        EXPECT_EQ (interrupted.output, "zerizazu-render: interrupted; the output was not written\n");
        EXPECT_EQ (file ("out.wav").loadFileAsString(), "earlier output");
        EXPECT_EQ (fileNames(), juce::StringArray ({ "in.wav", "out.wav" }));

        // The same output name once more, this time to the end, to show that the interrupted run
        // left nothing in the way.
        ASSERT_EQ (render ({ "--tail", "0" }, "out.wav").exitCode, 0);
        EXPECT_EQ (readAudio (file ("out.wav")).getNumSamples(), 30 * (int) sampleRate) << "a complete run replaces it";
        EXPECT_EQ (fileNames(), juce::StringArray ({ "in.wav", "out.wav" }));
    }

    TEST_F (RenderOutput, progressBarOnATerminalAndSilenceWithQuiet)
    {
        writeInput (2, 20000);
        const auto in = file ("in.wav").getFullPathName(), out = file ("out.wav").getFullPathName();

        EXPECT_EQ (render ({}, "out.wav").output, "") << "--quiet prints nothing";

        // Called without the fixture's render(), which would silence it. Output is captured here,
        // so standard error is not a terminal.
        const auto plain = runRenderer ({ in, out });
        EXPECT_TRUE (plain.output.startsWith ("wrote " + out)) << plain.output;
        EXPECT_TRUE (plain.output.contains ("real time; peak -")) << plain.output;
        EXPECT_TRUE (plain.output.contains (" dBFS, true peak -")) << plain.output;
        EXPECT_TRUE (plain.output.trimEnd().endsWith (" LUFS")) << plain.output;
        // A bar redraws its line with a carriage return, so a single one would give it away.
        EXPECT_FALSE (plain.output.containsChar ('\r')) << "no bar when standard error is not a terminal";

        // script(1) gives the renderer a terminal.
        const auto shown = runChild ({ "script", "-qec", juce::String (ZERIZAZU_RENDER) + " '" + in + "' '" + out + "'", "/dev/null" }).output;
        EXPECT_TRUE (shown.contains ("100% [##############################]")) << shown;
        // Looks only at the text before the summary, because the summary mentions real time as
        // well.
        EXPECT_TRUE (shown.upToFirstOccurrenceOf ("wrote ", false, false).contains (" real time")) << "speed on the bar: " << shown;
        EXPECT_TRUE (shown.contains ("wrote " + out)) << shown;
    }

    // Samples at +-0.9 a quarter of a period apart: a sine at a quarter of the rate
    // whose peaks fall between them, 3 dB above the samples.
    TEST_F (RenderOutput, summaryWarnsWhenTheTruePeakWouldClip)
    {
        juce::AudioBuffer<float> overs (1, 48000);
        // The pattern is +, +, -, - and repeats every 4 samples, which is 12 kHz at this rate.
        for (int i = 0; i < overs.getNumSamples(); ++i)
            overs.setSample (0, i, (i / 2) % 2 == 0 ? 0.9f : -0.9f);

        writeAudio (file ("in.wav"), overs, 32, 48000.0);
        // Bypass lets the pattern through unprocessed, and float output keeps it from being
        // rounded.
        const auto run = runRenderer ({ "--set", "bypass=on", "--bits", "32f", "--tail", "0",
                                        file ("in.wav").getFullPathName(), file ("out.wav").getFullPathName() });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        // 0.9 is -0.9 dBFS, while the sine through these samples peaks at 0.9 times the square
        // root of 2, about 1.27 or +2.1 dBFS. Only the true peak has a plus sign.
        EXPECT_TRUE (run.output.contains ("peak -0.9 dBFS, true peak +")) << run.output;
        EXPECT_TRUE (run.output.contains (" dBFS (would clip on playback), ")) << run.output;
    }

    // Where the system gives no thread (here: every new thread's stack would be larger than
    // the memory), the render's own thread measures the levels, the same ones, and does not
    // wait for a worker that never came. A few buffers' worth, so that each is handed over.
    TEST_F (RenderOutput, levelsAreMeasuredWithoutAWorkerThread)
    {
        if (juce::File ("/proc/sys/vm/overcommit_memory").loadFileAsString().trim() == "1")
            GTEST_SKIP() << "this system grants a stack of any size (vm.overcommit_memory = 1)";

        // 200000 samples at 48 kHz are a little over 4 seconds.
        writeAudio (file ("in.wav"), bursts (2, 200000), 16, 48000.0);
        Child::Setup noThreads;
        // 2 to the power of 40; the LL matters, as a plain int cannot be shifted that far.
        noThreads.stackLimit = 1LL << 40;
        noThreads.deadline = std::chrono::minutes (1);

        // Renders once and returns the end of the summary, after its last semicolon. The part
        // before it holds the speed, which changes from run to run.
        const auto levels = [this] (Child::Setup setup)
        {
            const auto run = runRenderer ({ "--tail", "0", file ("in.wav").getFullPathName(), file ("out.wav").getFullPathName() },
                                          std::move (setup));
            // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
            EXPECT_EQ (run.exitCode, 0) << run.output;
            return run.output.fromLastOccurrenceOf ("; ", false, false);
        };

        const auto measured = levels ({});
        // Checks that the text holds levels at all, since two equal but empty texts would pass the
        // comparison below.
        EXPECT_TRUE (measured.endsWith (" LUFS\n")) << measured;
        EXPECT_EQ (levels (noThreads), measured);
    }

    TEST_F (RenderOutput, listShowsEveryParameterAndPreset)
    {
        const auto run = runRenderer ({ "--list" });
        ASSERT_EQ (run.exitCode, 0);

        // The line break before and the space after make the id a whole first column, so it cannot
        // match inside a longer word.
        for (const auto* id : ids)
            EXPECT_TRUE (run.output.contains (juce::String ("\n") + id + " ")) << id;

        for (const auto& name : presets::names())
            EXPECT_TRUE (run.output.contains (name)) << name;

        // Two complete rows, spaces included, so a change in column widths, number formatting or
        // defaults shows up here.
        EXPECT_TRUE (run.output.contains ("cutoff    FILTER            80 Hz to 18.00 kHz    6.50 kHz   Hz")) << run.output;
        EXPECT_TRUE (run.output.contains ("series    Delays in series  off, on               off        switch")) << run.output;
        EXPECT_EQ (runRenderer ({ "--help" }).exitCode, 0);
        EXPECT_TRUE (runRenderer ({ "--version" }).output.startsWith ("zerizazu-render 0.")) << "--version";
    }
}
