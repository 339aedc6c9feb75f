#include "tools/render/OggCheck.h"

#include <map>

#include <ogg/ogg.h>

juce::String oggCheck (const juce::File& file)
{
    // The Ogg pages around Vorbis or Opus data carry checksums, numbers in sequence and an
    // end-of-stream flag: walking them finds damaged, missing and cut-off data without
    // decoding.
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
