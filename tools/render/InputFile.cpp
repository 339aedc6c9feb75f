#include "tools/render/InputFile.h"

#include <map>

#include <ogg/ogg.h>

#include "engine/Engine.h"
#include "tools/common/Failure.h"
#include "tools/render/DeclaredLength.h"
#include "tools/render/Texts.h"

namespace
{
    // Bytes per sample of the fixed-width encodings, whose sound data's length gives the number of samples.
    const std::map<int, int> sampleBytes { { SF_FORMAT_PCM_S8, 1 }, { SF_FORMAT_PCM_U8, 1 }, { SF_FORMAT_PCM_16, 2 },
                                           { SF_FORMAT_PCM_24, 3 }, { SF_FORMAT_PCM_32, 4 }, { SF_FORMAT_FLOAT, 4 },
                                           { SF_FORMAT_DOUBLE, 8 }, { SF_FORMAT_ULAW, 1 }, { SF_FORMAT_ALAW, 1 } };

    /** Whether a WAV's data size is the "unknown length" that a program streaming to a pipe
        leaves, as it cannot go back to fill it in: all ones, or sox's, the most whole frames
        in 0x7ffff000 bytes. libsndfile then reads the samples up to the end of the file. */
    bool lengthUnknown (int format, juce::int64 dataBytes, int frameBytes)
    {
        const auto container = format & SF_FORMAT_TYPEMASK;
        return (container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX)
            && (dataBytes == 0xffffffff || dataBytes == 0x7ffff000 / frameBytes * frameBytes);
    }

    bool isOgg (const juce::File& file)
    {
        juce::FileInputStream in (file);
        char capture[4] {};
        return in.read (capture, 4) == 4 && juce::String (capture, 4) == "OggS";
    }

    /** What is wrong with an Ogg file (Vorbis or Opus inside), or nothing: walking its
        pages' checksums, numbers and end-of-stream flags finds damaged, missing and
        cut-off data without decoding. */
    juce::String oggCheck (const juce::File& file)
    {
        juce::FileInputStream in (file);
        ogg_sync_state sync;
        ogg_sync_init (&sync);
        std::map<int, long> nextPage;   // for each stream not yet ended, the number its next page must have
        juce::String problem = in.getStatus().getErrorMessage();

        while (problem.isEmpty())
        {
            ogg_page page;
            const long found = ogg_sync_pageseek (&sync, &page);

            if (found > 0)
            {
                if (ogg_page_bos (&page))
                    nextPage[ogg_page_serialno (&page)] = ogg_page_pageno (&page);

                const auto stream = nextPage.find (ogg_page_serialno (&page));

                if (stream == nextPage.end() || ogg_page_pageno (&page) != stream->second)
                    problem = "damaged Ogg data (pages missing)";
                else if (ogg_page_eos (&page))
                    nextPage.erase (stream);
                else
                    ++stream->second;
            }
            else if (found < 0)
                problem = "damaged Ogg data (a page that fails its checksum)";
            else if (const int got = in.read (ogg_sync_buffer (&sync, 65536), 65536); in.getStatus().failed())
                problem = in.getStatus().getErrorMessage();
            else if (got <= 0 && (! nextPage.empty() || sync.fill > sync.returned))
                problem = "it ends before its last page";
            else if (got <= 0)
                break;
            else
                ogg_sync_wrote (&sync, got);
        }

        ogg_sync_clear (&sync);
        return problem;
    }
}

InputFile::InputFile (const juce::File& inputFile) : file (inputFile), sound (nullptr, sf_close)
{
    if (! file.existsAsFile())
        cannotRead ("no such file");

    // libsndfile reads past damaged or missing Ogg pages without a word, and when it
    // cannot read an Ogg Vorbis file's headers, it fails without freeing what it had read.
    if (isOgg (file))
        if (const auto problem = oggCheck (file); problem.isNotEmpty())
            cannotRead (problem);

    // A header cut off or damaged is malformed rather than unknown.
    if (sound.reset (sf_open (file.getFullPathName().toRawUTF8(), SFM_READ, &info)); sound == nullptr)
        cannotRead (sf_error (nullptr) == SF_ERR_UNRECOGNISED_FORMAT
                        ? "not a WAV, AIFF, FLAC or Ogg Vorbis file, nor another format libsndfile reads (W64, RF64, CAF, Opus, MP3, ...)"
                        : sf_error (nullptr) == SF_ERR_MALFORMED_FILE ? "its header is damaged or cut short" : sf_strerror (nullptr));

    if (info.channels < 1 || info.channels > 2)
        fail (Failure::fileError, file.getFullPathName() + " has " + juce::String (info.channels)
                                       + " channels; the effect takes mono or stereo files only");

    if (! Engine::supportsSampleRate (info.samplerate))
        fail (Failure::fileError, file.getFullPathName() + " is at " + texts::number (info.samplerate) + " Hz; the effect runs at "
                                       + texts::number (Engine::minSampleRate) + " to " + texts::number (Engine::maxSampleRate) + " Hz");

    // An uncompressed file cut short opens as a shorter file: its header still counts
    // every byte of samples it should hold.
    const auto width = sampleBytes.find (info.format & SF_FORMAT_SUBMASK);
    const auto declared = declaredSoundBytes (sound.get(), info.format, file);

    if (width != sampleBytes.end() && declared)
    {
        const int frameBytes = width->second * info.channels;
        const auto promised = *declared / frameBytes;

        if (lengthUnknown (info.format, *declared, frameBytes))
            remark = file.getFullPathName() + " has no length in its header (as a program streaming to a pipe leaves it); it holds "
                 + juce::String (length()) + " samples (" + texts::seconds (length(), sampleRate()) + "), all rendered";
        else if (promised > info.frames)
            cannotRead ("it ends before the " + juce::String (promised) + " samples (" + texts::seconds (promised, sampleRate())
                        + ") its header promises");
    }
}

void InputFile::read (juce::AudioBuffer<float>& block, int numSamples)
{
    if (numSamples <= 0)
        return;

    interleaved.resize ((size_t) (numSamples * info.channels));
    const auto got = sf_readf_float (sound.get(), interleaved.data(), numSamples);
    const auto promised = " of the " + juce::String (length()) + " samples its header promises";
    const juce::String error = sf_strerror (sound.get());   // for FLAC: "Error : flac decoder lost sync."

    if (sf_error (sound.get()) != SF_ERR_NO_ERROR)
        cannotRead ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC
                        ? "damaged FLAC data (" + error.fromFirstOccurrenceOf ("decoder ", false, true).upToLastOccurrenceOf (".", false, false)
                              + "): only " + juce::String (position + got) + promised + " decode"
                        : error + " at " + texts::seconds (position + got, sampleRate()));

    // An MP3 file without a length in its first frame has an estimated one: the rest stays silent.
    if (got < numSamples && (info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_MPEG)
        cannotRead ("it ends after " + juce::String (position + got) + promised);

    using Floats = juce::AudioData::Format<juce::AudioData::Float32, juce::AudioData::NativeEndian>;
    juce::AudioData::deinterleaveSamples (juce::AudioData::InterleavedSource<Floats> { interleaved.data(), info.channels },
                                          juce::AudioData::NonInterleavedDest<Floats> { block.getArrayOfWritePointers(), info.channels },
                                          (int) got);

    if (info.channels == 1)
        block.copyFrom (1, 0, block, 0, 0, (int) got);

    position += got;
}

void InputFile::cannotRead (const juce::String& why) const
{
    fail (Failure::fileError, "cannot read " + file.getFullPathName() + ": " + why);
}
