// The rendered file holds, sample for sample, what an in-process Processor
// gives for the same input, settings and block size.
#include "RenderHarness.h"

#include "processor/Presets.h"

namespace
{
    using namespace render;

    // One comparison, with its settings written twice: as arguments for the child process and as
    // calls on a Processor inside the test. Both get the same noise, so a case passes only when
    // the two forms lead to the same samples.
    struct MatchCase
    {
        const char* name;
        int inputChannels;
        int blockSize;
        juce::StringArray settings;                   // renderer arguments
        // reference() calls this before prepareToPlay, so the processor is prepared with the
        // settings already in place.
        std::function<void (Processor&)> configure;   // the same settings, set directly

        // Test names in CTest show the case's name rather than its bytes.
        friend void PrintTo (const MatchCase& c, std::ostream* out) { *out << c.name; }
    };

    // The two forms use different units: mix=80 is 0.8 for setValue, cutoff=2.5k is 2500 and
    // series=on is 1. Options count in the order given, so the lambda of the later preset leaves
    // out mix and fold: preset 3 has to replace both.
    const MatchCase matchCases[] {
        { "defaults", 2, 512, {}, [] (Processor&) {} },
        { "odd block and value texts", 2, 100,
          { "--set", "cutoff=2.5k", "--set", "mix=80", "--set", "series=on", "--set", "timeA=90 ms" },
          [] (Processor& p) { setValue (p, "cutoff", 2500.0f); setValue (p, "mix", 0.8f); setValue (p, "series", 1.0f); setValue (p, "timeA", 90.0f); } },
        { "preset by name, then a value", 2, 256, { "--preset", "neon dust", "--set", "output=-6 dB" },
          [] (Processor& p) { presets::apply (p.tree(), 5); setValue (p, "output", -6.0f); } },
        { "a later preset overrides earlier values", 2, 512, { "--set", "mix=10", "--set", "fold=90", "--preset", "3" },
          [] (Processor& p) { presets::apply (p.tree(), 3); } },
        { "mono input on both channels", 1, 512, { "--preset", "02" },
          [] (Processor& p) { presets::apply (p.tree(), 2); } },
        { "large block", 2, 4096, { "--set", "feedback=85", "--set", "space=100" },
          [] (Processor& p) { setValue (p, "feedback", 0.85f); setValue (p, "space", 1.0f); } },
    };

    class RenderMatch : public Scratch, public ::testing::WithParamInterface<MatchCase> {};

    TEST_P (RenderMatch, equalsTheProcessorInProcess)
    {
        const auto& c = GetParam();
        const auto input = bursts (c.inputChannels, 20000);
        // 44100 / 4 = 11025 samples, the same quarter second as --tail 0.25 below; change them
        // together.
        const int tail = (int) sampleRate / 4;
        // Written as 32-bit float, so the renderer starts from exactly the samples that
        // reference() gets.
        writeAudio (file ("in.wav"), input);

        auto args = c.settings;
        // The block size has to be the one given to reference(). The 31025 samples never divide
        // evenly by it: at 100, the last of 311 blocks gives only 25.
        args.addArray ({ "--bits", "32f", "--tail", "0.25", "--block", juce::String (c.blockSize), "--quiet",
                         file ("in.wav").getFullPathName(), file ("out.wav").getFullPathName() });
        const auto run = runRenderer (args);
        ASSERT_EQ (run.exitCode, 0) << run.output;

        const auto rendered = readAudio (file ("out.wav"));
        const auto expected = reference (input, c.blockSize, input.getNumSamples() + tail, c.configure);
        ASSERT_EQ (rendered.getNumChannels(), 2);
        ASSERT_EQ (rendered.getNumSamples(), expected.getNumSamples());

        // Equality without a tolerance; ASSERT stops at the first sample that differs instead of
        // reporting thousands.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < expected.getNumSamples(); ++i)
                ASSERT_EQ (rendered.getSample (ch, i), expected.getSample (ch, i)) << "channel " << ch << ", sample " << i;

        // Two silent tails would also be equal, so the loop above proves nothing about echoes
        // without this.
        EXPECT_GT (expected.getMagnitude (input.getNumSamples(), tail), 0.0f) << "the tail should hold echoes";
    }

    // GoogleTest takes only letters, digits and underscores here, so spaces and commas are
    // dropped; what remains must still differ from case to case.
    INSTANTIATE_TEST_SUITE_P (Settings, RenderMatch, ::testing::ValuesIn (matchCases),
                              [] (const auto& info) { return juce::String (info.param.name).retainCharacters ("abcdefghijklmnopqrstuvwxyz").toStdString(); });

