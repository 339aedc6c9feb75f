#pragma once

#include <juce_core/juce_core.h>

/** Puts the factory presets into a built LV2 bundle, through lilv, as hosts save
    presets: a file of its own for each in the bundle's presets folder, with its label
    and the state that the plug-in's state interface restores, and an entry in the
    manifest. JUCE's manifest lists the processor's one program "Custom" as a preset
    that changes nothing; that entry gives way to the five. Running it again gives
    the same bundle.
*/
void writeLv2Presets (const juce::File& bundle, const juce::String& pluginUri);
