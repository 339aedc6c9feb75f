#pragma once

#include <functional>
#include <vector>

#include "processor/Processor.h"
#include "tools/common/CommandLine.h"

/** What a tool may be asked instead of its work: --help (or -h) and --list. */
struct Requests
{
    bool help = false;
    bool list = false;

    bool any() const    { return help || list; }
};

/** The flags that make those requests, the same in every tool. */
std::vector<commandLine::Flag> requestFlags (Requests& requests);

/** Prints `usage` for --help, or the parameters and presets for --list; otherwise
    gives `work` a Processor at its defaults. Returns the tool's exit code. */
int answerOrWork (const Requests& requests, const juce::String& usage,
                  const std::function<int (Processor& processor)>& work);