    /** An input format, and the sample width its fixture is written with (32: float). */
    struct InputFormat
    {
        // A whole file name: its extension picks the container in formatFor() and becomes the
        // test's name.
        const char* name;
        int bits;
    };

    // For Ogg, Opus and MP3 formatFor() returns a fixed codec, so their 32 has no effect.
    const InputFormat inputFormats[] {
        { "in.wav", 16 }, { "in.w64", 24 }, { "in.rf64", 32 }, { "in.aiff", 16 }, { "in.caf", 24 },
        { "in.flac", 16 }, { "in.ogg", 32 }, { "in.opus", 32 }, { "in.mp3", 32 },
    };

    // GoogleTest finds this through the argument's namespace, so it must stay in the same one as
    // InputFormat.
    void PrintTo (const InputFormat& f, std::ostream* out) { *out << f.name; }

    class RenderInput : public Scratch, public ::testing::WithParamInterface<InputFormat> {};

    // What the renderer hears of a file is what libsndfile decodes from it, lossy
    // codecs included; 48 kHz, which Opus needs.
    TEST_P (RenderInput, everyFormatRendersAsTheProcessorInProcess)
    {
        const auto in = file (GetParam().name);
        writeAudio (in, bursts (2, 12000), GetParam().bits, 48000.0);
        // The reference starts from the decoded file, not from the generated noise, because lossy
        // codecs and 16-bit rounding have changed the samples.
        const auto decoded = readAudio (in);
        ASSERT_EQ (decoded.getNumSamples(), 12000);

        // Without --block, the renderer's own block size is what gets compared with the 512 given
        // to reference().
        const auto run = runRenderer ({ "--preset", "4", "--bits", "32f", "--tail", "0.1", "--quiet",
                                        in.getFullPathName(), file ("out.wav").getFullPathName() });
        ASSERT_EQ (run.exitCode, 0) << run.output;

        const auto rendered = readAudio (file ("out.wav"));
        // The 4800 samples are --tail 0.1 at 48 kHz.
        const auto expected = reference (decoded, 512, 12000 + 4800, [] (Processor& p) { presets::apply (p.tree(), 4); }, 48000.0);
        ASSERT_EQ (rendered.getNumSamples(), expected.getNumSamples());

        // Compares bytes, which is stricter than ==: even 0.0 and -0.0 would differ.
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_EQ (0, std::memcmp (rendered.getReadPointer (ch), expected.getReadPointer (ch),
                                       sizeof (float) * (size_t) expected.getNumSamples())) << "channel " << ch;
    }

    INSTANTIATE_TEST_SUITE_P (Formats, RenderInput, ::testing::ValuesIn (inputFormats),
                              [] (const auto& info) { return juce::String (info.param.name).fromFirstOccurrenceOf (".", false, false).toStdString(); });

    class RenderState : public Scratch {};

    // A state file saved by the app holds exactly getStateInformation's bytes.
    TEST_F (RenderState, stateFileGivesTheSavedSettingsAndLaterOptionsOverrideIt)
    {
        // Only its parameters matter here; it is never prepared and plays nothing.
        Processor saved;
        setValue (saved, "timeB", 1300.0f);
        setValue (saved, "feedback", 0.8f);
        setValue (saved, "series", 1.0f);
        juce::MemoryBlock bytes;
        saved.getStateInformation (bytes);
        ASSERT_TRUE (file ("saved.state").replaceWithData (bytes.getData(), bytes.getSize()));

        const auto input = bursts (2, 10000);
        writeAudio (file ("in.wav"), input);
        // The order is the test: the state's 1300 ms must replace the timeB=50 before it, and
        // mix=100 must replace the state's mix after it.
        const auto run = runRenderer ({ "--set", "timeB=50", "--state", file ("saved.state").getFullPathName(), "--set", "mix=100",
                                        "--bits", "32f", "--tail", "1", "--quiet",
                                        file ("in.wav").getFullPathName(), file ("out.wav").getFullPathName() });
        ASSERT_EQ (run.exitCode, 0) << run.output;

        // Follows the same order in process. The early timeB=50 is left out, since the state
        // overrides it.
        const auto expected = reference (input, 512, 10000 + (int) sampleRate, [&] (Processor& p)
        {
            p.setStateInformation (bytes.getData(), (int) bytes.getSize());
            setValue (p, "mix", 1.0f);
        });
        const auto rendered = readAudio (file ("out.wav"));
        ASSERT_EQ (rendered.getNumSamples(), expected.getNumSamples());

        for (int ch = 0; ch < 2; ++ch)
            EXPECT_EQ (0, std::memcmp (rendered.getReadPointer (ch), expected.getReadPointer (ch),
                                       sizeof (float) * (size_t) expected.getNumSamples()));
    }
}
