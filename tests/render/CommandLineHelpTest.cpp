// --help wins wherever it stands on either tool's command line: the options before or
// after it, right or wrong, are not read, and nothing is written.
#include "RenderHarness.h"

namespace
{
    using namespace render;

    struct HelpCase
    {
        const char* name;
        const char* tool;
        juce::StringArray args;   // "@name" stands for a file in the scratch folder

        friend void PrintTo (const HelpCase& c, std::ostream* out) { *out << c.name; }
    };

    const HelpCase helpCases[] {
        { "renderAfterMissingState",   ZERIZAZU_RENDER,   { "--state", "@missing.xml", "--help" } },
        { "renderAfterBadValue",       ZERIZAZU_RENDER,   { "--block", "0", "-h", "@in.wav", "@out.wav" } },
        { "renderAfterUnknownOption",  ZERIZAZU_RENDER,   { "--colour", "red", "--help" } },
        { "renderBeforeEverything",    ZERIZAZU_RENDER,   { "--help", "--set", "mix=lots", "@in.wav", "@out.wav" } },
        { "snapshotAfterMissingState", ZERIZAZU_SNAPSHOT, { "--state", "@missing.xml", "--help", "@out.png" } },
        { "snapshotAfterBadValue",     ZERIZAZU_SNAPSHOT, { "--time", "nan", "-h" } },
    };

    class CommandLineHelp : public Scratch, public ::testing::WithParamInterface<HelpCase> {};

    TEST_P (CommandLineHelp, printsHelpAndWritesNothing)
    {
        const auto& c = GetParam();
        juce::StringArray command { c.tool };

        for (const auto& arg : c.args)
            command.add (arg.startsWith ("@") ? file (arg.substring (1)).getFullPathName() : arg);

        const auto run = runChild (command);

        EXPECT_EQ (run.exitCode, 0) << run.output;
        EXPECT_TRUE (run.output.contains ("-h,--help             print this help")) << run.output;
        EXPECT_TRUE (fileNames().isEmpty()) << "nothing written";
    }

    INSTANTIATE_TEST_SUITE_P (Cases, CommandLineHelp, ::testing::ValuesIn (helpCases),
                              [] (const auto& info) { return std::string (info.param.name); });

    // After "--" every word is a file name, "--help" too.
    class HelpSeparator : public Scratch {};

    TEST_F (HelpSeparator, aFileNamedHelpAfterTheSeparatorIsAFile)
    {
        const auto run = runRenderer ({ "--", "--help", file ("out.wav").getFullPathName() });

        EXPECT_EQ (run.exitCode, 1) << run.output;
        EXPECT_TRUE (run.output.contains ("--help: no such file")) << run.output;
    }
}
