#pragma once

#include <juce_core/juce_core.h>

/** What a VST3 host learns from a built VST3 module's factory and files presets by:
    the vendor and the effect's name (its preset folder is <vendor>/<name>) and the
    effect's class ID, as the 32 hex digits that a preset file carries. Asked of the
    module itself, so that the presets name the class the build made.
*/
struct Vst3Module
{
    juce::String vendor, name, classId;

    /** Loads the module's shared object as a host does; fails when it is no VST3
        module or has no audio effect. */
    static Vst3Module read (const juce::File& sharedObject);
};
