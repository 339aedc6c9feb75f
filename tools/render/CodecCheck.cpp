/*
 * Checks FLAC and Ogg files for damage and returns the first problem as text, or an empty string
 * when none is found. The FLAC check decodes the whole file and gathers sample counts and errors
 * through callbacks that share one FlacScan. The Ogg check only walks the pages, following each
 * stream's page numbers from its first page to its last.
 */
#include "tools/render/CodecCheck.h"

#include <iterator>
#include <map>

#include <FLAC/stream_decoder.h>

#include <ogg/ogg.h>

namespace
{
    // Passed to the decoder as client data, which each callback casts back from void*.
    struct FlacScan
    {
        juce::int64 promised = 0, decoded = 0;
        juce::String problem;

        static FLAC__StreamDecoderWriteStatus write (const FLAC__StreamDecoder*, const FLAC__Frame* frame, const FLAC__int32* const[], void* scan)
        {
            // The block size counts samples per channel, as the header's total does, so a stereo
            // frame of 4096 adds 4096, not 8192.
            static_cast<FlacScan*> (scan)->decoded += frame->header.blocksize;
            return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
        }

        static void metadata (const FLAC__StreamDecoder*, const FLAC__StreamMetadata* block, void* scan)
        {
            if (block->type == FLAC__METADATA_TYPE_STREAMINFO)
                static_cast<FlacScan*> (scan)->promised = (juce::int64) block->data.stream_info.total_samples;
        }

        static void error (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus status, void* scan)
        {
            auto& e = static_cast<FlacScan*> (scan)->problem;

            // In the order of FLAC__StreamDecoderErrorStatus.
            constexpr const char* causes[] { "lost sync", "a bad frame header", "a frame that fails its checksum",
                                             "data it cannot parse", "bad metadata" };

            // Keeps the first error, since later ones may only follow from it; the range check
            // covers status values beyond the list.
            if (e.isEmpty())
                e = (size_t) status < std::size (causes) ? causes[status] : "an unknown error";
        }
    };
}

juce::String codecCheck::flac (const juce::File& file)
{
    FlacScan scan;
    std::unique_ptr<FLAC__StreamDecoder, decltype (&FLAC__stream_decoder_delete)> decoder (FLAC__stream_decoder_new(),
                                                                                          FLAC__stream_decoder_delete);
    if (decoder == nullptr)
        return "out of memory";

    // This must be set before the decoder is initialised, or it has no effect.
    FLAC__stream_decoder_set_md5_checking (decoder.get(), true);

    if (FLAC__stream_decoder_init_file (decoder.get(), file.getFullPathName().toRawUTF8(),
                                        FlacScan::write, FlacScan::metadata, FlacScan::error, &scan)
            != FLAC__STREAM_DECODER_INIT_STATUS_OK)
        return "the FLAC decoder cannot open it";

    // The decoder resumes after a lost sync or a bad frame, so true does not mean undamaged; the
    // error callback tells that.
    const bool decoded = FLAC__stream_decoder_process_until_end_of_stream (decoder.get());
    const bool matchesChecksum = FLAC__stream_decoder_finish (decoder.get()); // false only when the MD5 sums differ

    // A total of 0 means the header leaves the length unknown, so nothing can be missing. With
    // 100000 promised and 60000 decoded, the file is incomplete.
    const bool complete = scan.promised == 0 || scan.decoded == scan.promised;
    const auto decodedPart = juce::String (scan.decoded) + " of the " + juce::String (scan.promised) + " samples its header promises";

    if (scan.problem.isEmpty() && ! decoded)
        scan.problem = "the decoder stopped";

    if (scan.problem.isNotEmpty())
        return "damaged FLAC data (" + scan.problem + ")" + (complete ? juce::String() : ": only " + decodedPart + " decode");

    if (! complete)
        return "it ends after " + decodedPart;

    // Tested last, because a file cut short would fail the checksum too, and its length is the
    // more useful reason.
    if (! matchesChecksum)
        return "its samples do not match the checksum in its header";

    return {};
}

juce::String codecCheck::vorbis (const juce::File& file)
{
    // The Ogg pages around the Vorbis data carry checksums, numbers in sequence and an
    // end-of-stream flag: walking them finds damaged, missing and cut-off data without
    // decoding (vorbisfile passes over a damaged first or last page without a word).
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
        // A positive result is the size of a whole page, 0 asks for more data, and a negative one
        // means bytes were skipped in search of a page, which counts as damage here.
        const long found = ogg_sync_pageseek (&sync, &page);

        if (found < 0)
        {
            problem = "damaged Ogg data (a page that fails its checksum)";
        }
        else if (found > 0)
        {
            const int serial = ogg_page_serialno (&page);

            // A first page enters its stream in the map with its own number, so it passes the test
            // below like later pages.
            if (ogg_page_bos (&page))
                nextPage[serial] = ogg_page_pageno (&page);

            const auto stream = nextPage.find (serial);

            // After page 1 the map holds 2, so a page 3 is reported. So is a page of a stream that
            // has not begun or has already ended.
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

            // The status is tested before the count, so that a read error is not taken for the end
            // of the file.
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

    // Problems leave the loop through its condition instead of returning, so the sync buffer is
    // freed on those paths too.
    ogg_sync_clear (&sync);
    return problem;
}
