#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

/** The stored form of one golden render, small enough to keep in the repository: its
    first `headFrames` samples as they are (32-bit floats), then for every block of
    `blockFrames` and each channel a hash of the samples' bits and the block's peak.
    A difference in the head is named to the frame and value; later ones to the block,
    with its peak as stored and as rendered.

    Little-endian throughout (JUCE's streams write it on every machine).
*/
struct GoldenFile
{
    static constexpr int headFrames = 1024, blockFrames = 512, numChannels = 2;

    struct Block
    {
        std::uint32_t hash[numChannels];
        float peak[numChannels];
    };

    int sampleRate = 0, frames = 0;
    std::vector<float> head[numChannels];
    std::vector<Block> blocks;

    /** FNV-1a over the samples' bit patterns, so -0 and 0, or two NaNs, differ as bits do. */
    static std::uint32_t hashOf (const float* samples, int count) noexcept
    {
        std::uint32_t hash = 2166136261u;

        for (int i = 0; i < count; ++i)
        {
            std::uint32_t bits;
            std::memcpy (&bits, samples + i, sizeof bits);

            for (int byte = 0; byte < 4; ++byte, bits >>= 8)
                hash = (hash ^ (bits & 0xffu)) * 16777619u;
        }

        return hash;
    }

    static GoldenFile of (const juce::AudioBuffer<float>& render, int sampleRate)
    {
        GoldenFile g;
        g.sampleRate = sampleRate;
        g.frames = render.getNumSamples();

        for (int ch = 0; ch < numChannels; ++ch)
        {
            const float* samples = render.getReadPointer (ch);
            g.head[ch].assign (samples, samples + juce::jmin (headFrames, g.frames));
        }

        for (int start = 0; start < g.frames; start += blockFrames)
        {
            const int n = juce::jmin (blockFrames, g.frames - start);
            Block block;

            for (int ch = 0; ch < numChannels; ++ch)
            {
                block.hash[ch] = hashOf (render.getReadPointer (ch, start), n);
                block.peak[ch] = render.getMagnitude (ch, start, n);
            }

            g.blocks.push_back (block);
        }

        return g;
    }

    static constexpr char magic[] = "ZGR1";

    juce::MemoryBlock bytes() const
    {
        juce::MemoryOutputStream out;
        out.write (magic, 4);
        out.writeInt (sampleRate);
        out.writeInt (frames);
        out.writeInt (headFrames);
        out.writeInt (blockFrames);

        for (const auto& channel : head)
            for (float x : channel)
                out.writeFloat (x);

        for (const auto& block : blocks)
            for (int ch = 0; ch < numChannels; ++ch)
            {
                out.writeInt ((int) block.hash[ch]);
                out.writeFloat (block.peak[ch]);
            }

        return out.getMemoryBlock();
    }

    /** Nothing for a file of another layout (another head or block length, cut short). */
    static std::optional<GoldenFile> read (const juce::MemoryBlock& data)
    {
        juce::MemoryInputStream in (data, false);
        char tag[4] {};

        if (in.read (tag, 4) != 4 || std::memcmp (tag, magic, 4) != 0)
            return {};

        GoldenFile g;
        g.sampleRate = in.readInt();
        g.frames = in.readInt();

        if (in.readInt() != headFrames || in.readInt() != blockFrames || g.frames < 0)
            return {};

        const int headLength = juce::jmin (headFrames, g.frames);
        const int numBlocks = (g.frames + blockFrames - 1) / blockFrames;

        if (in.getNumBytesRemaining() != (juce::int64) 4 * numChannels * (headLength + 2 * numBlocks))
            return {};

        for (auto& channel : g.head)
            for (int i = 0; i < headLength; ++i)
                channel.push_back (in.readFloat());

        g.blocks.resize ((size_t) numBlocks);

        for (auto& block : g.blocks)
            for (int ch = 0; ch < numChannels; ++ch)
            {
                block.hash[ch] = (std::uint32_t) in.readInt();
                block.peak[ch] = in.readFloat();
            }

        return g;
    }

