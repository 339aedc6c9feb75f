#pragma once

#include <juce_core/juce_core.h>

/** Rewrites one Turtle file of the LV2 bundle that JUCE wrote, statement by statement
    through serd: every preset (a `pset:Preset` subject, with the blank nodes it holds)
    is left out, since the factory presets take their place, and what is `a lv2:Plugin`
    is also `a lv2:DelayPlugin`, the class that hosts file it under. Running it again
    gives the same file.
*/
void rewriteBundleTurtle (const juce::File& file);
