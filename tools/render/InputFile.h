#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** The renderer's input: a mono or stereo file in any format the manager knows,
    at a sample rate the engine supports, that holds every sample its header
    promises. Both the opening checks and every read throw a Failure with one line
    that names the file.
*/
class InputFile
{
public:
    InputFile (juce::AudioFormatManager& formats, const juce::File& file);
    ~InputFile();

    double sampleRate() const       { return reader->sampleRate; }
    juce::int64 length() const      { return reader->lengthInSamples; }

    /** Samples [position, position + numSamples) into both channels of the block
        from its start (a mono file into both). */
    void read (juce::AudioBuffer<float>& block, int numSamples, juce::int64 position);

private:
    class Watch;

    [[noreturn]] void cannotRead (const juce::String& why) const;
    juce::String seconds (juce::int64 samples) const;

    const juce::File file;
    juce::FileInputStream source;
    int shortReads = 0;
    bool readsExactly = false;
    std::unique_ptr<juce::AudioFormatReader> reader;

    JUCE_DECLARE_NON_COPYABLE (InputFile)
};
