#pragma once

#include <optional>
#include <vector>

#include <sndfile.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include "tools/common/Replacement.h"
#include "tools/render/Loudness.h"
#include "tools/render/OutputFormat.h"
#include "tools/render/Quantiser.h"

/** The rendered stereo file, written by libsndfile into a Replacement and put in place
    only by `commit`, once libsndfile has closed it without an error and it reads back
    with the rate, channels and length written: a run that fails or is interrupted
    leaves an earlier output as it was. Throws a Failure naming the file. */
class OutputFile
{
public:
    /** With `measure`, it keeps the level of what it writes (the true peak adds about
        40 % to the render's processor time, so a run that prints no summary goes without). */
    OutputFile (const juce::File& target, const OutputFormat& format, double sampleRate, Samples samples, bool dither, bool measure);

    void write (const juce::AudioBuffer<float>& block, int numSamples);   // the block's first numSamples
    void commit();
    juce::String levels()           { return level ? level->summary() : juce::String(); }

private:
    void check (sf_count_t done, sf_count_t asked);

    const double sampleRate;
    juce::int64 written = 0;
    Replacement file;
    std::unique_ptr<SNDFILE, int (*) (SNDFILE*)> sound;   // writes into `file`, so it goes before it
    std::optional<Quantiser> quantiser;                   // none: floats go to libsndfile as they are
    std::optional<Loudness> level;
    std::vector<float> interleaved;
    std::vector<int> integers;
};
