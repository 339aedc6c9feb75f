// zerizazu-render: runs an audio file through the effect, offline, with the same
// Processor the app plays through. `zerizazu-render --help` shows the options.
#include <filesystem>

#include "tools/common/CommandLine.h"
#include "tools/common/Failure.h"
#include "tools/render/RenderFile.h"
#include "tools/render/Tail.h"

namespace
{
    const juce::String about =
        "Runs an audio file (any format libsndfile reads: WAV, W64, RF64, AIFF, CAF, FLAC, Ogg Vorbis,\n"
        "Opus, MP3, ...) through " JucePlugin_Name " at the file's own sample rate; the output's extension\n"
        "(" + OutputFormat::extensionList (" ", " ") + ") picks its format. A WAV or AIFF file\n"
        "stops at 4 GB: an output that could pass that is refused before rendering (use "
        + OutputFormat::extensionList (", ", " or ", OutputFormat::wavWithoutLimit) + ").\n";
}

int main (int argc, char* argv[])
{
    return runTool ("zerizazu-render", [&]
    {
        // The options and callbacks below hold references to these locals, so they are declared
        // ahead of commandLine and outlive it.
        RenderOptions options;
        std::string input, output;
        std::vector<std::string> bitWords;

        // Keeps the order of sampleTypes, since --bits turns a word's place in this list into its
        // Samples value: the first word gives Samples (0), the second Samples (1). The enumerators
        // must therefore stand in the same order as the table.
        for (const auto& type : sampleTypes)
            bitWords.push_back (type.word);

        CommandLine commandLine ("zerizazu-render", about.toStdString());
        auto& app = commandLine.app;
        app.add_option_function<std::string> ("--bits", [&] (const std::string& word)
            { options.samples = Samples (std::find (bitWords.begin(), bitWords.end(), word) - bitWords.begin()); },
            "sample format of the output (default 24; 32f is 32-bit float)")
            ->check (CLI::IsMember (bitWords).description (""))->type_name ("16|24|32f");
        app.add_flag_callback ("--no-dither", [&] { options.dither = false; }, "round to 16 or 24 bits without the default TPDF dither");
        app.add_option ("--block", options.blockSize, "block size in samples, 1 to 65536 (default 512)")
            ->check (CLI::Range (1, 65536).description (""))->type_name ("N");
        // A callback touches tailSeconds only when --tail is given, so an explicit 0 stays
        // distinct from leaving the option out, which keeps the default in RenderOptions.
        app.add_option_function<double> ("--tail", [&] (double seconds) { options.tailSeconds = seconds; },
            ("render this long after the input ends, 0 to 3600\n(default: " + Tail::rule (Processor::tailSeconds) + ")").toStdString())
            ->check (CommandLine::between (0.0, 3600.0))->type_name ("SECONDS");
        app.add_flag ("--quiet", options.quiet, "no progress bar and no summary");
        app.add_option ("INPUT", input, "the audio file to run through the effect")->required()->type_name ("");
        app.add_option ("OUTPUT", output, "the file to write; an earlier one is replaced only once the new one is complete")
            ->required()->type_name ("");

        return commandLine.run (argc, argv, [&] (Processor& processor)
        {
            // getChildFile() resolves a relative path against the working directory and takes an
            // absolute one as it stands.
            const auto here = juce::File::getCurrentWorkingDirectory();
            const auto inputFile = here.getChildFile (input), outputFile = here.getChildFile (output);
            std::error_code error;

            // Comparing the paths catches the same name given twice; equivalent() also catches a
            // symbolic or hard link to the input. The error_code form is used because the output
            // often does not exist yet: the answer is then false, with no exception, and the run
            // goes on.
            if (inputFile == outputFile
                || std::filesystem::equivalent (inputFile.getFullPathName().toStdString(), outputFile.getFullPathName().toStdString(), error))
                fail (Failure::badCommandLine, "the output " + outputFile.getFullPathName() + " is the input; choose another file");

            renderFile (processor, inputFile, outputFile, options);
            return 0;
        });
    });
}
