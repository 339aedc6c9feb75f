// Every bad command line or file ends with one clear line and a non-zero exit
// code, and leaves the output as it was: no file written, none truncated.
#include "RenderHarness.h"
#include "support/StateBytes.h"

namespace
{
    using namespace render;

    // One run of the renderer that has to fail. The fixture's path() turns the placeholders in
    // args into real paths, and the test compares the exit code exactly but looks for message
    // anywhere in the output.
    struct Case
    {
        // Its lowercase letters alone become the test's name, so two cases must differ in those.
        const char* name;
        juce::StringArray args;   // "IN", "OUT" and "@name" stand for files in the scratch folder
        // In the table, 1 goes with files that cannot be read or written, and 2 with a command
        // line that is refused for what it asks.
        int exitCode;
        // Can be a fragment, which leaves out parts that vary, such as the scratch folder's path.
        const char* message;

        // Test names in CTest show the case's name rather than its bytes.
        friend void PrintTo (const Case& c, std::ostream* out) { *out << c.name; }
    };

    // Apart from the one fault it names, a case uses good arguments, so that no other error can be
    // reported first. For example, "bits the format lacks" writes to out.flac because 32f has to
    // be a valid choice that this format cannot hold, while "bad bits" gives a number outside the
    // choices.
    const Case cases[] {
        { "missing input",        { "@nothing.wav", "OUT" },                          1, "no such file" },
        { "not audio",            { "@notes.txt", "OUT" },                            1, "not a WAV, AIFF, FLAC or Ogg Vorbis file" },
        { "three channels",       { "@surround.wav", "OUT" },                         1, "has 3 channels; the effect takes mono or stereo" },
        { "rate too low",         { "@slow.wav", "OUT" },                             1, "slow.wav is at 100 Hz; the effect runs at" },
        { "rate too high",        { "@fast.wav", "OUT" },                             1, "fast.wav is at 2000000 Hz; the effect runs at" },
        { "truncated wav",        { "@cut.wav", "OUT" },                              1, "cut.wav: it ends before the 20000 samples (0.45 s) its header promises" },
        { "truncated aiff",       { "@cut.aiff", "OUT" },                             1, "cut.aiff: it ends before the 20000 samples" },
        { "truncated flac",       { "@cut.flac", "OUT" },                             1, "cut.flac: damaged FLAC data (lost sync): only " },
        { "damaged flac",         { "@damaged.flac", "OUT" },                         1, "damaged.flac: damaged" },
        { "damaged ogg vorbis",   { "@damaged.ogg", "OUT" },                          1, "damaged.ogg: damaged Ogg data (a page that fails its checksum)" },
        { "truncated ogg vorbis", { "@cut.ogg", "OUT" },                              1, "cut.ogg: it ends before its last page" },
        { "unknown parameter",    { "--set", "colour=7", "IN", "OUT" },               2, "unknown parameter 'colour'" },
        { "set without value",    { "--set", "mix", "IN", "OUT" },                    2, "--set takes ID=VALUE" },
        { "not a number",         { "--set", "mix=lots", "IN", "OUT" },               2, "'lots' is not a number (mix)" },
        { "nan is not a number",  { "--set", "cutoff=nan", "IN", "OUT" },             2, "'nan' is not a number (cutoff)" },
        { "bad switch",           { "--set", "series=maybe", "IN", "OUT" },           2, "series takes on or off" },
        { "unknown preset name",  { "--preset", "Loud", "IN", "OUT" },                2, "unknown preset 'Loud'" },
        { "preset out of range",  { "--preset", "6", "IN", "OUT" },                   2, "unknown preset '6'" },
        { "missing state",        { "--state", "@nothing.state", "IN", "OUT" },       1, "File does not exist: " },
        { "foreign state",        { "--state", "@foreign.state", "IN", "OUT" },       1, "is not a state saved by ZOZERAZ Zerizazu" },
        { "other plug-in's state",{ "--state", "@other.state", "IN", "OUT" },         1, "is not a state saved by ZOZERAZ Zerizazu" },
        { "state that would hang",{ "--state", "@instruction.state", "IN", "OUT" },   1, "is not a state saved by ZOZERAZ Zerizazu" },
        { "output is input",      { "IN", "IN" },                                     2, "is the input" },
        { "output is input link", { "IN", "@link.wav" },                              2, "is the input" },
        { "no folder for output", { "IN", "@missing/out.wav" },                       1, "cannot write" },
        { "output is a folder",   { "IN", "@folder.wav" },                            1, "it is a folder" },
        { "unknown extension",    { "IN", "@out.m4a" },                               2, "cannot tell a format from the name out.m4a" },
        { "bits the format lacks",{ "--bits", "32f", "IN", "@out.flac" },             2, "cannot hold 32-bit float samples" },
        { "bad bits",             { "--bits", "20", "IN", "OUT" },                    2, "--bits: 20 not in {16,24,32f}" },
        { "bad block",            { "--block", "0", "IN", "OUT" },                    2, "--block: Value 0 not in range 1" },
        { "bad tail",             { "--tail", "-1", "IN", "OUT" },                    2, "--tail: Value -1 not in range 0" },
        { "unknown option",       { "--colour", "red", "IN", "OUT" },                 2, "--colour (--help shows how)" },
        { "option without value", { "IN", "OUT", "--preset" },                        2, "--preset: 1 required N|NAME missing" },
        { "no output",            { "IN" },                                           2, "OUTPUT is required" },
    };

