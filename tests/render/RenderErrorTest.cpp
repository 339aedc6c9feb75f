// Every bad command line or file ends with one clear line and a non-zero exit
// code, and leaves the output as it was: no file written, none truncated.
#include "RenderHarness.h"
#include "support/StateBytes.h"

namespace
{
    using namespace render;

    struct Case
    {
        const char* name;
        juce::StringArray args;   // "IN", "OUT" and "@name" stand for files in the scratch folder
        int exitCode;
        const char* message;
    };

    const Case cases[] {
        { "missing input",        { "@nothing.wav", "OUT" },                          1, "no such file" },
        { "not audio",            { "@notes.txt", "OUT" },                            1, "not a WAV, AIFF, FLAC or Ogg Vorbis file" },
        { "three channels",       { "@surround.wav", "OUT" },                         1, "has 3 channels; the effect takes mono or stereo" },
        { "unknown parameter",    { "--set", "colour=7", "IN", "OUT" },               2, "unknown parameter 'colour'" },
        { "set without value",    { "--set", "mix", "IN", "OUT" },                    2, "--set takes ID=VALUE" },
        { "not a number",         { "--set", "mix=lots", "IN", "OUT" },               2, "'lots' is not a number (mix)" },
        { "nan is not a number",  { "--set", "cutoff=nan", "IN", "OUT" },             2, "'nan' is not a number (cutoff)" },
        { "bad switch",           { "--set", "series=maybe", "IN", "OUT" },           2, "series takes on or off" },
        { "unknown preset name",  { "--preset", "Loud", "IN", "OUT" },                2, "unknown preset 'Loud'" },
        { "preset out of range",  { "--preset", "6", "IN", "OUT" },                   2, "unknown preset '6'" },
        { "missing state",        { "--state", "@nothing.state", "IN", "OUT" },       1, "cannot read the state file" },
        { "foreign state",        { "--state", "@foreign.state", "IN", "OUT" },       1, "is not a state saved by ZOZERAZ Zerizazu" },
        { "other plug-in's state",{ "--state", "@other.state", "IN", "OUT" },         1, "is not a state saved by ZOZERAZ Zerizazu" },
        { "state that would hang",{ "--state", "@instruction.state", "IN", "OUT" },   1, "is not a state saved by ZOZERAZ Zerizazu" },
        { "output is input",      { "IN", "IN" },                                     2, "is the input" },
        { "output is input link", { "IN", "@link.wav" },                              2, "is the input" },
        { "no folder for output", { "IN", "@missing/out.wav" },                       1, "cannot write" },
        { "output is a folder",   { "IN", "@folder.wav" },                            1, "it is a folder" },
        { "unknown extension",    { "IN", "@out.mp3" },                               2, "cannot tell a format from the name out.mp3" },
        { "bits the format lacks",{ "--bits", "32f", "IN", "@out.flac" },             2, "cannot hold 32-bit float samples" },
        { "bad bits",             { "--bits", "20", "IN", "OUT" },                    2, "--bits takes 16, 24 or 32f" },
        { "bad block",            { "--block", "0", "IN", "OUT" },                    2, "--block takes a whole number" },
        { "bad tail",             { "--tail", "-1", "IN", "OUT" },                    2, "--tail takes a number of seconds" },
        { "unknown option",       { "--colour", "red", "IN", "OUT" },                 2, "unknown option --colour" },
        { "option without value", { "IN", "OUT", "--preset" },                        2, "--preset needs a value" },
        { "no output",            { "IN" },                                           2, "give an INPUT and an OUTPUT" },
    };

    // Test names in CTest show the case's name rather than its bytes.
    void PrintTo (const Case& c, std::ostream* out) { *out << c.name; }

    class RenderError : public Scratch, public ::testing::WithParamInterface<Case>
    {
    protected:
        void SetUp() override
        {
            Scratch::SetUp();
            writeWav (file ("in.wav"), bursts (2, 4000), 16);
            writeWav (file ("surround.wav"), bursts (3, 4000), 16);
            file ("notes.txt").replaceWithText ("not audio\n");
            file ("foreign.state").replaceWithText ("<OTHER><PARAM id=\"mix\" value=\"1\"/></OTHER>");
            writeState ("other.state", "<OTHER><PARAM id=\"mix\" value=\"1\"/></OTHER>");
            writeState ("instruction.state", "<ZOZERAZ><?x?>text</ZOZERAZ>");   // the XML parser would never return
            file ("folder.wav").createDirectory();
            file ("link.wav").deleteFile();
            file ("in.wav").createSymbolicLink (file ("link.wav"), true);

            for (const auto* name : { "out.wav", "out.flac" })
                file (name).replaceWithText (keep);
        }

        void writeState (const char* name, const char* text) const
        {
            const auto bytes = stateBytes (text);
            file (name).replaceWithData (bytes.getData(), bytes.getSize());
        }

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
        const auto before = fileNames();
        juce::MemoryBlock input, inputAfter;
        file ("in.wav").loadFileAsData (input);

        juce::StringArray args;
        for (const auto& arg : c.args)
            args.add (path (arg));

        const auto run = runRenderer (args);

        EXPECT_EQ (run.exitCode, c.exitCode) << run.output;
        EXPECT_TRUE (run.output.startsWith ("zerizazu-render: ")) << run.output;
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
        EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << "one line: " << run.output;

        EXPECT_EQ (fileNames(), before) << "no file added or removed, no temporary file left";
        EXPECT_EQ (file ("out.wav").loadFileAsString(), keep);
        EXPECT_EQ (file ("out.flac").loadFileAsString(), keep);
        file ("in.wav").loadFileAsData (inputAfter);
        EXPECT_TRUE (inputAfter == input);
    }

    INSTANTIATE_TEST_SUITE_P (Cases, RenderError, ::testing::ValuesIn (cases),
                              [] (const auto& info) { return juce::String (info.param.name).retainCharacters ("abcdefghijklmnopqrstuvwxyz").toStdString(); });
}
