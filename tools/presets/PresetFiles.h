#pragma once

#include <juce_core/juce_core.h>

// The preset step's parts, which Main.cpp runs; each throws a Failure naming the file.

/** The saved state that a host keeps for factory preset `id` (1 to 5): a fresh
    processor's state after the preset box's own handler has applied the preset,
    without the "bypass" child. Loading a state leaves a parameter that it lacks at
    its current value, so the preset leaves bypass as it is, as the preset box does. */
juce::MemoryBlock presetState (int id);

/** Rewrites one Turtle file of the LV2 bundle that JUCE wrote, statement by statement
    through serd: every preset (a subject typed as LV2's Preset, with the blank nodes it
    holds) is left out, for the factory presets take their place; what is an lv2:Plugin
    is also an lv2:DelayPlugin, the class hosts file it under; and the maker's e-mail
    address becomes a mailto: IRI. Running it again gives the same file. */
void rewriteBundleTurtle (const juce::File& file);

/** Puts the factory presets into a built LV2 bundle, through lilv, as hosts save
    presets: a file of its own for each in the bundle's presets folder, with its label
    and the state that the plug-in's state interface restores, and an entry in the
    manifest. JUCE's manifest lists the processor's one program "Custom" as a preset
    that changes nothing; that entry gives way to the five. Running it again gives
    the same bundle. */
void writeLv2Presets (const juce::File& bundle, const juce::String& pluginUri);

/** Writes the factory presets as VST3 preset files (.vstpreset), named as hosts list
    them, into <folder>/<vendor>/<effect name>/: the layout of the VST3 preset folders
    that hosts search (/usr/share/vst3/presets, ~/.vst3/presets). Each file holds the
    preset's state as the effect's component state, for the class of the given module.
    Files that the folder held before go, so no preset outlives its row. */
void writeVst3Presets (const juce::File& sharedObject, const juce::File& folder);