    // Fills the scratch folder before each case with one good input, the faulty files the table
    // names and two earlier outputs. The cases share no files, so one that did damage could not
    // affect the next.
    class RenderError : public Scratch, public ::testing::WithParamInterface<Case>
    {
    protected:
        void SetUp() override
        {
            // An override replaces the base's set-up, so it has to be called here, ahead of the
            // first use of the folder.
            Scratch::SetUp();
            // The sound input behind "IN". Cases about options or outputs rely on it being
            // readable.
            writeAudio (file ("in.wav"), bursts (2, 4000), 16);
            writeAudio (file ("surround.wav"), bursts (3, 4000), 16);
            // The rates 100 Hz and 2 MHz lie on either side of what the effect accepts; the
            // channel count and sample width are ordinary, so the rate is the sole reason to
            // refuse.
            writeAudio (file ("slow.wav"), bursts (2, 400), 16, 100.0);
            writeAudio (file ("fast.wav"), bursts (2, 4000), 16, 2.0e6);

            // Their headers promise every sample; part way through, the data breaks off or is
            // damaged (past an Ogg file's long header pages).
            for (const auto* name : { "cut.wav", "cut.aiff", "cut.flac", "cut.ogg", "damaged.flac", "damaged.ogg" })
            {
                // Written whole first, so that the header describes the complete 20000 samples
                // before the bytes are changed below.
                writeAudio (file (name), bursts (2, 20000), 16);
                juce::MemoryBlock bytes;
                ASSERT_TRUE (file (name).loadFileAsData (bytes));
                // Three quarters of the way in: a file of 80000 bytes is cut or damaged at 60000.
                const auto where = bytes.getSize() * 3 / 4;

                // The name chooses the fault. A cut file loses its last quarter; a damaged one
                // keeps its length but has 256 bytes altered, and XOR with a non-zero number
                // changes each of them.
                if (juce::String (name).startsWith ("cut"))
                    bytes.setSize (where);
                else
                    for (auto i = where; i < where + 256; ++i)
                        bytes[i] = (char) (bytes[i] ^ 0x5a);

                ASSERT_TRUE (file (name).replaceWithData (bytes.getData(), bytes.getSize()));
            }

            file ("notes.txt").replaceWithText ("not audio\n");
            // Plain XML text, without the binary header of a saved state. The next file has that
            // header but the wrong root tag, so the two are foreign at different levels.
            file ("foreign.state").replaceWithText ("<OTHER><PARAM id=\"mix\" value=\"1\"/></OTHER>");
            writeState ("other.state", "<OTHER><PARAM id=\"mix\" value=\"1\"/></OTHER>");
            writeState ("instruction.state", "<ZOZERAZ><?x?>text</ZOZERAZ>");   // the XML parser would never return
            // A folder whose name has a valid audio extension, so the run gets past choosing a
            // format and fails on the folder itself.
            file ("folder.wav").createDirectory();
            file ("link.wav").deleteFile();
            // Makes link.wav point to in.wav. The paths differ as text, so the renderer must look
            // at the file behind the link to see that output and input are the same.
            file ("in.wav").createSymbolicLink (file ("link.wav"), true);

            // Both formats that the table's cases aim at get an earlier output; the test reads
            // them back as text afterwards.
            for (const auto* name : { "out.wav", "out.flac" })
                file (name).replaceWithText (keep);
        }

        // Puts the text into a state's binary form through stateBytes, the route for text that
        // must not pass through the XML parser on the way.
        void writeState (const char* name, const char* text) const
        {
            const auto bytes = stateBytes (text);
            file (name).replaceWithData (bytes.getData(), bytes.getSize());
        }

        // Turns a placeholder into a full path: "@missing/out.wav" becomes a file in a subfolder
        // that is not created. Other words, such as "--set" or "mix=lots", pass through unchanged.
        juce::String path (const juce::String& arg) const
        {
            if (arg == "IN")  return file ("in.wav").getFullPathName();
            if (arg == "OUT") return file ("out.wav").getFullPathName();
            return arg.startsWith ("@") ? file (arg.substring (1)).getFullPathName() : arg;
        }

        static constexpr const char* keep = "an earlier output that must survive";
    };