    /** Where `actual` first departs from this stored render, channel by channel;
        empty when they are the same bit for bit. */
    std::vector<std::string> differences (const GoldenFile& actual) const
    {
        if (actual.sampleRate != sampleRate || actual.frames != frames)
            return { "the stored render is " + std::to_string (frames) + " frames at " + std::to_string (sampleRate)
                     + " Hz, this one " + std::to_string (actual.frames) + " at " + std::to_string (actual.sampleRate) };

        std::vector<std::string> found;

        for (int ch = 0; ch < numChannels; ++ch)
            if (auto where = firstDifference (actual, ch))
                found.push_back ("channel " + std::to_string (ch) + ": " + *where);

        return found;
    }

    /** The largest difference between this stored render and `actual` that the stored
        form can show: over the head's samples and the blocks' peaks. */
    float largestDifference (const GoldenFile& actual) const
    {
        float largest = 0.0f;

        for (int ch = 0; ch < numChannels; ++ch)
        {
            for (size_t i = 0; i < head[ch].size() && i < actual.head[ch].size(); ++i)
                largest = std::max (largest, std::abs (head[ch][i] - actual.head[ch][i]));

            for (size_t b = 0; b < blocks.size() && b < actual.blocks.size(); ++b)
                largest = std::max (largest, std::abs (blocks[b].peak[ch] - actual.blocks[b].peak[ch]));
        }

        return largest;
    }

    /** Where `actual` departs from this stored render by more than `tolerance` in a head
        sample or a block's peak, channel by channel: for a build whose maths library
        rounds otherwise than the one the render was stored with. Empty when within it. */
    std::vector<std::string> differencesBeyond (const GoldenFile& actual, float tolerance) const
    {
        if (actual.sampleRate != sampleRate || actual.frames != frames)
            return differences (actual);

        std::vector<std::string> found;

        for (int ch = 0; ch < numChannels; ++ch)
            if (auto where = firstDifferenceBeyond (actual, ch, tolerance))
                found.push_back ("channel " + std::to_string (ch) + ": " + *where);

        return found;
    }

private:
    std::optional<std::string> firstDifferenceBeyond (const GoldenFile& actual, int ch, float tolerance) const
    {
        for (size_t i = 0; i < head[ch].size(); ++i)
            if (! (std::abs (head[ch][i] - actual.head[ch][i]) <= tolerance))
                return "first differs by more than " + describe (tolerance) + " at frame " + timeOf ((int) i)
                     + ": stored " + describe (head[ch][i]) + ", rendered " + describe (actual.head[ch][i]);

        for (size_t b = 0; b < blocks.size(); ++b)
            if (! (std::abs (blocks[b].peak[ch] - actual.blocks[b].peak[ch]) <= tolerance))
                return "peak differs by more than " + describe (tolerance) + " in the block from frame "
                     + timeOf ((int) b * blockFrames) + ": stored " + describe (blocks[b].peak[ch])
                     + ", rendered " + describe (actual.blocks[b].peak[ch]);

        return {};
    }

    std::string timeOf (int frame) const
    {
        std::ostringstream out;
        out << frame << " (" << (double) frame / sampleRate << " s)";
        return out.str();
    }

    static std::string describe (float x)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        std::ostringstream out;
        out.precision (9);
        out << x << " [0x" << std::hex << bits << "]";
        return out.str();
    }

    std::optional<std::string> firstDifference (const GoldenFile& actual, int ch) const
    {
        for (size_t i = 0; i < head[ch].size(); ++i)
            if (std::memcmp (&head[ch][i], &actual.head[ch][i], sizeof (float)) != 0)
                return "first differs at frame " + timeOf ((int) i) + ": stored " + describe (head[ch][i])
                     + ", rendered " + describe (actual.head[ch][i]);

        for (size_t b = 0; b < blocks.size(); ++b)
            if (blocks[b].hash[ch] != actual.blocks[b].hash[ch]
                || std::memcmp (&blocks[b].peak[ch], &actual.blocks[b].peak[ch], sizeof (float)) != 0)
                return "first differs in the block from frame " + timeOf ((int) b * blockFrames) + " to "
                     + std::to_string (juce::jmin ((int) (b + 1) * blockFrames, frames) - 1) + ": peak stored "
                     + describe (blocks[b].peak[ch]) + ", rendered " + describe (actual.blocks[b].peak[ch]);

        return {};
    }
};
