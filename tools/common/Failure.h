#pragma once

#include <functional>

#include <juce_core/juce_core.h>

/** Why a tool stops before it has done its work: a one-line message for standard error
    and its exit code. Thrown by every step and caught once, by runTool, so that no step
    writes its own messages or exits. */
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

[[noreturn]] inline void fail (Failure::Code code, const juce::String& message)
{
    throw Failure { code, message };
}

/** Each tool's main: JUCE initialised (the parameter tree and the editor run on its
    message machinery, as in the app), then `run`; a Failure ends it with its line on
    standard error ("name: message") and its exit code. */
int runTool (const char* name, const std::function<int()>& run);
