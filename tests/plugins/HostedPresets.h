#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The factory presets where hosts find them: VST3 preset files in the preset folder
    that the build made (ZERIZAZU_VST3_PRESETS names an installed one instead), below
    <vendor>/<plug-in> as the host reads them from the module; LV2 presets in the
    bundle, which JUCE's LV2 host offers as the plug-in's programs.
*/
namespace hosted
{
    /** The VST3 preset file of that name for the hosted plug-in; it need not exist. */
    juce::File vst3PresetFile (const juce::AudioPluginInstance& plugin, const juce::String& name);

    /** The names under which the host offers the plug-in's presets. */
    juce::StringArray presetNames (juce::AudioPluginInstance& plugin, const juce::String& format);

    /** Loads the named preset as a host does: a VST3 from its file, an LV2 through the
        program that JUCE's host makes of it. False when the host found no such preset
        or refused it. */
    bool loadPreset (juce::AudioPluginInstance& plugin, const juce::String& format, const juce::String& name);

    /** What `zerizazu-render --preset NAME --tail 0` makes of the input at this rate, as
        32-bit float samples: what a preset must play in every host. (On Windows, which
        has no renderer, its steps taken in-process.) */
    juce::AudioBuffer<float> renderedWithPreset (const juce::AudioBuffer<float>& input, const juce::String& preset, double rate);

    /** Hands a VST3 preset file's bytes to the host; false when it refused them. */
    bool loadVst3Preset (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& file);
}
