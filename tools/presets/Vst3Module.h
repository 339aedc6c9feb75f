#pragma once

#include <juce_core/juce_core.h>
#include <pluginterfaces/base/funknown.h>

/** What a VST3 host learns from a built module's factory and files presets by: the
    vendor and the effect's name (its preset folder is <vendor>/<name>) and the
    effect's class ID. Asked of the module itself, so that the presets name the class
    the build made.
*/
struct Vst3Module
{
    juce::String vendor, name;
    Steinberg::FUID classId;

    /** Loads the module as a host does; fails when it is no VST3 module or has no audio effect. */
    static Vst3Module read (const juce::File& sharedObject);
};
