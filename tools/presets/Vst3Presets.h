#pragma once

#include <juce_core/juce_core.h>

/** Writes the factory presets as VST3 preset files (.vstpreset), named as hosts list
    them, into <folder>/<vendor>/<effect name>/: the layout of the VST3 preset folders
    that hosts search (/usr/share/vst3/presets, ~/.vst3/presets). Each file holds the
    preset's state as the effect's component state, for the class of the given module.
    Files that the folder held before go, so no preset outlives its row.
*/
void writeVst3Presets (const juce::File& sharedObject, const juce::File& folder);