    TEST_P (RenderError, failsWithOneClearLineAndLosesNothing)
    {
        const auto& c = GetParam();
        // Listed after SetUp has made its files, so a difference later comes from the run itself.
        const auto before = fileNames();
        juce::MemoryBlock input, inputAfter;
        // The input's bytes are kept because some cases name it as the output, directly or through
        // the link.
        file ("in.wav").loadFileAsData (input);

        juce::StringArray args;
        for (const auto& arg : c.args)
            args.add (path (arg));

        const auto run = runRenderer (args);

        EXPECT_EQ (run.exitCode, c.exitCode) << run.output;
        EXPECT_TRUE (run.output.startsWith ("zerizazu-render: ")) << run.output;
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
        // The message's own line end is trimmed first, so any line break still found means a
        // second line.
        EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << "one line: " << run.output;

        EXPECT_EQ (fileNames(), before) << "no file added or removed, no temporary file left";
        EXPECT_EQ (file ("out.wav").loadFileAsString(), keep);
        EXPECT_EQ (file ("out.flac").loadFileAsString(), keep);
        file ("in.wav").loadFileAsData (inputAfter);
        EXPECT_TRUE (inputAfter == input);
    }

    // GoogleTest allows no spaces or punctuation in these names, so they are filtered out: "other
    // plug-in's state" becomes "otherpluginsstate".
    INSTANTIATE_TEST_SUITE_P (Cases, RenderError, ::testing::ValuesIn (cases),
                              [] (const auto& info) { return juce::String (info.param.name).retainCharacters ("abcdefghijklmnopqrstuvwxyz").toStdString(); });
}

namespace
{
    using namespace render;

    /** An output that a file-size limit stops half way, or one byte short of its end:
        the last bytes, which a writer puts out only as it closes the file. */
    struct Limit
    {
        // The extension selects the format and is reused for the reference file and the test's
        // name.
        const char* output;
        bool atTheEnd;

        friend void PrintTo (const Limit& l, std::ostream* out) { *out << l.output << (l.atTheEnd ? " at the end" : " half way"); }
    };

    // Each format is stopped at both places, since a writer can fail while streaming samples or
    // while closing the file.
    const Limit limits[] {
        { "out.wav", false }, { "out.wav", true },
        { "out.aiff", false }, { "out.aiff", true },
        { "out.flac", false }, { "out.flac", true },
        { "out.ogg", false }, { "out.ogg", true },
    };

    class RenderFullDisk : public Scratch, public ::testing::WithParamInterface<Limit> {};

    TEST_P (RenderFullDisk, failsWithOneLineAndKeepsTheEarlierOutput)
    {
        const auto& limit = GetParam();
        const auto out = file (limit.output), whole = file ("whole" + out.getFileExtension());
        writeAudio (file ("in.wav"), bursts (2, 30000), 16);

        // Both runs share these settings, because the limit is worked out from the first run's
        // size and must fit the second. With --quiet the output can be compared as a whole with
        // the error line.
        const auto render = [&] (const juce::File& output, Child::Setup setup)
        {
            return runRenderer ({ "--quiet", "--tail", "0", "--bits", "16", file ("in.wav").getFullPathName(), output.getFullPathName() },
                                std::move (setup));
        };

        // The complete file's size; the same settings give the same bytes.
        ASSERT_EQ (render (whole, {}).exitCode, 0);
        const auto size = whole.getSize();
        // Removed before the folder is listed, so the list holds the input and the earlier output
        // alone.
        ASSERT_TRUE (whole.deleteFile());

        out.replaceWithText ("an earlier output that must survive");
        const auto before = fileNames();

        Child::Setup limited;
        // For a complete file of 80044 bytes the limit is 80043 or 40022, so even the larger one
        // cannot hold the whole output.
        limited.fileSizeLimit = limit.atTheEnd ? size - 1 : size / 2;
        const auto run = render (out, limited);

        EXPECT_EQ (run.exitCode, 1) << run.output;
        // "File too large" is the system's text for EFBIG, the error for a write beyond a
        // process's file-size limit. The full comparison also rules out a second message.
        EXPECT_EQ (run.output, "zerizazu-render: cannot write " + out.getFullPathName() + ": File too large\n");
        EXPECT_EQ (out.loadFileAsString(), "an earlier output that must survive");
        EXPECT_EQ (fileNames(), before) << "no temporary file left";
    }

    // Takes the extension without its dot, which a test name cannot contain: "out.flac" stopped at
    // half its size gives "flacHalfWay".
    INSTANTIATE_TEST_SUITE_P (Outputs, RenderFullDisk, ::testing::ValuesIn (limits),
                              [] (const auto& info) { return juce::String (info.param.output).fromFirstOccurrenceOf (".", false, false).toStdString()
                                                             + (info.param.atTheEnd ? "AtTheEnd" : "HalfWay"); });
}
