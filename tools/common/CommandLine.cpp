#include "tools/common/CommandLine.h"

#include "tools/common/Failure.h"

juce::Array<juce::File> commandLine::read (const juce::StringArray& args, const std::vector<Flag>& flags)
{
    juce::Array<juce::File> files;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        const auto flag = std::find_if (flags.begin(), flags.end(), [&] (const Flag& f) { return arg == f.name; });

        if (flag != flags.end())
        {
            if (flag->takesValue && i + 1 >= args.size())
                fail (Failure::badCommandLine, arg + " needs a value (--help shows how)");

            flag->handle (flag->takesValue ? args[++i] : juce::String());
        }
        else if (arg.startsWith ("-") && arg != "-")
        {
            fail (Failure::badCommandLine, "unknown option " + arg + " (--help shows the options)");
        }
        else
        {
            files.add (juce::File::getCurrentWorkingDirectory().getChildFile (arg));
        }
    }

    return files;
}
