#pragma once

#include <juce_core/juce_core.h>

/** Rewrites one Turtle file of the LV2 bundle that JUCE wrote, statement by statement
    through serd: every preset (a subject typed as LV2's Preset, with the blank nodes it
    holds) is left out, for the factory presets take their place; what is an lv2:Plugin
    is also an lv2:DelayPlugin, the class hosts file it under; and the maker's e-mail
    address becomes a mailto: IRI. Running it again gives the same file. */
void rewriteBundleTurtle (const juce::File& file);
