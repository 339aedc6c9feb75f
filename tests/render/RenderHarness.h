#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include "processor/Processor.h"
#include "TestLocations.h"
#include "support/Child.h"

namespace juce
{
    // Lists of file names in failure messages.
    inline void PrintTo (const StringArray& names, std::ostream* out) { *out << "{ " << names.joinIntoString (", ") << " }"; }
}

/** What the tests of the command-line tools share: a scratch folder, audio
    fixtures through libsndfile, running the built zerizazu-render as a child process, and the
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

    /** libsndfile's format for a file name's extension, with samples of `bits`
        (32: float) where the format keeps a sample width. */
    inline int formatFor (const juce::File& file, int bits)
    {
        const std::pair<const char*, int> formats[] {
            { ".wav", SF_FORMAT_WAV }, { ".w64", SF_FORMAT_W64 }, { ".rf64", SF_FORMAT_RF64 }, { ".aif", SF_FORMAT_AIFF },
            { ".aiff", SF_FORMAT_AIFF }, { ".caf", SF_FORMAT_CAF }, { ".flac", SF_FORMAT_FLAC },
            { ".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS }, { ".opus", SF_FORMAT_OGG | SF_FORMAT_OPUS },
            { ".mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III },
        };

        for (const auto& [extension, format] : formats)
            if (file.hasFileExtension (extension))
                return (format & SF_FORMAT_SUBMASK) != 0 ? format
                     : format | (bits == 16 ? SF_FORMAT_PCM_16 : bits == 24 || format == SF_FORMAT_FLAC ? SF_FORMAT_PCM_24 : SF_FORMAT_FLOAT);

        return 0;
    }

    using SoundFile = std::unique_ptr<SNDFILE, int (*) (SNDFILE*)>;

    inline SoundFile openSound (const juce::File& file, int mode, SF_INFO& info)
    {
        return SoundFile (sf_open (file.getFullPathName().toRawUTF8(), mode, &info), sf_close);
    }

    /** In libsndfile's format `format` (SF_FORMAT_...). */
    inline void writeSound (const juce::File& file, const juce::AudioBuffer<float>& buffer, int format, double rate = sampleRate)
    {
        SF_INFO info { 0, (int) rate, buffer.getNumChannels(), format, 0, 0 };
        file.deleteFile();
        auto sound = openSound (file, SFM_WRITE, info);
        ASSERT_NE (sound, nullptr) << file.getFileName() << ": " << sf_strerror (nullptr);

        const int channels = buffer.getNumChannels();
        std::vector<float> interleaved ((size_t) (buffer.getNumSamples() * channels));

        for (size_t k = 0; k < interleaved.size(); ++k)
            interleaved[k] = buffer.getSample ((int) k % channels, (int) k / channels);

        ASSERT_EQ (sf_writef_float (sound.get(), interleaved.data(), buffer.getNumSamples()), buffer.getNumSamples());
        ASSERT_EQ (sf_close (sound.release()), 0);
    }

    /** In the format the extension names; 32-bit float reads back bit for bit. */
    inline void writeAudio (const juce::File& file, const juce::AudioBuffer<float>& buffer, int bits = 32, double rate = sampleRate)
    {
        writeSound (file, buffer, formatFor (file, bits), rate);
    }

    /** The file's header as libsndfile reads it; format 0 when it cannot. */
    inline SF_INFO soundInfo (const juce::File& file)
    {
        SF_INFO info {};
        auto sound = openSound (file, SFM_READ, info);
        return sound != nullptr ? info : SF_INFO {};
    }

    inline juce::AudioBuffer<float> readAudio (const juce::File& file)
    {
        SF_INFO info {};
        auto sound = openSound (file, SFM_READ, info);

        if (sound == nullptr)
            return {};

        std::vector<float> interleaved ((size_t) (info.frames * info.channels));
        juce::AudioBuffer<float> buffer (info.channels, (int) sf_readf_float (sound.get(), interleaved.data(), info.frames));

        for (int i = 0; i < buffer.getNumSamples(); ++i)
            for (int ch = 0; ch < info.channels; ++ch)
                buffer.setSample (ch, i, interleaved[(size_t) (i * info.channels + ch)]);

        return buffer;
    }

    /** The app's way: settings first, then prepare, then full blocks; the input
        (a mono one on both channels) followed by silence, `length` samples kept. */
    inline juce::AudioBuffer<float> reference (const juce::AudioBuffer<float>& input, int blockSize, int length,
                                               const std::function<void (Processor&)>& configure, double rate = sampleRate)
    {
        Processor processor;
        configure (processor);
        processor.setPlayConfigDetails (2, 2, rate, blockSize);
        processor.prepareToPlay (rate, blockSize);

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
