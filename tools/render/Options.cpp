/*
 * Reads the command line through one table of flags, each with a name, whether it takes a value,
 * and an action that stores into the Options. parseOptions() joins the settings flags, its own
 * four and the request flags, and commandLine::read() works through them and gives back the file
 * paths. The helpers that turn text into numbers throw a Failure for a value outside their range,
 * and checkFiles() does so for the paths.
 */
#include "tools/render/Options.h"

#include <cmath>
#include <filesystem>

#include "tools/common/Failure.h"
#include "tools/common/Numbers.h"

juce::String usage()
{
    // The defaults and limits are plain text here, so a change to those in Options, such as 24
    // bits or 512 samples, has to be repeated in this string.
    return juce::String ("Usage: zerizazu-render [options] INPUT OUTPUT\n"
                         "  or:  zerizazu-render --list\n"
                         "\n"
                         "Runs an audio file (WAV, AIFF, FLAC, Ogg Vorbis) through ZOZERAZ Zerizazu at the\n"
                         "file's own sample rate; the output's extension (.wav .aif .aiff .flac .ogg) picks its format.\n"
                         "\n")
         + settingsHelp
         + "  --bits 16|24|32f   sample format of the output (default 24; 32f is 32-bit float)\n"
           "  --block N          block size in samples (default 512)\n"
           "  --tail SECONDS     render this long after the input ends (default: until the output\n"
           "                     stays below -96 dBFS for one second, at most 20 seconds)\n"
           "  --quiet            no progress bar and no summary\n"
           "  --list             print the parameters and the presets\n"
           "\n"
           "Settings apply in order: later options override earlier ones.\n";
}

namespace
{
    // Every failure here is the command line's.
    [[noreturn]] void fail (const juce::String& message)
    {
        ::fail (Failure::badCommandLine, message);
    }

    // The match is exact: "32f" gives 32, while "32" alone is refused.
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

        // `! value` has to come first, as the other tests dereference it. 512.5 fails because its
        // floor is 512, and 0 falls below the range, while 1 and 65536 pass; the cast below
        // therefore loses nothing.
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
    // The actions in the table refer to this local, so it has to stay in place until read() is
    // done with them.
    Options options;
    auto flags = settingsFlags (options.changes);

    flags.insert (flags.end(), {
        { "--bits",   true,  [&options] (const juce::String& v) { options.bits = bitsFrom (v); } },
        { "--block",  true,  [&options] (const juce::String& v) { options.blockSize = blockSizeFrom (v); } },
        { "--tail",   true,  [&options] (const juce::String& v) { options.tailSeconds = secondsFrom (v); } },
        { "--quiet",  false, [&options] (const juce::String&)   { options.quiet = true; } },
    });
    const auto requests = requestFlags (options.requests);
    flags.insert (flags.end(), requests.begin(), requests.end());

    const auto files = commandLine::read (args, flags);
    options.input = files[0];
    options.output = files[1];

    // A request flag can stand without any files, so the paths are checked only when there is
    // none. This has to come after read(), which fills in the requests.
    if (! options.requests.any())
        checkFiles (options, files.size());

    return options;
}
