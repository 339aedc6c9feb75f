#pragma once

#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "editor/Panel.h"
#include "editor/PanelState.h"

/** The areas of the panel (editor pixels) that can differ between two frames: where its
    still layer changes (the routing, a cable turning live or dim, the LFO read-out), and
    where only moving shapes do (each dot's old and new place, merged with the dots near
    it; the waves; the bars). Kept between frames, so that a frame reuses the storage.
*/
struct PanelChanges
{
    std::vector<juce::Rectangle<int>> still, moving;

    void find (Panel&, const PanelState& before, const PanelState& after);
};
