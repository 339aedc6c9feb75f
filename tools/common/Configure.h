#pragma once

#include <ostream>

#include "processor/Processor.h"

/** The tools' only contact with the processor's insides (its parameter tree and the
    presets): the command-line options that change its settings, and --list.

    A settings option: a saved state (--state), a factory preset (--preset), or one
    parameter as its value box reads text (--set). `apply` throws a Failure for a state
    that is not this effect's, an unknown preset or parameter, or a value that is not a
    number. */
struct SettingsOption
{
    const char* name;
    const char* value;         // the value's name in --help
    const char* description;   // what --help says of it
    void (*apply) (Processor& processor, const juce::String& value);
};

extern const SettingsOption settingsOptions[3];

/** What --list prints: every parameter (ID, name, range, default, unit) as the app's
    value boxes show them, then the factory presets. */
void printListing (Processor& processor, std::ostream& out);
