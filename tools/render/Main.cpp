// zerizazu-render: runs an audio file through the effect, offline, with the same
// Processor the app plays through. `zerizazu-render --help` shows the options.
#include <algorithm>
#include <filesystem>

#include "tools/common/CommandLine.h"
#include "tools/common/Failure.h"
#include "tools/render/RenderFile.h"
#include "tools/render/Tail.h"

namespace
{
    const juce::String head = "Usage: zerizazu-render [options] INPUT OUTPUT\n"
                              "  or:  zerizazu-render --list\n"
                              "\n"
                              "Runs an audio file (any format libsndfile reads: WAV, W64, RF64, AIFF, CAF, FLAC, Ogg Vorbis,\n"
                              "Opus, MP3, ...) through " JucePlugin_Name " at the file's own sample rate; the output's extension\n"
                              "(" + OutputFormat::extensionList (" ", " ") + ") picks its format. A WAV or AIFF file\n"
                              "stops at 4 GB: an output that could pass that is refused before rendering (use "
                            + OutputFormat::extensionList (", ", " or ", OutputFormat::wavWithoutLimit) + ").\n\n";

    const juce::String ownOptions = "  --bits 16|24|32f   sample format of the output (default 24; 32f is 32-bit float)\n"
                                    "  --no-dither        round to 16 or 24 bits without the default TPDF dither\n"
                                    "  --block N          block size in samples (default 512)\n"
                                    "  --tail SECONDS     render this long after the input ends (default: "
                                  + Tail::rule (Processor::tailSeconds) + ")\n"
                                    "  --quiet            no progress bar and no summary\n";

    std::optional<Samples> samplesFrom (const std::string& text)
    {
        const auto* type = std::find_if (std::begin (sampleTypes), std::end (sampleTypes), [&] (auto& t) { return text == t.word; });
        return type == std::end (sampleTypes) ? std::nullopt : std::optional<Samples> ((Samples) (type - sampleTypes));
    }

    void checkFiles (const juce::Array<juce::File>& files)
    {
        if (files.size() != 2)
            CommandLine::refuse (files.size() < 2 ? "give an INPUT and an OUTPUT file (--help shows how)"
                                                  : "more than two files given (--help shows how)");

        std::error_code error;
        const bool sameFile = files[0] == files[1]
                           || std::filesystem::equivalent (files[0].getFullPathName().toStdString(),
                                                           files[1].getFullPathName().toStdString(), error);
        if (sameFile)
            CommandLine::refuse ("the output " + files[1].getFullPathName() + " is the input; choose another file");
    }
}

int main (int argc, char* argv[])
{
    return runTool ("zerizazu-render", [&]
    {
        RenderOptions options;
        bool noDither = false;
        CommandLine commandLine ("zerizazu-render", head, ownOptions);
        commandLine.add<Samples> ("--bits", options.samples, samplesFrom, "16, 24 or 32f");
        commandLine.addFlag ("--no-dither", noDither);
        commandLine.addNumber ("--block", options.blockSize, 1.0, 65536.0, "a whole number of samples from 1 to 65536");
        commandLine.addNumber ("--tail", options.tailSeconds, 0.0, 3600.0, "a number of seconds from 0 to 3600");
        commandLine.addFlag ("--quiet", options.quiet);
        const auto files = commandLine.read (argc, argv);

        if (! commandLine.answersInstead())
            checkFiles (files);

        return commandLine.answerOrWork ([&] (Processor& processor)
        {
            options.dither = ! noDither;
            renderFile (processor, files[0], files[1], options);
            return 0;
        });
    });
}
