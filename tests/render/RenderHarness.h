#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include "processor/Processor.h"
#include "TestLocations.h"
#include "support/Child.h"

namespace juce
{
    // Lists of file names in failure messages.
    inline void PrintTo (const StringArray& names, std::ostream* out) { *out << "{ " << names.joinIntoString (", ") << " }"; }
}

/** What the tests of the command-line tools share: a scratch folder, audio
    fixtures, running the built zerizazu-render as a child process, and the
    in-process reference that drives a Processor the way an audio device does.
*/
namespace render
{
    inline constexpr double sampleRate = 44100.0;

    using Result = Child::Outcome;

    /** Runs the built renderer with these arguments to its end. */
    inline Result runRenderer (const juce::StringArray& args, Child::Setup setup = {})
    {
        juce::StringArray command { ZERIZAZU_RENDER };
        command.addArray (args);
        return runChild (command, std::move (setup));
    }

    /** Deterministic noise bursts with silence between, so echoes and the tail show. */
    inline juce::AudioBuffer<float> bursts (int numChannels, int numSamples, juce::int64 seed = 7)
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);
        juce::Random random (seed);

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (ch, i, (i % 8000) < 2000 ? 0.5f * (random.nextFloat() * 2.0f - 1.0f) : 0.0f);

        return buffer;
    }

    /** In the format the extension names; 32-bit float WAV reads back bit for bit. */
    inline void writeAudio (const juce::File& file, const juce::AudioBuffer<float>& buffer, int bits = 32, double rate = sampleRate)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        auto* format = formats.findFormatForFileExtension (file.getFileExtension());
        ASSERT_NE (format, nullptr) << file.getFileName();

        file.deleteFile();
        auto stream = file.createOutputStream();
        ASSERT_NE (stream, nullptr);
        std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (
            stream.get(), rate, (unsigned int) buffer.getNumChannels(), bits, {}, 0));
        ASSERT_NE (writer, nullptr) << file.getFileName();
        stream.release();
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()));
    }

    inline std::unique_ptr<juce::AudioFormatReader> openReader (const juce::File& file)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        return std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (file));
    }

    inline juce::AudioBuffer<float> readAudio (const juce::File& file)
    {
        const auto reader = openReader (file);

        if (reader == nullptr)
            return {};

        juce::AudioBuffer<float> buffer ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
        return buffer;
    }

    /** The app's way: settings first, then prepare, then full blocks; the input
        (a mono one on both channels) followed by silence, `length` samples kept. */
    inline juce::AudioBuffer<float> reference (const juce::AudioBuffer<float>& input, int blockSize, int length,
                                               const std::function<void (Processor&)>& configure)
    {
        Processor processor;
        configure (processor);
        processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> result (2, length), block (2, blockSize);
        juce::MidiBuffer midi;

        for (int start = 0; start < length; start += blockSize)
        {
            block.clear();

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize && start + i < input.getNumSamples(); ++i)
                    block.setSample (ch, i, input.getSample (juce::jmin (ch, input.getNumChannels() - 1), start + i));

            processor.processBlock (block, midi);

            for (int ch = 0; ch < 2; ++ch)
                result.copyFrom (ch, start, block, ch, 0, juce::jmin (blockSize, length - start));
        }

        return result;
    }

    inline void setValue (Processor& processor, const char* id, float value)
    {
        auto* parameter = processor.tree().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    /** A fresh folder per test, removed afterwards. */
    class Scratch : public ::testing::Test
    {
    protected:
        juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

        /** Every file in the folder, hidden ones included. */
        juce::StringArray fileNames() const
        {
            juce::StringArray names;

            for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
                names.add (entry.getFile().getFileName());

            names.sort (false);
            return names;
        }

        const juce::File folder { juce::File::createTempFile ("zerizazu-render-test") };

        void SetUp() override    { ASSERT_TRUE (folder.createDirectory()); }
        void TearDown() override { folder.deleteRecursively(); }
    };
}
