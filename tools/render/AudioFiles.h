#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** The renderer's two audio files. Both throw a Failure with a one-line reason. */
namespace audioFiles
{
    /** A reader for a mono or stereo file in any format the manager knows. */
    std::unique_ptr<juce::AudioFormatReader> openInput (juce::AudioFormatManager& formats, const juce::File& file);

    /** The format that the file's extension names, able to hold `bits` (16, 24, or 32 for float). */
    juce::AudioFormat& outputFormat (juce::AudioFormatManager& formats, const juce::File& file, int bits);
}

/** The output, written into a temporary file beside it and renamed over it only
    by `commit`: a run that fails or is interrupted leaves the output as it was,
    and its temporary file is deleted with this object.
*/
class OutputFile
{
public:
    OutputFile (const juce::File& target, juce::AudioFormat& format, double sampleRate, int bits);

    juce::AudioFormatWriter& writer() { return *audio; }

    /** Completes the file and puts it in the output's place. */
    void commit();

private:
    juce::File target;
    juce::TemporaryFile temporary;
    std::unique_ptr<juce::AudioFormatWriter> audio;
};
