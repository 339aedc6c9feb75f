#pragma once

#include <functional>

#include <juce_core/juce_core.h>

/** The frame of each tool's main: JUCE initialised (the parameter tree and the
    editor run on its message machinery, as in the app), then `run` with the
    arguments after the program's name. A Failure ends it with its one line on
    standard error ("name: message") and its exit code.
*/
int runTool (const char* name, int argc, char* argv[], const std::function<int (const juce::StringArray& args)>& run);
