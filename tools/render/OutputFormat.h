#pragma once

#include <juce_core/juce_core.h>

/** What an output's extension makes of it: libsndfile's format, with its sample
    type for each --bits (16, 24, 32 for float; 0 where the format has none), or
    one lossy encoding that keeps no sample width.
*/
struct OutputFormat
{
    const char* extensions;   // each between spaces
    const char* name;
    int major;
    int samples[3];           // for 16, 24 and 32-bit float
    bool lossy;
    bool fourGigabyteLimit;   // the header counts bytes in 32 bits
    double compression;       // libsndfile's level: FLAC's strongest packing, the lossy codecs' best sound

    /** The format for the file's extension, able to hold `bits`; throws a Failure
        (a bad command line) when there is none. */
    static const OutputFormat& forFile (const juce::File& file, int bits);

    /** libsndfile's format code for these bits. */
    int code (int bits) const;

    /** Throws a Failure (a bad command line) when `frames` of stereo would pass
        the format's 4 GB, naming the formats that have no such limit. */
    void checkSize (const juce::File& file, juce::int64 frames, int bits) const;
};
