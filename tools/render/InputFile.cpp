#include "tools/render/InputFile.h"

#include <cstring>
#include <map>

#include <ogg/ogg.h>

#include "engine/Engine.h"
#include "tools/common/Failure.h"
#include "tools/render/Texts.h"

namespace
{
    using texts::number;

    /** Bytes per sample of the fixed-width encodings a WAV or AIFF sound chunk holds; 0 for others. */
    int sampleBytes (int encoding)
    {
        constexpr std::pair<int, int> widths[] { { SF_FORMAT_PCM_S8, 1 }, { SF_FORMAT_PCM_U8, 1 }, { SF_FORMAT_PCM_16, 2 },
                                                 { SF_FORMAT_PCM_24, 3 }, { SF_FORMAT_PCM_32, 4 }, { SF_FORMAT_FLOAT, 4 },
                                                 { SF_FORMAT_DOUBLE, 8 }, { SF_FORMAT_ULAW, 1 }, { SF_FORMAT_ALAW, 1 } };

        for (const auto& [type, bytes] : widths)
            if (type == encoding)
                return bytes;

        return 0;
    }

    /** "lost sync" from libsndfile's "Error : flac decoder lost sync." */
    juce::String flacCause (const char* error)
    {
        return juce::String (error).fromFirstOccurrenceOf ("decoder ", false, true).upToLastOccurrenceOf (".", false, false);
    }

    /** What is wrong with an Ogg file (Vorbis or Opus inside), or nothing. The pages
        carry checksums, numbers in sequence and an end-of-stream flag: walking them
        finds damaged, missing and cut-off data without decoding. */
    juce::String oggCheck (const juce::File& file)
    {
        juce::FileInputStream in (file);

        if (in.failedToOpen())
            return in.getStatus().getErrorMessage();

        ogg_sync_state sync;
        ogg_sync_init (&sync);
        std::map<int, long> nextPage;   // for each stream not yet ended, the number its next page must have
        juce::String problem;

        while (problem.isEmpty())
        {
            ogg_page page;
            const long found = ogg_sync_pageseek (&sync, &page);

            if (found < 0)
            {
                problem = "damaged Ogg data (a page that fails its checksum)";
            }
            else if (found > 0)
            {
                const int serial = ogg_page_serialno (&page);

                if (ogg_page_bos (&page))
                    nextPage[serial] = ogg_page_pageno (&page);

                const auto stream = nextPage.find (serial);

                if (stream == nextPage.end() || ogg_page_pageno (&page) != stream->second)
                    problem = "damaged Ogg data (pages missing)";
                else if (ogg_page_eos (&page))
                    nextPage.erase (stream);
                else
                    ++stream->second;
            }
            else
            {
                constexpr int chunk = 65536;
                const int got = in.read (ogg_sync_buffer (&sync, chunk), chunk);

                if (in.getStatus().failed())
                    problem = in.getStatus().getErrorMessage();
                else if (got <= 0 && (! nextPage.empty() || sync.fill > sync.returned))
                    problem = "it ends before its last page";
                else if (got <= 0)
                    break;
                else
                    ogg_sync_wrote (&sync, got);
            }
        }

        ogg_sync_clear (&sync);
        return problem;
    }
}

InputFile::InputFile (const juce::File& inputFile)
    : file (inputFile), sound (nullptr, sf_close)
{
    if (! file.existsAsFile())
        cannotRead ("no such file");

    sound.reset (sf_open (file.getFullPathName().toRawUTF8(), SFM_READ, &info));

    if (sound == nullptr && sf_error (nullptr) == SF_ERR_SYSTEM)
        cannotRead (sf_strerror (nullptr));

    if (sound == nullptr)
        cannotRead ("not a WAV, AIFF, FLAC or Ogg Vorbis file, nor another format libsndfile reads (W64, RF64, CAF, Opus, MP3, ...)");

    if (info.channels < 1 || info.channels > 2)
        fail (Failure::fileError, file.getFullPathName() + " has " + juce::String (info.channels)
                                       + " channels; the effect takes mono or stereo files only");

    if (! Engine::supportsSampleRate (info.samplerate))
        fail (Failure::fileError, file.getFullPathName() + " is at " + number (info.samplerate) + " Hz; the effect runs at "
                                       + number (Engine::minSampleRate) + " to " + number (Engine::maxSampleRate) + " Hz");

    checkHeader();
}

void InputFile::checkHeader() const
{
    // A WAV or AIFF file cut short opens as a shorter file. Its sound chunk's header, which
    // libsndfile's chunk interface gives, still counts every byte it should hold (AIFF's
    // counts two words before the samples too).
    const auto frameBytes = (juce::int64) sampleBytes (info.format & SF_FORMAT_SUBMASK) * info.channels;
    constexpr std::tuple<int, const char*, juce::int64> soundChunks[] { { SF_FORMAT_WAV, "data", 0 }, { SF_FORMAT_AIFF, "SSND", 8 } };

    for (const auto& [format, id, before] : soundChunks)
    {
        SF_CHUNK_INFO chunk {};
        std::strcpy (chunk.id, id);
        chunk.id_size = 4;
        auto* found = (info.format & SF_FORMAT_TYPEMASK) == format ? sf_get_chunk_iterator (sound.get(), &chunk) : nullptr;
        const auto frames = found != nullptr && frameBytes > 0 && sf_get_chunk_size (found, &chunk) == SF_ERR_NO_ERROR
                                ? ((juce::int64) chunk.datalen - before) / frameBytes : 0;

        if (frames > info.frames)
            cannotRead ("it ends before the " + juce::String (frames) + " samples (" + seconds (frames) + ") its header promises");
    }

    // libsndfile reads past damaged or missing Ogg pages without a word.
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG)
        if (const auto problem = oggCheck (file); problem.isNotEmpty())
            cannotRead (problem);
}

void InputFile::read (juce::AudioBuffer<float>& block, int numSamples)
{
    if (numSamples <= 0)
        return;

    interleaved.resize ((size_t) (numSamples * info.channels));
    const auto got = sf_readf_float (sound.get(), interleaved.data(), numSamples);

    if (const int error = sf_error (sound.get()); error != SF_ERR_NO_ERROR)
        cannotRead ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC
                        ? "damaged FLAC data (" + flacCause (sf_strerror (sound.get())) + "): only " + juce::String (position + got) + " of the " + promised() + " decode"
                        : juce::String (sf_strerror (sound.get())) + " at " + seconds (position + got));

    // An MP3 file without a length in its first frame has an estimated one: the rest stays silent.
    if (got < numSamples && (info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_MPEG)
        cannotRead ("it ends after " + juce::String (position + got) + " of the " + promised());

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

juce::String InputFile::promised() const
{
    return juce::String (length()) + " samples its header promises";
}

juce::String InputFile::seconds (juce::int64 samples) const
{
    return texts::seconds (samples, sampleRate());
}
