#pragma once

#include <array>
#include <optional>
#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "editor/CableShapes.h"
#include "editor/PanelState.h"

/** The painted signal-flow panel under the controls: background, grid, texts, cables and
    cards, as a fixed order of painting steps. Some steps move every frame (the cables'
    dots, the cards' waves and bars); the others stand still until the routing, a cable's
    liveness, the LFO read-out or the scale changes. The panel paints whole or without
    its moving steps, and tells which areas differ between two frames and when the moving
    steps alone, over the still ones, give an area's pixels.
*/
class Panel
{
public:
    enum class Layer { whole, still };

    /** Paints `state` in this layer; every step that misses the clip is skipped. */
    void paint (juce::Graphics&, const PanelState&, Layer);

    /** Builds every cable's curve and outlines anew on each painting, as the reference that
        the painting from kept shapes must match pixel for pixel. */
    void setFromScratch (bool fromScratch) noexcept   { shapesFromScratch = fromScratch; }

    /** One moving shape: where it paints (editor pixels) and its place in the painting order. */
    struct Moving
    {
        enum class Kind { dot, wave, bar } kind;
        int index;    // the route's or the card's
        int order;
        juce::Rectangle<float> shape;
        juce::Rectangle<int> bounds;
    };

    static constexpr int maxMoving = 64;

    struct MovingList
    {
        std::array<Moving, maxMoving> items;
        int size = 0;
    };

    /** Every moving shape of a frame, in painting order. */
    MovingList movingShapes (const PanelState&);

    /** Those of `all` that meet `area`, if painting them alone over the still layer gives the
        whole panel's pixels in `area`: each lies wholly inside it, and no still step that
        comes after one of them in the painting order can touch it. */
    std::optional<MovingList> movingAlone (const MovingList& all, const PanelState&, juce::Rectangle<int> area);

    /** Paints these moving shapes. */
    void paint (juce::Graphics&, const PanelState&, const MovingList&);

    /** The areas that can differ between two frames: where the still layer changes, and
        where only moving shapes do. */
    struct Changes
    {
        std::vector<juce::Rectangle<int>> still, moving;

        void clear()   { still.clear(); moving.clear(); }
    };

    void findChanges (const PanelState& before, const PanelState& after, Changes&);

private:
    const CableShape& shapeOf (int route, bool series, float scale);

    CableShapes shapes;
    std::optional<CableShape> fresh;
    float shapeScale = 1.0f;   // of the last painting, for the areas of frames to come
    bool shapesFromScratch = false;
};
