/*
 * Writes a stereo render through libsndfile into a temporary file, which commit() closes, reads
 * back and then puts in the target's place. write() interleaves each block, passes it to the level
 * meter if there is one, and sends it on as integers from the quantiser or as the floats
 * themselves. Errors are looked for first in the Replacement, which does the actual file access,
 * and then in libsndfile's own result. After commit() there is no open sound left to write to.
 */
#include "tools/render/OutputFile.h"

namespace
{
    Replacement& fileOf (void* user) { return *static_cast<Replacement*> (user); }

    // libsndfile writes through these into the checked temporary file (in SF_VIRTUAL_IO's
    // order: get_filelen, seek, read, write, tell); it copies them when it opens the file.
    SF_VIRTUAL_IO checkedIo {
        [] (void* user) -> sf_count_t { return fileOf (user).size(); },
        [] (sf_count_t offset, int whence, void* user) -> sf_count_t { return fileOf (user).seek (offset, whence); },
        [] (void* data, sf_count_t count, void* user) -> sf_count_t { return fileOf (user).read (data, count); },
        [] (const void* data, sf_count_t count, void* user) -> sf_count_t { return fileOf (user).write (data, (size_t) count) ? count : 0; },
        [] (void* user) -> sf_count_t { return fileOf (user).seek (0, SEEK_CUR); },
    };
}

OutputFile::OutputFile (const juce::File& target, const OutputFormat& format, double rate, Samples samples, bool dither, bool measure)
    : sampleRate (rate), file (target), sound (nullptr, sf_close)
{
    SF_INFO info { 0, (int) sampleRate, 2, format.code (samples), 0, 0 };
    // libsndfile keeps the address of `file` for its callbacks, so this object must not move while
    // the sound is open.
    sound.reset (sf_open_virtual (&checkedIo, SFM_WRITE, &info, &file));
    file.check();   // the header written so far

    if (sound == nullptr)
        file.fail (juce::String (format.name) + " cannot hold " + juce::String (sampleRate) + " Hz stereo (" + sf_strerror (nullptr) + ")");

    // No PEAK chunk: it holds the time of writing, and the same render should give the same bytes.
    sf_command (sound.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    double compression = format.compression;
    sf_command (sound.get(), SFC_SET_COMPRESSION_LEVEL, &compression, sizeof (compression));

    // Only lossless integer formats are quantised here; lossy encoders and 32-bit float files get
    // the floats unrounded.
    if (! format.lossy && samples != Samples::float32)
        quantiser.emplace (typeOf (samples).bits, dither);

    if (measure)
        level.emplace (sampleRate);
}

void OutputFile::write (const juce::AudioBuffer<float>& block, int numSamples)
{
    using Floats = juce::AudioData::Format<juce::AudioData::Float32, juce::AudioData::NativeEndian>;
    interleaved.resize ((size_t) numSamples * 2);
    juce::AudioData::interleaveSamples (juce::AudioData::NonInterleavedSource<Floats> { block.getArrayOfReadPointers(), 2 },
                                        juce::AudioData::InterleavedDest<Floats> { interleaved.data(), 2 }, numSamples);

    // Measured before quantising, so the level is that of the float signal, without dither or
    // rounding.
    if (level)
        level->add (interleaved.data(), (size_t) numSamples);

    if (quantiser)
    {
        integers.resize (interleaved.size());
        // std::transform takes its function by value; std::ref makes it use the one quantiser, so
        // any state in it carries over from block to block.
        std::transform (interleaved.begin(), interleaved.end(), integers.begin(), std::ref (*quantiser));
        check (sf_writef_int (sound.get(), integers.data(), numSamples), numSamples);
    }
    else
    {
        check (sf_writef_float (sound.get(), interleaved.data(), numSamples), numSamples);
    }

    // Counted only once check() has passed, in frames rather than single values: commit() compares
    // this total with the frames it reads back.
    written += numSamples;
}

void OutputFile::check (sf_count_t done, sf_count_t asked)
{
    file.check();   // a failed write's own cause first

    if (done != asked)
        file.fail (sf_strerror (sound.get()));
}

void OutputFile::commit()
{
    // The last bytes and the final header, which libsndfile writes as it closes the file.
    const int closed = sf_close (sound.release());
    file.check();

    if (closed != 0)
        file.fail (sf_error_number (closed));

    file.commit ([this] (const juce::File& temporary) -> juce::String
    {
        SF_INFO info {};
        std::unique_ptr<SNDFILE, int (*) (SNDFILE*)> back (sf_open (temporary.getFullPathName().toRawUTF8(), SFM_READ, &info), sf_close);

        if (back == nullptr)
            return "it does not read back (" + juce::String (sf_strerror (nullptr)) + ")";

        // The rate is cut to an int just as the constructor did for the header, so that both sides
        // compare alike.
        if (info.samplerate != (int) sampleRate || info.channels != 2 || info.frames != written)
            return "it reads back as " + juce::String (info.channels) + " channels of " + juce::String (info.frames)
                   + " samples at " + juce::String (info.samplerate) + " Hz, not the 2 channels of " + juce::String (written)
                   + " at " + juce::String (sampleRate) + " Hz written";

        return {};
    });
}
