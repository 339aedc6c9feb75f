// The LV2 through a host from outside JUCE: lv2file renders a file through it.
#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdlib>

#include "plugins/Hosted.h"
#include "processor/Processor.h"

using namespace hosted;

namespace
{
    void writeWav (const juce::File& file, const juce::AudioBuffer<float>& signal, double sampleRate)
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (file), sampleRate, 2, 32, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (signal, 0, signal.getNumSamples());
    }

    juce::AudioBuffer<float> readWav (const juce::File& file)
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (file), true));

        if (reader == nullptr)
            return {};

        juce::AudioBuffer<float> signal ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&signal, 0, signal.getNumSamples(), 0, true, true);
        return signal;
    }

    struct Outcome
    {
        int exitCode;
        juce::String output;
    };

    Outcome run (const juce::StringArray& command)
    {
        juce::ChildProcess process;

        if (! process.start (command))
            return { -1, "could not start " + command[0] };

        auto output = process.readAllProcessOutput();

        // The exit code reads 0 while a child still runs or after a signal killed it.
        if (! process.waitForProcessToFinish (60000))
            return { -1, output + "\n(still running)" };

        return { (int) process.getExitCode(), output };
    }
}

/*  JUCE's LV2 shows its parameters as patch properties, not control ports, so lv2file
    (which sets control ports only) renders at the defaults, bypassed or not through the
    "enabled" port that LV2 designates for bypass.
*/
TEST (OutsideHost, lv2fileRendersWhatTheInProcessProcessorRenders)
{
    // lilv, inside lv2file, finds bundles through LV2_PATH.
    ::setenv ("LV2_PATH", juce::File (ZERIZAZU_LV2_BUNDLE).getParentDirectory().getFullPathName().toRawUTF8(), 1);

    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    const auto input = testSignal ((int) sampleRate);
    juce::TemporaryFile in (".wav");
    writeWav (in.getFile(), input, sampleRate);

    for (const bool bypassed : { false, true })
    {
        SCOPED_TRACE (bypassed ? "bypassed" : "defaults");
        juce::TemporaryFile out (".wav");
        const auto outcome = run ({ "lv2file", "-i", in.getFile().getFullPathName(), "-o", out.getFile().getFullPathName(),
                                    "-b", juce::String (blockSize), "--ignore-clipping",
                                    "-p", bypassed ? "enabled:0" : "enabled:1", ZERIZAZU_LV2_URI });

        // lv2file offers a plug-in no host features at all, and JUCE's LV2 requires three.
        if (outcome.output.contains ("Failed to instantiate"))
            GTEST_SKIP() << "lv2file cannot instantiate JUCE's LV2, which requires urid:map, "
                            "opts:options and bufs:boundedBlockLength: " << outcome.output;

        ASSERT_EQ (outcome.exitCode, 0) << outcome.output;

        Processor inProcess;
        inProcess.getBypassParameter()->setValueNotifyingHost (bypassed ? 1.0f : 0.0f);
        EXPECT_TRUE (identical (readWav (out.getFile()), render (inProcess, input, sampleRate, blockSize)));
    }
}
