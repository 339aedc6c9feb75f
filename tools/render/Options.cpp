#include "tools/render/Options.h"

#include <cmath>
#include <filesystem>

#include "tools/render/Failure.h"
#include "tools/render/Numbers.h"

const char* const usage =
    "usage: zerizazu-render [options] INPUT OUTPUT\n"
    "       zerizazu-render --list\n"
    "\n"
    "Runs an audio file (WAV, AIFF, FLAC, Ogg Vorbis) through ZOZERAZ Zerizazu at the\n"
    "file's own sample rate; the output's extension (.wav .aif .aiff .flac .ogg) picks its format.\n"
    "\n"
    "  --state FILE       load a state saved by the app's \"Save current state...\"\n"
    "  --preset N|NAME    apply a factory preset (1 to 5, or its name)\n"
    "  --set ID=VALUE     set a parameter, read as its value box reads text (cutoff=6.5k, mix=50)\n"
    "                     the switches series and bypass take on or off\n"
    "  --bits 16|24|32f   sample format of the output (default 24; 32f is 32-bit float)\n"
    "  --block N          block size in samples (default 512)\n"
    "  --tail SECONDS     render this long after the input ends (default: until the output\n"
    "                     stays below -96 dBFS for one second, at most 20 seconds)\n"
    "  --quiet            no progress bar and no summary\n"
    "  --list             print the parameters and the presets\n"
    "\n"
    "Settings apply in order: later options override earlier ones.\n";

namespace
{
    // Every failure here is the command line's.
    [[noreturn]] void fail (const juce::String& message)
    {
        ::fail (Failure::badCommandLine, message);
    }

    int bitsFrom (const juce::String& text)
    {
        constexpr std::pair<const char*, int> choices[] { { "16", 16 }, { "24", 24 }, { "32f", 32 } };

        for (const auto& [name, bits] : choices)
            if (text == name)
                return bits;

        fail ("--bits takes 16, 24 or 32f, not '" + text + "'");
    }

    int blockSizeFrom (const juce::String& text)
    {
        const auto value = numbers::exact (text);

        if (! value || *value != std::floor (*value) || *value < 1.0 || *value > 65536.0)
            fail ("--block takes a whole number of samples from 1 to 65536, not '" + text + "'");

        return (int) *value;
    }

    double secondsFrom (const juce::String& text)
    {
        const auto value = numbers::exact (text);

        if (! value || *value < 0.0 || *value > 3600.0)
            fail ("--tail takes a number of seconds from 0 to 3600, not '" + text + "'");

        return *value;
    }

    juce::File fileFrom (const juce::String& text)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (text);
    }

    using Handler = void (*) (Options&, const juce::String&);

    struct Flag
    {
        const char* name;
        bool takesValue;
        Handler handle;
    };

    const Flag flags[] {
        { "--state",  true,  [] (Options& o, const juce::String& v) { o.changes.push_back ({ Options::Change::state, v }); } },
        { "--preset", true,  [] (Options& o, const juce::String& v) { o.changes.push_back ({ Options::Change::preset, v }); } },
        { "--set",    true,  [] (Options& o, const juce::String& v) { o.changes.push_back ({ Options::Change::set, v }); } },
        { "--bits",   true,  [] (Options& o, const juce::String& v) { o.bits = bitsFrom (v); } },
        { "--block",  true,  [] (Options& o, const juce::String& v) { o.blockSize = blockSizeFrom (v); } },
        { "--tail",   true,  [] (Options& o, const juce::String& v) { o.tailSeconds = secondsFrom (v); } },
        { "--quiet",  false, [] (Options& o, const juce::String&)   { o.quiet = true; } },
        { "--list",   false, [] (Options& o, const juce::String&)   { o.list = true; } },
        { "--help",   false, [] (Options& o, const juce::String&)   { o.help = true; } },
        { "-h",       false, [] (Options& o, const juce::String&)   { o.help = true; } },
    };

    const Flag* findFlag (const juce::String& arg)
    {
        for (const auto& flag : flags)
            if (arg == flag.name)
                return &flag;

        return nullptr;
    }

    void checkFiles (const Options& options, int numPaths)
    {
        if (numPaths != 2)
            fail (numPaths < 2 ? "give an INPUT and an OUTPUT file (--help shows how)"
                               : "more than two files given (--help shows how)");

        std::error_code error;
        const bool sameFile = options.input == options.output
                           || std::filesystem::equivalent (options.input.getFullPathName().toStdString(),
                                                           options.output.getFullPathName().toStdString(), error);
        if (sameFile)
            fail ("the output " + options.output.getFullPathName() + " is the input; choose another file");
    }
}

Options parseOptions (const juce::StringArray& args)
{
    Options options;
    int numPaths = 0;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];

        if (const auto* flag = findFlag (arg))
        {
            if (flag->takesValue && i + 1 >= args.size())
                fail (arg + " needs a value (--help shows how)");

            flag->handle (options, flag->takesValue ? args[++i] : juce::String());
        }
        else if (arg.startsWith ("-") && arg != "-")
        {
            fail ("unknown option " + arg + " (--help shows the options)");
        }
        else
        {
            ++numPaths;
            (numPaths == 1 ? options.input : options.output) = fileFrom (arg);
        }
    }

    if (! options.help && ! options.list)
        checkFiles (options, numPaths);

    return options;
}
