#include "tools/render/DeclaredLength.h"

#include <cstring>

namespace
{
    // The containers whose sound chunk libsndfile's chunk interface finds, and the bytes
    // that chunk holds ahead of the samples: AIFF's offset and block size, CAF's edit count.
    struct SoundChunk
    {
        int container;
        const char* id;
        juce::int64 before;
    };

    constexpr SoundChunk soundChunks[] { { SF_FORMAT_WAV, "data", 0 }, { SF_FORMAT_WAVEX, "data", 0 },
                                         { SF_FORMAT_AIFF, "SSND", 8 }, { SF_FORMAT_CAF, "data", 4 } };

    /** The data length of the sound chunk `id` through libsndfile's chunk interface, less the
        `before` bytes it holds ahead of the samples. */
    std::optional<juce::int64> chunkBytes (SNDFILE* sound, const char* id, juce::int64 before)
    {
        SF_CHUNK_INFO chunk {};
        std::strcpy (chunk.id, id);
        chunk.id_size = (unsigned) std::strlen (id);
        auto* found = sf_get_chunk_iterator (sound, &chunk);

        if (found == nullptr || sf_get_chunk_size (found, &chunk) != SF_ERR_NO_ERROR)
            return {};

        return (juce::int64) chunk.datalen - before;
    }

    // A W64 file's chunks are named by GUIDs, start on 8-byte boundaries after the 40 bytes
    // of its riff and wave names and size, and count their own 24-byte name and size.
    const juce::uint8 w64Data[16] { 'd', 'a', 't', 'a', 0xf3, 0xac, 0xd3, 0x11, 0x8c, 0xd1, 0x00, 0xc0, 0x4f, 0x8e, 0xdb, 0x8a };

    std::optional<juce::int64> w64Bytes (juce::InputStream& in)
    {
        for (juce::int64 at = 40; in.setPosition (at);)
        {
            juce::uint8 id[16];
            const auto size = in.read (id, 16) == 16 ? in.readInt64() : (juce::int64) 0;

            if (size < 24)
                return {};

            if (std::memcmp (id, w64Data, 16) == 0)
                return size - 24;

            if (size > in.getTotalLength())   // longer than the file: no header to go by
                return {};

            at += (size + 7) & ~(juce::int64) 7;
        }

        return {};
    }

    // An RF64 file's data chunk has a 32-bit size; all ones there defers to the 64-bit
    // size in its ds64 chunk, which comes first (libsndfile reads it the same way).
    std::optional<juce::int64> rf64Bytes (juce::InputStream& in)
    {
        std::optional<juce::int64> ds64;

        for (juce::int64 at = 12; in.setPosition (at);)
        {
            char id[4];

            if (in.read (id, 4) != 4)
                return {};

            const auto size = (juce::uint32) in.readInt();

            if (std::memcmp (id, "ds64", 4) == 0)
            {
                in.skipNextBytes (8);   // the whole file's size
                ds64 = in.readInt64();
            }

            if (std::memcmp (id, "data", 4) == 0)
                return size != 0xffffffff ? std::optional<juce::int64> (size) : ds64;

            at += 8 + size + (size & 1);
        }

        return {};
    }
}

std::optional<juce::int64> declaredSoundBytes (SNDFILE* sound, int format, const juce::File& file)
{
    const int container = format & SF_FORMAT_TYPEMASK;

    for (const auto& chunk : soundChunks)
        if (chunk.container == container)
            return chunkBytes (sound, chunk.id, chunk.before);

    const auto fromHeader = [&file] (std::optional<juce::int64> (*read) (juce::InputStream&))
    {
        juce::FileInputStream in (file);
        return in.openedOk() ? read (in) : std::nullopt;
    };

    return container == SF_FORMAT_W64 ? fromHeader (w64Bytes) : container == SF_FORMAT_RF64 ? fromHeader (rf64Bytes) : std::nullopt;
}
