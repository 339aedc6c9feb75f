#pragma once

#include <memory>
#include <vector>

#include <sndfile.h>

#include <juce_audio_basics/juce_audio_basics.h>

/** The renderer's input, read through libsndfile: a mono or stereo file in any format
    it reads, at a rate the engine supports, holding every sample its header promises.
    The opening checks and every read throw a Failure with one line naming the file. */
class InputFile
{
public:
    explicit InputFile (const juce::File& file);

    double sampleRate() const       { return info.samplerate; }
    juce::int64 length() const      { return info.frames; }

    /** A line for the user about the file that is no failure, or nothing. */
    const juce::String& note() const    { return remark; }

    /** The next numSamples samples into the block's two channels (a mono file into both). */
    void read (juce::AudioBuffer<float>& block, int numSamples);

private:
    [[noreturn]] void cannotRead (const juce::String& why) const;

    const juce::File file;
    SF_INFO info {};
    std::unique_ptr<SNDFILE, int (*) (SNDFILE*)> sound;
    std::vector<float> interleaved;
    juce::int64 position = 0;
    juce::String remark;
};
