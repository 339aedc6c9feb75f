#pragma once

#include <functional>
#include <vector>

#include <juce_core/juce_core.h>

/** How the tools read their command lines: a table of flags, each with its name,
    whether it takes the next argument as its value, and what to do with it.
    Anything else that does not start with '-' is a file name.
*/
namespace commandLine
{
    struct Flag
    {
        const char* name;
        bool takesValue;
        std::function<void (const juce::String& value)> handle;
    };

    /** Walks the arguments in order; throws a Failure (a bad command line) for an
        unknown option or a flag without its value. Returns the file names in order,
        each relative to the current folder. */
    juce::Array<juce::File> read (const juce::StringArray& args, const std::vector<Flag>& flags);
}
