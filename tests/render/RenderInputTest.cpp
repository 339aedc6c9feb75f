// Every container the renderer reads, whole and cut short: a whole file renders, a
// cut one is refused with one line and nothing written, and a WAV that a program
// streamed to a pipe (no length in its header) renders all the audio it holds.
#include <algorithm>
#include <string_view>

#include "RenderHarness.h"

// Named: the test programs are unity builds, where anonymous namespaces meet.
namespace cutInput
{
    using namespace render;

    // Short and slow: each case runs the renderer once.
    constexpr double rate = 8000.0;
    constexpr int length = 8000;

    struct Container
    {
        const char* name;
        const char* extension;
        int format;   // libsndfile's, as it writes the fixture

        friend void PrintTo (const Container& c, std::ostream* out) { *out << c.name; }
    };

    // Every subtype that libsndfile tells apart for the WAV family, and each other container.
    const Container containers[] {
        { "wav",           ".wav",  SF_FORMAT_WAV | SF_FORMAT_PCM_16 },
        { "wavExtensible", ".wav",  SF_FORMAT_WAVEX | SF_FORMAT_PCM_24 },   // as sox and many DAWs write 24 bits and float
        { "wavFloat",      ".wav",  SF_FORMAT_WAV | SF_FORMAT_FLOAT },
        { "w64",           ".w64",  SF_FORMAT_W64 | SF_FORMAT_PCM_24 },
        { "rf64",          ".rf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_16 },
        { "aiff",          ".aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16 },
        { "aifc",          ".aifc", SF_FORMAT_AIFF | SF_FORMAT_FLOAT },    // libsndfile writes float AIFF as AIFC
        { "caf",           ".caf",  SF_FORMAT_CAF | SF_FORMAT_PCM_16 },
        { "flac",          ".flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16 },
        { "ogg",           ".ogg",  SF_FORMAT_OGG | SF_FORMAT_VORBIS },
    };

    /** How much of the file is kept: all of it, half, or all but its last few hundred bytes
        (a recorder stopped or a disk filled just before the end). */
    struct Cut
    {
        const char* name;
        size_t (*keep) (size_t size);

        friend void PrintTo (const Cut& c, std::ostream* out) { *out << c.name; }
    };

    const Cut cuts[] {
        { "intact",  [] (size_t size) { return size; } },
        { "half",    [] (size_t size) { return size / 2; } },
        { "nearEnd", [] (size_t size) { return size - 300; } },
    };

    using Case = std::tuple<Container, Cut>;

    class CutInput : public Scratch, public ::testing::WithParamInterface<Case>
    {
    protected:
        Result render (const juce::File& input)
        {
            return runRenderer ({ "--quiet", "--tail", "0", input.getFullPathName(), file ("out.wav").getFullPathName() });
        }

        juce::MemoryBlock bytesOf (const juce::File& input) const
        {
            juce::MemoryBlock bytes;
            EXPECT_TRUE (input.loadFileAsData (bytes));
            return bytes;
        }
    };

    TEST_P (CutInput, rendersWholeFilesAndRefusesCutOnes)
    {
        const auto& [container, cut] = GetParam();
        const auto input = file (juce::String ("in") + container.extension);
        writeSound (input, bursts (2, length), container.format, rate);
        ASSERT_EQ (soundInfo (input).frames, length) << "the fixture reads back whole";

        auto bytes = bytesOf (input);
        const auto size = bytes.getSize();
        bytes.setSize (cut.keep (size));
        ASSERT_TRUE (input.replaceWithData (bytes.getData(), bytes.getSize()));

        const auto before = fileNames();
        const auto run = render (input);

        if (bytes.getSize() == size)
        {
            EXPECT_EQ (run.exitCode, 0) << run.output;
            EXPECT_EQ (run.output, "");
            EXPECT_EQ (soundInfo (file ("out.wav")).frames, length);
        }
        else
        {
            EXPECT_EQ (run.exitCode, 1) << run.output;
            EXPECT_TRUE (run.output.startsWith ("zerizazu-render: cannot read " + input.getFullPathName() + ": ")) << run.output;
            EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << "one line: " << run.output;
            EXPECT_EQ (fileNames(), before) << "no output and no temporary file left";
        }
    }

    INSTANTIATE_TEST_SUITE_P (Containers, CutInput, ::testing::Combine (::testing::ValuesIn (containers), ::testing::ValuesIn (cuts)),
                              [] (const auto& info)
                              { return std::string (std::get<0> (info.param).name) + "_" + std::get<1> (info.param).name; });
}

namespace cutInput
{
    /** A WAV whose RIFF and data sizes hold the "unknown length" that a writer leaves when it
        cannot go back to fill them in: all ones, or sox's, the most whole frames in 0x7ffff000 bytes. */
    struct Streamed
    {
        const char* name;
        int format;
        bool sox;

        friend void PrintTo (const Streamed& s, std::ostream* out) { *out << s.name; }
    };

    const Streamed streamed[] {
        { "wav",              SF_FORMAT_WAV | SF_FORMAT_PCM_16,   false },
        { "wavExtensible",    SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, false },
        { "wavFloat",         SF_FORMAT_WAV | SF_FORMAT_FLOAT,    false },
        { "soxWav",           SF_FORMAT_WAV | SF_FORMAT_PCM_16,   true },
        { "soxWavExtensible", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, true },
    };

    class StreamedInput : public Scratch, public ::testing::WithParamInterface<Streamed> {};

    TEST_P (StreamedInput, rendersAllItsAudio)
    {
        const auto& s = GetParam();
        const auto input = file ("streamed.wav");
        writeSound (input, bursts (2, length), s.format, rate);
        const auto codec = s.format & SF_FORMAT_SUBMASK;
        const juce::uint32 frameBytes = 2 * (codec == SF_FORMAT_PCM_16 ? 2 : codec == SF_FORMAT_PCM_24 ? 3 : 4);

        juce::MemoryBlock bytes;
        ASSERT_TRUE (input.loadFileAsData (bytes));
        const auto* begin = static_cast<const char*> (bytes.getData());
        const std::string_view id ("data");
        const auto data = (size_t) (std::search (begin + 12, begin + bytes.getSize(), id.begin(), id.end()) - begin);
        ASSERT_LT (data, bytes.getSize());

        const auto put = [&bytes] (size_t offset, juce::uint32 value)   // little-endian, as RIFF keeps its sizes
        {
            for (size_t k = 0; k < 4; ++k)
                bytes[offset + k] = (char) (value >> (8 * k));
        };
        const juce::uint32 dataSize = s.sox ? 0x7ffff000u / frameBytes * frameBytes : 0xffffffffu;
        put (4, s.sox ? dataSize + (juce::uint32) data : 0xffffffffu);
        put (data + 4, dataSize);
        ASSERT_TRUE (input.replaceWithData (bytes.getData(), bytes.getSize()));

        const auto run = runRenderer ({ "--quiet", "--tail", "0", input.getFullPathName(), file ("out.wav").getFullPathName() });

        EXPECT_EQ (run.exitCode, 0) << run.output;
        EXPECT_TRUE (run.output.startsWith ("zerizazu-render: note: " + input.getFullPathName() + " has no length in its header"))
            << run.output;
        EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << "one line: " << run.output;
        EXPECT_EQ (soundInfo (file ("out.wav")).frames, length);
    }

    INSTANTIATE_TEST_SUITE_P (Placeholders, StreamedInput, ::testing::ValuesIn (streamed),
                              [] (const auto& info) { return std::string (info.param.name); });
}
