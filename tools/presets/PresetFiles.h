#pragma once

#include <vector>

#include <juce_core/juce_core.h>

// The preset step's parts, which Main.cpp runs; each throws a Failure naming the file.

/** The saved state that a host keeps for factory preset `id` (1 to 5): a fresh
    processor's state after the preset box's own handler has applied the preset,
    without the "bypass" child. Loading a state leaves a parameter that it lacks at
    its current value, so the preset leaves bypass as it is, as the preset box does. */
juce::MemoryBlock presetState (int id);

/** Why the state that a preset restores is not preset `id`'s row of the preset table
    (a parameter named with both values), or nothing when it is. */
juce::String presetMismatch (const juce::MemoryBlock& restored, int id);

/** A file replaced whole by these bytes, or left as it was when any write fails. */
void replaceFile (const juce::File& file, const void* data, size_t size);

/** A factory preset as the LV2 manifest lists it: its URI and its Turtle file,
    relative to the bundle. */
struct ManifestPreset
{
    juce::String uri, file;
};

/** Rewrites one Turtle file of the LV2 bundle that JUCE wrote, statement by statement
    through serd, which reads it strictly: every preset (a subject typed as LV2's
    Preset, with the blank nodes it holds) is left out, and the given presets of the
    plug-in are listed after the rest instead; what is an lv2:Plugin is also an
    lv2:DelayPlugin, the class hosts file it under; and the maker's e-mail address
    becomes a mailto: IRI. Running it again gives the same file. */
void rewriteBundleTurtle (const juce::File& file, const juce::String& pluginUri = {},
                          const std::vector<ManifestPreset>& presets = {});

/** Puts the factory presets into a built LV2 bundle, as hosts save presets: lilv
    takes each state from the plug-in's state interface and writes it as a file of its
    own in the bundle's presets folder, with its label; the manifest lists them.
    JUCE's manifest lists the processor's one program "Custom" as a preset that
    changes nothing; that entry gives way to the five. Then the bundle is loaded
    again, by a new lilv world, and each preset must restore its row of the preset
    table. Running it again gives the same bundle. */
void writeLv2Presets (const juce::File& bundle, const juce::String& pluginUri);

/** Writes the factory presets as VST3 preset files (.vstpreset), named as hosts list
    them, into <folder>/<vendor>/<effect name>/: the layout of the VST3 preset folders
    that hosts search (/usr/share/vst3/presets, ~/.vst3/presets). Each file holds the
    preset's state as the effect's component state, for the class of the given module.
    Files that <vendor>/<effect name> held before go, so no preset outlives its row;
    the rest of the folder, other makers' and other effects' presets, stays. */
void writeVst3Presets (const juce::File& sharedObject, const juce::File& folder);
