#include "tools/render/InputFile.h"

#include <cmath>

#include "engine/Engine.h"
#include "tools/common/Failure.h"
#include "tools/render/CodecCheck.h"

/** The reader's view of the file, which counts the reads that came back short. */
class InputFile::Watch : public juce::InputStream
{
public:
    Watch (juce::FileInputStream& s, int& shortCount) : source (s), shortReads (shortCount) {}

    juce::int64 getTotalLength() override               { return source.getTotalLength(); }
    bool isExhausted() override                         { return source.isExhausted(); }
    juce::int64 getPosition() override                  { return source.getPosition(); }
    bool setPosition (juce::int64 newPosition) override { return source.setPosition (newPosition); }

    int read (void* destination, int numBytes) override
    {
        const int got = source.read (destination, numBytes);
        shortReads += got < numBytes ? 1 : 0;
        return got;
    }

private:
    juce::FileInputStream& source;
    int& shortReads;
};

namespace
{
    /** How each reader's success can be trusted, by the name it gives its format. */
    struct Decoding
    {
        const char* formatName;
        bool readsExactly;                              // asks for just the samples' bytes: a short read is a file that ends early
        juce::String (*wholeFileCheck) (const juce::File&); // for readers that fill damage with silence
    };

    constexpr Decoding decodings[] {
        { "WAV file",        true,  nullptr },
        { "AIFF file",       true,  nullptr },
        { "FLAC file",       false, codecCheck::flac },
        { "Ogg-Vorbis file", false, codecCheck::vorbis },
    };

    juce::String number (double value)
    {
        return value == std::floor (value) ? juce::String ((juce::int64) value) : juce::String (value, 2);
    }
}

InputFile::InputFile (juce::AudioFormatManager& formats, const juce::File& inputFile)
    : file (inputFile), source (inputFile)
{
    if (! file.existsAsFile())
        cannotRead ("no such file");

    if (source.failedToOpen())
        cannotRead (source.getStatus().getErrorMessage());

    reader.reset (formats.createReaderFor (std::make_unique<Watch> (source, shortReads)));

    if (reader == nullptr)
        cannotRead ("not a WAV, AIFF, FLAC or Ogg Vorbis file");

    if (reader->numChannels < 1 || reader->numChannels > 2)
        fail (Failure::fileError, file.getFullPathName() + " has " + juce::String (reader->numChannels)
                                       + " channels; the effect takes mono or stereo files only");

    if (! Engine::supportsSampleRate (reader->sampleRate))
        fail (Failure::fileError, file.getFullPathName() + " is at " + number (reader->sampleRate) + " Hz; the effect runs at "
                                       + number (Engine::minSampleRate) + " to " + number (Engine::maxSampleRate) + " Hz");

    for (const auto& decoding : decodings)
    {
        if (reader->getFormatName() != decoding.formatName)
            continue;

        readsExactly = decoding.readsExactly;

        if (decoding.wholeFileCheck != nullptr)
            if (const auto problem = decoding.wholeFileCheck (file); problem.isNotEmpty())
                cannotRead (problem);
    }
}

InputFile::~InputFile() = default;

void InputFile::read (juce::AudioBuffer<float>& block, int numSamples, juce::int64 position)
{
    const int shortBefore = shortReads;
    const bool ok = reader->read (&block, 0, numSamples, position, true, true);

    if (source.getStatus().failed())
        cannotRead (source.getStatus().getErrorMessage());

    if (! ok)
        cannotRead ("the " + reader->getFormatName() + " reader failed at " + seconds (position));

    if (readsExactly && shortReads != shortBefore)
        cannotRead ("it ends before the " + juce::String (length()) + " samples (" + seconds (length()) + ") its header promises");
}

void InputFile::cannotRead (const juce::String& why) const
{
    fail (Failure::fileError, "cannot read " + file.getFullPathName() + ": " + why);
}

juce::String InputFile::seconds (juce::int64 samples) const
{
    return juce::String ((double) samples / reader->sampleRate, 2) + " s";
}
