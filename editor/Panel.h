#pragma once

#include <array>
#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "editor/Cable.h"
#include "editor/Card.h"
#include "editor/KeptPicture.h"
#include "editor/PanelState.h"

/** The painted signal-flow panel under the controls: background, grid, texts, cables and
    cards, in a fixed order of painting steps, each skipped where it misses the clip.

    Only the cables' dots, the cards' waves and bars and the LFO read-out move; the rest
    changes only with the switches and with a cable's lighting up or going dark. A frame
    asks for a repaint of where those can have changed (see addChanges()), and the framework
    clips the painting to that: dots pass under the cards and under later cables as in a
    painting of the whole panel, because the whole order is painted there. What stands still
    (each cable's strokes, each card's face, the mix node) is copied from kept pictures, and
    nothing is painted where a card's opaque face will cover it.
*/
class Panel
{
public:
    Panel();

    /** Paints `state`; every step that misses the clip is skipped. */
    void paint (juce::Graphics&, const PanelState&);

    /** Adds the areas (editor pixels) where a painting of `after` can differ from one of `before`. */
    void addChanges (const PanelState& before, const PanelState& after, juce::RectangleList<int>& areas);

private:
    /** A route's cable, where it ends while the delays run in parallel or in series. */
    CableShape& shapeOf (int route, bool series);

    /** Every cable's dots at this time and routing, found once for both the frame's areas and its painting. */
    const Cable::Dots& dotsOf (int route, const PanelState&);

    std::vector<CableShape> shapes, seriesShapes;   // in routing order
    std::vector<Card> cards;   // in card order
    KeptPicture mixNode;

    struct FoundDots
    {
        float time = -1.0f;
        bool series = false;
        std::array<Cable::Dots, panel::numRoutes> dots;
    };

    std::array<FoundDots, 2> found;   // the frame before and this one
    size_t newest = 0;
};
