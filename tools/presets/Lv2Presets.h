#pragma once

#include <juce_core/juce_core.h>

/** Puts the factory presets into a built LV2 bundle, as `pset:Preset` resources that
    hosts list by their names: the manifest names each preset, and a file of its own in
    the bundle's presets folder holds its label and the state that the plug-in's state
    interface restores (the base64 text under the plug-in's StateString key, as the
    plug-in itself saves it).

    The manifest is the one that JUCE writes after linking, which lists the
    processor's one program "Custom" as a preset that changes nothing; that entry
    gives way to the five. Running it again gives the same bundle.
*/
void writeLv2Presets (const juce::File& bundle, const juce::String& pluginUri);
