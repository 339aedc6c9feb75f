#pragma once

#include <optional>

#include <juce_core/juce_core.h>

/** The output's samples, as --bits chooses them (by `word`): the float render
    rounded to whole numbers of 16 or 24 bits, or its own 32-bit floats. */
enum class Samples { int16, int24, float32 };
struct SampleType { const char* word; const char* description; int bits; };
inline constexpr SampleType sampleTypes[] { { "16", "16-bit", 16 }, { "24", "24-bit", 24 }, { "32f", "32-bit float", 32 } };

inline const SampleType& typeOf (Samples samples)   { return sampleTypes[(int) samples]; }

/** What an output's extension makes of it: libsndfile's format, with its sample type for
    each choice of Samples (0 where it has none), or one lossy encoding that keeps none. */
struct OutputFormat
{
    const char* extensions;   // each between spaces
    const char* name;
    int major;
    int samples[3];           // for each Samples, in its order
    bool lossy;

    /** fourGigabytes: the header counts bytes in 32 bits; wavWithoutLimit: a form of
        WAV that counts them in 64, named in place of a file that would pass 4 GB. */
    enum Size { unlimited, fourGigabytes, wavWithoutLimit } size;
    double compression;       // libsndfile's level: FLAC's strongest packing, the lossy codecs' best sound

    /** The format for the file's extension, able to hold the samples; throws a Failure
        (a bad command line) when there is none. */
    static const OutputFormat& forFile (const juce::File& file, Samples samples);

    int code (Samples samples) const   { return major | this->samples[(int) samples]; }   // libsndfile's

    /** Throws a Failure (a bad command line) when `frames` of stereo would pass
        the format's 4 GB, naming the formats that have no such limit. */
    void checkSize (const juce::File& file, juce::int64 frames, Samples samples) const;

    /** The extensions, with their dots, of every format or of those of one size, as a
        list for people: ".w64 or .rf64", or ".w64 .rf64" with spaces for separators. */
    static juce::String extensionList (const char* separator, const char* last, std::optional<Size> only = {});
};
