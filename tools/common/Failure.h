#pragma once

#include <functional>

#include <juce_core/juce_core.h>

/** Why a tool stops before it has done its work: a one-line message for standard
    error and the exit code that goes with it. Thrown by every step, caught once in
    main (by runTool), so that no step writes its own messages or exits.
*/
struct Failure
{
    enum Code
    {
        fileError = 1,      // an input or state file is missing or unreadable, or the output cannot be written
        badCommandLine = 2, // an unknown option, parameter or preset, a value that is not a number, ...
        interrupted = 130   // SIGINT or SIGTERM while rendering
    };

    Code code;
    juce::String message;
};

/** Stops the step that calls it with this failure. */
[[noreturn]] inline void fail (Failure::Code code, const juce::String& message)
{
    throw Failure { code, message };
}

/** The frame of each tool's main: JUCE initialised (the parameter tree and the
    editor run on its message machinery, as in the app), then `run`. A Failure ends
    it with its one line on standard error ("name: message") and its exit code.
*/
int runTool (const char* name, const std::function<int()>& run);
