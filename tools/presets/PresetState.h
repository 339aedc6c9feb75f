#pragma once

#include <juce_core/juce_core.h>

/** The saved state that a host keeps for factory preset `id` (1 to 5): a fresh
    processor's state after the preset box's own handler has applied the preset,
    without the "bypass" child. Loading a state leaves a parameter that it lacks at
    its current value, so the preset leaves bypass as it is, as the preset box does.
*/
juce::MemoryBlock presetState (int id);
