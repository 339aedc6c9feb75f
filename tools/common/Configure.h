#pragma once

#include <vector>

#include "processor/Processor.h"
#include "tools/common/CommandLine.h"

/** One settings change from a command line, kept in command-line order so that
    later ones override earlier ones: a saved state, a factory preset, or one
    parameter as its value box reads text.
*/
struct Change
{
    enum Kind { state, preset, set };

    Kind kind;
    juce::String text;
};

/** What --help says about those flags. */
extern const char* const settingsHelp;

/** The flags that make changes (--state FILE, --preset N|NAME, --set ID=VALUE),
    appending to `changes`; every tool that takes settings reads them the same way. */
std::vector<commandLine::Flag> settingsFlags (std::vector<Change>& changes);

/** Applies the changes to the processor in their order. Throws a Failure for a
    state file that is missing or not this effect's, an unknown preset or
    parameter, or a value that is not a number.
*/
void applyChanges (Processor& processor, const std::vector<Change>& changes);
