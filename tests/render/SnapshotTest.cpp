// zerizazu-snapshot: the PNG it paints, its command line (read as the renderer
// reads one) and an earlier picture that a failed write leaves as it was.
#include "RenderHarness.h"

namespace
{
    using namespace render;

    // Runs the snapshot program as a child process and reads back the files it leaves in the
    // test's folder.
    class Snapshot : public Scratch
    {
    protected:
        // The program goes first and the output path last. The "six meters" case rests on this
        // order: `--meters` takes seven numbers, so the path that follows six of them is read as
        // the seventh and refused.
        Result snapshot (juce::StringArray args, const juce::String& output, Child::Setup setup = {})
        {
            args.insert (0, ZERIZAZU_SNAPSHOT);
            args.add (file (output).getFullPathName());
            return runChild (args, std::move (setup));
        }

        juce::MemoryBlock bytes (const juce::String& name) const
        {
            juce::MemoryBlock data;
            file (name).loadFileAsData (data);
            return data;
        }
    };

    TEST_F (Snapshot, paintsTheWholeWindowWithSettingsReadAsTheRendererReadsThem)
    {
        // Meters and time are the same in each picture, so a difference between two of them can
        // come from the mix alone.
        const auto withMix = [] (const char* mix)
        {
            return juce::StringArray { "--meters", "0.5,0.3,0.2,0.1,0.25,0.05,0.45", "--time", "1.5", "--set", mix };
        };

        ASSERT_EQ (snapshot (withMix ("mix=0.6"), "plain.png").exitCode, 0);
        ASSERT_EQ (snapshot (withMix ("mix=0.6 %"), "percent.png").exitCode, 0);
        ASSERT_EQ (snapshot (withMix ("mix=60"), "sixty.png").exitCode, 0);

        const auto image = juce::ImageFileFormat::loadFrom (file ("plain.png"));
        EXPECT_EQ (image.getWidth(), 1180);
        EXPECT_EQ (image.getHeight(), 760);

        EXPECT_TRUE (bytes ("plain.png") == bytes ("percent.png")) << "a plain number is in the value box's unit: 0.6 %";
        // Without a picture that differs, the comparison above would also pass if the mix were not
        // painted at all.
        EXPECT_FALSE (bytes ("plain.png") == bytes ("sixty.png"));
        EXPECT_EQ (fileNames(), juce::StringArray ({ "percent.png", "plain.png", "sixty.png" }));
    }

    // One command line that must fail. `args` go before the output path, and `message` is a part
    // of the expected output, not all of it.
    struct SnapshotCase
    {
        const char* name;
        juce::StringArray args;
        int exitCode;
        const char* message;

        // GoogleTest finds this function by its name and prints a case with it, instead of the
        // bytes of the struct.
        friend void PrintTo (const SnapshotCase& c, std::ostream* out) { *out << c.name; }
    };

    // Exit code 2 goes with a refused command line, 1 with a picture that could not be written. In
    // "two files" the added other.png comes first, so out.png is the argument too many.
    const SnapshotCase snapshotCases[] {
        { "unknown option",    { "--colour", "red" },               2, "--colour (--help shows how)" },
        { "not a number",      { "--set", "mix=lots" },             2, "'lots' is not a number (mix)" },
        { "unknown preset",    { "--preset", "Loud" },              2, "unknown preset 'Loud'" },
        { "six meters",        { "--meters", "1,1,1,1,1,1" },       2, "out.png is not a number" },
        { "two files",         { "other.png" },                     2, "The following argument was not expected" },
        { "file too large",    {},                                  1, "out.png: File too large" },
    };

    class SnapshotError : public Snapshot, public ::testing::WithParamInterface<SnapshotCase> {};

    TEST_P (SnapshotError, failsWithOneLineAndKeepsTheEarlierPicture)
    {
        const auto& c = GetParam();
        file ("out.png").replaceWithText ("an earlier picture");

        // A PNG of the whole window is far larger than this.
        Child::Setup limited;
        // Set in each case, but it matters in the last, whose command line is good. The child
        // starts with default signal handling, under which a write past the limit kills it with
        // SIGXFSZ, so the program has to deal with that signal itself to end with code 1.
        limited.fileSizeLimit = 4096;
        const auto run = snapshot (c.args, "out.png", limited);

        EXPECT_EQ (run.exitCode, c.exitCode) << run.output;
        EXPECT_TRUE (run.output.startsWith ("zerizazu-snapshot: ")) << run.output;
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
        // trimEnd takes off the line's own newline; one that is still found would mean a second
        // line.
        EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << "one line: " << run.output;
        EXPECT_EQ (file ("out.png").loadFileAsString(), "an earlier picture");
        EXPECT_EQ (fileNames(), juce::StringArray ({ "out.png" })) << "no temporary file left";
    }

    // GoogleTest allows no spaces in a test name, so "not a number" becomes "notanumber". Names
    // must still differ once reduced to their lower-case letters.
    INSTANTIATE_TEST_SUITE_P (Cases, SnapshotError, ::testing::ValuesIn (snapshotCases),
                              [] (const auto& info) { return juce::String (info.param.name).retainCharacters ("abcdefghijklmnopqrstuvwxyz").toStdString(); });
}
