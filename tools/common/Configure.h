#pragma once

#include <array>
#include <vector>

#include "processor/Processor.h"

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

/** The options that make changes, indexed by Change::Kind, and what --help says about them. */
inline constexpr const char* settingsOptions[] { "--state", "--preset", "--set" };
extern const char* const settingsHelp;

/** Applies the changes to the processor in their order. Throws a Failure for a
    state file that is missing or not this effect's, an unknown preset or
    parameter, or a value that is not a number.

    This file is the tools' only contact with the processor's insides (its
    parameter tree and the presets).
*/
void applyChanges (Processor& processor, const std::vector<Change>& changes);
