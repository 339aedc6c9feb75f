#pragma once

#include "processor/Processor.h"

/** A command-line option that changes the processor's settings: a saved state
    (--state), a factory preset (--preset), or one parameter as its value box reads
    text (--set). `apply` throws a Failure for a state file that is missing or not
    this effect's, an unknown preset or parameter, or a value that is not a number.

    This file is the tools' only contact with the processor's insides (its
    parameter tree and the presets).
*/
struct SettingsOption
{
    const char* name;
    const char* value;         // the value's name in --help
    const char* description;   // what --help says of it
    void (*apply) (Processor& processor, const juce::String& value);
};

extern const SettingsOption settingsOptions[3];
