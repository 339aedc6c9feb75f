/*
 * Picks an output format by file extension and answers questions about it, all from one constant
 * table. A run calls forFile first, which settles that the format can hold the chosen samples,
 * then checkSize on the result with the largest frame count it may write. Both build their error
 * texts with extensionList, so a new row in the table reaches the messages as well.
 */
#include "tools/render/OutputFormat.h"

#include <sndfile.h>

#include "tools/common/Failure.h"

namespace
{
    constexpr int pcm[3] { SF_FORMAT_PCM_16, SF_FORMAT_PCM_24, SF_FORMAT_FLOAT };
    constexpr auto any = OutputFormat::unlimited, wav = OutputFormat::wavWithoutLimit, limited = OutputFormat::fourGigabytes;

    // The three sample codes in a row follow the order of Samples, whose value is the index.
    // FLAC's 0 makes forFile refuse floats, while the lossy rows repeat one encoding so that no
    // choice of samples is refused.
    constexpr OutputFormat formats[] {
        { " wav ",      "WAV",        SF_FORMAT_WAV,  { pcm[0], pcm[1], pcm[2] },                   false, limited, 0.0 },
        { " w64 ",      "W64",        SF_FORMAT_W64,  { pcm[0], pcm[1], pcm[2] },                   false, wav,     0.0 },
        { " rf64 ",     "RF64",       SF_FORMAT_RF64, { pcm[0], pcm[1], pcm[2] },                   false, wav,     0.0 },
        { " aif aiff ", "AIFF",       SF_FORMAT_AIFF, { pcm[0], pcm[1], pcm[2] },                   false, limited, 0.0 },
        { " caf ",      "CAF",        SF_FORMAT_CAF,  { pcm[0], pcm[1], pcm[2] },                   false, any,     0.0 },
        { " flac ",     "FLAC",       SF_FORMAT_FLAC, { pcm[0], pcm[1], 0 },                        false, any,     1.0 },
        { " ogg ",      "Ogg Vorbis", SF_FORMAT_OGG,  { SF_FORMAT_VORBIS, SF_FORMAT_VORBIS, SF_FORMAT_VORBIS }, true, any, 0.0 },
        { " opus ",     "Opus",       SF_FORMAT_OGG,  { SF_FORMAT_OPUS, SF_FORMAT_OPUS, SF_FORMAT_OPUS },       true, any, 0.0 },
        { " mp3 ",      "MP3",        SF_FORMAT_MPEG, { SF_FORMAT_MPEG_LAYER_III, SF_FORMAT_MPEG_LAYER_III, SF_FORMAT_MPEG_LAYER_III }, true, any, 0.0 },
    };
}

const OutputFormat& OutputFormat::forFile (const juce::File& file, Samples samples)
{
    // The spaces on both sides make only whole words match: " aif " is found in " aif aiff ", but
    // " ai " is not.
    const auto extension = " " + file.getFileExtension().substring (1).toLowerCase() + " ";

    for (const auto& format : formats)
    {
        if (! juce::String (format.extensions).contains (extension) || extension == "  ")
            continue;

        if (format.samples[(int) samples] == 0)
            fail (Failure::badCommandLine, juce::String (format.name) + " cannot hold " + typeOf (samples).description + " samples; choose other --bits");

        return format;
    }

    fail (Failure::badCommandLine, "cannot tell a format from the name " + file.getFileName()
                                       + "; end it in " + extensionList (", ", " or "));
}

void OutputFormat::checkSize (const juce::File& file, juce::int64 frames, Samples samples) const
{
    // At 24 bits a stereo frame takes 6 bytes, so this limit of 4294963199 bytes admits 715827199
    // frames, a little over four hours at 48 kHz.
    constexpr juce::int64 limit = 0xffffffffLL - 4096;   // what the header can count, less room for the header
    const auto bytes = frames * 2 * (typeOf (samples).bits / 8);

    if (size == fourGigabytes && bytes > limit)
        fail (Failure::badCommandLine, "the output " + file.getFileName() + " could reach " + juce::File::descriptionOfSizeInBytes (bytes)
                                           + ", past the 4 GB that a " + name + " file holds; name it "
                                           + extensionList (", ", " or ", wavWithoutLimit));
}

juce::String OutputFormat::extensionList (const char* separator, const char* last, std::optional<Size> only)
{
    juce::StringArray names;

    for (const auto& format : formats)
        if (! only || format.size == *only)
            for (const auto& extension : juce::StringArray::fromTokens (juce::String (format.extensions).trim(), false))
                names.add ("." + extension);

    // The last name is joined on its own to get its own separator; a single name comes out with
    // neither separator.
    return names.joinIntoString (separator, 0, names.size() - 1) + (names.size() > 1 ? last : "") + names[names.size() - 1];
}
