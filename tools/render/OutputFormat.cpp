#include "tools/render/OutputFormat.h"

#include <iterator>

#include <sndfile.h>

#include "tools/common/Failure.h"

namespace
{
    constexpr int pcm[3] { SF_FORMAT_PCM_16, SF_FORMAT_PCM_24, SF_FORMAT_FLOAT };

    constexpr OutputFormat formats[] {
        { " wav ",      "WAV",        SF_FORMAT_WAV,  { pcm[0], pcm[1], pcm[2] },                   false, true,  0.0 },
        { " w64 ",      "W64",        SF_FORMAT_W64,  { pcm[0], pcm[1], pcm[2] },                   false, false, 0.0 },
        { " rf64 ",     "RF64",       SF_FORMAT_RF64, { pcm[0], pcm[1], pcm[2] },                   false, false, 0.0 },
        { " aif aiff ", "AIFF",       SF_FORMAT_AIFF, { pcm[0], pcm[1], pcm[2] },                   false, true,  0.0 },
        { " caf ",      "CAF",        SF_FORMAT_CAF,  { pcm[0], pcm[1], pcm[2] },                   false, false, 0.0 },
        { " flac ",     "FLAC",       SF_FORMAT_FLAC, { pcm[0], pcm[1], 0 },                        false, false, 1.0 },
        { " ogg ",      "Ogg Vorbis", SF_FORMAT_OGG,  { SF_FORMAT_VORBIS, SF_FORMAT_VORBIS, SF_FORMAT_VORBIS }, true, false, 0.0 },
        { " opus ",     "Opus",       SF_FORMAT_OGG,  { SF_FORMAT_OPUS, SF_FORMAT_OPUS, SF_FORMAT_OPUS },       true, false, 0.0 },
        { " mp3 ",      "MP3",        SF_FORMAT_MPEG, { SF_FORMAT_MPEG_LAYER_III, SF_FORMAT_MPEG_LAYER_III, SF_FORMAT_MPEG_LAYER_III }, true, false, 0.0 },
    };

    int index (int bits)
    {
        return bits == 16 ? 0 : bits == 24 ? 1 : 2;
    }

    juce::String bitsText (int bits)
    {
        return bits == 32 ? "32-bit float" : juce::String (bits) + "-bit";
    }
}

const OutputFormat& OutputFormat::forFile (const juce::File& file, int bits)
{
    const auto extension = " " + file.getFileExtension().substring (1).toLowerCase() + " ";

    for (const auto& format : formats)
    {
        if (! juce::String (format.extensions).contains (extension) || extension == "  ")
            continue;

        if (format.samples[index (bits)] == 0)
            fail (Failure::badCommandLine, juce::String (format.name) + " cannot hold " + bitsText (bits) + " samples; choose other --bits");

        return format;
    }

    fail (Failure::badCommandLine, "cannot tell a format from the name " + file.getFileName()
                                       + "; end it in .wav, .w64, .rf64, .aif, .aiff, .caf, .flac, .ogg, .opus or .mp3");
}

int OutputFormat::code (int bits) const
{
    return major | samples[index (bits)];
}

void OutputFormat::checkSize (const juce::File& file, juce::int64 frames, int bits) const
{
    constexpr juce::int64 limit = 0xffffffffLL - 4096;   // what the header can count, less room for the header
    const auto bytes = frames * 2 * (bits / 8);

    if (fourGigabyteLimit && bytes > limit)
        fail (Failure::badCommandLine, "the output " + file.getFileName() + " could reach " + juce::File::descriptionOfSizeInBytes (bytes)
                                           + ", past the 4 GB that a " + name + " file holds; name it .w64 or .rf64");
}
