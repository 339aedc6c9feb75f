#pragma once

#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "editor/Panel.h"
#include "editor/PanelChanges.h"

/** The panel kept as pixels at the window's physical scale between frames: one image of
    the whole panel and one of its still layer (everything but the dots, waves and bars).
    Each frame paints into them only what changed; the window then copies the canvas, which
    at an identity transform is exact.

    An area is painted with a one-rectangle clip one column wider on each side, and those
    two columns are then put back as they were: rows clip exactly, and the columns take
    what the renderer does differently at a clip's left and right edges, so the area gets
    exactly the pixels of a painting of the whole panel. Where only moving shapes change,
    the area is the still layer's pixels with them painted over, where that gives the same
    (see Panel::composition).
*/
class PanelCanvas
{
public:
    explicit PanelCanvas (Panel& shown) noexcept : panel (shown) {}

    /** Copies the canvas into `g`, whose transform must be this scale with its origin on a
        whole physical pixel; made anew first if it shows another scale or state. `controls`
        are the bounds of the controls over the panel, which repaint themselves. */
    void draw (juce::Graphics& g, float scale, juce::Rectangle<int> bounds, const PanelState&,
               const std::vector<juce::Rectangle<int>>& controls);

    /** Paints the areas that changed from `before` to `after`; false, and nothing done, if
        the canvas does not show `before` (the next draw then makes it anew). */
    bool update (const PanelState& before, const PanelChanges&, const PanelState& after);

private:
    void paintArea (juce::Image&, juce::Rectangle<int> area, Panel::Layer);
    void compose (juce::Rectangle<int> area, const Panel::MovingList&);
    juce::Rectangle<int> physical (juce::Rectangle<int> area) const;

    Panel& panel;
    juce::Image canvas, still;
    float scale = 0.0f;   // none yet
    PanelState shown;
    std::vector<juce::uint8> columns;   // the two put back after an area is painted
    std::vector<juce::Rectangle<int>> changed;   // areas painted since the last draw
};
