#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include "tools/common/Replacement.h"

/** The format that the output's extension names, able to hold `bits` (16, 24, or
    32 for float); throws a Failure (a bad command line) when there is none. */
juce::AudioFormat& outputFormat (juce::AudioFormatManager& formats, const juce::File& file, int bits);

/** The rendered stereo file. Written beside its place and put there only by
    `commit`, once the writer has finished, every byte is on the disk and the file
    reads back with the rate, channels and length written: a run that fails or is
    interrupted leaves an earlier output as it was. Throws a Failure naming the file.
*/
class OutputFile
{
public:
    OutputFile (const juce::File& target, juce::AudioFormat& format, double sampleRate, int bits);

    /** The block's first numSamples samples. */
    void write (const juce::AudioBuffer<float>& block, int numSamples);

    void commit();

private:
    juce::String readBack (const juce::File& written) const;

    juce::AudioFormat& format;
    const double sampleRate;
    juce::int64 written = 0;
    Replacement file;
    std::unique_ptr<juce::AudioFormatWriter> audio;   // writes into `file`, so it is deleted before it
};
