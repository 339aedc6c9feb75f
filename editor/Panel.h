#pragma once

#include <array>
#include <optional>
#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "editor/Cable.h"
#include "editor/CableShapes.h"
#include "editor/Card.h"
#include "editor/PanelState.h"

/** The painted signal-flow panel under the controls: background, grid, texts, cables and
    cards, as a fixed order of painting steps. Some steps move every frame (the cables'
    dots, the cards' waves and bars); the others stand still until the routing, a cable's
    liveness, the LFO read-out or the scale changes. The panel paints whole or in layers,
    and tells when the moving steps alone, over kept layers, give an area's pixels.
*/
class Panel
{
public:
    /** All of it; all but the moving steps. */
    enum class Layer { whole, still };

    /** Paints `state` in this layer; every step that misses the clip is skipped. Given the
        pixels that g paints (as a canvas does), the cables' strokes, the cards' boxes and
        outlines and the waves fill them directly from their kept runs (see KeptOutline). */
    void paint (juce::Graphics&, const PanelState&, Layer, const PixelArea* = nullptr);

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

    /** The moving shapes that give `area` its pixels when painted over the still layer: those
        that meet it, which must each lie wholly inside it, where no still step after one of
        them in the painting order touches it. Nothing where the area must be painted whole. */
    std::optional<MovingList> composition (const MovingList& all, const PanelState&, juce::Rectangle<int> area);

    /** Paints these moving shapes; the waves into the pixels that g paints, if given. */
    void paint (juce::Graphics&, const PanelState&, const MovingList&, const PixelArea* = nullptr);

    /** A cable's shape at the scale of the last painting: where its dots lie does not depend
        on the scale. Valid until the next call. */
    const CableShape& shapeOf (int route, bool series);

    /** A card's wave at animation time `time` and the scale of the last painting, stroked
        once for all cards; valid until the next call. The waves of the last two times asked
        for are kept: a frame asks for the one before it and its own. */
    const KeptOutline& waveOf (int card, float time);

    /** Where that wave paints (see Card::waveArea), in editor pixels. */
    juce::Rectangle<int> waveAreaOf (int card, float time);

    /** A cable's dots in this frame, found once for all cables. */
    const Cable::Dots& dotsOf (int route, const PanelState&);

private:
    // The steps before the cards; the cards and the steps after them.
    void paintUnder (juce::Graphics&, const PanelState&, bool withDots, const PixelArea*, juce::Rectangle<int> clip);
    void paintOver (juce::Graphics&, const PanelState&, bool withMoving, const PixelArea*, juce::Rectangle<int> clip);

    CableShapes shapes;
    std::optional<CableShape> fresh;

    struct FoundDots
    {
        float time = -1.0f, scale = 0.0f;
        bool series = false;
        std::array<Cable::Dots, panel::numRoutes> dots;
    };

    FoundDots dotsFound;

    struct Waves
    {
        float time = -1.0f, scale = 0.0f;
        std::vector<KeptOutline> outlines;
    };

    std::array<Waves, 2> waves;
    size_t newestWaves = 0;

    const Card::Shape& cardShapeOf (int card);
    std::vector<Card::Shape> cardShapes;   // at cardShapesScale
    std::optional<Card::Shape> freshCard;
    float cardShapesScale = 0.0f;
    float shapeScale = 1.0f;   // of the last painting, for the areas of frames to come
    int pixelWidth = 0;        // of the last pixels painted straight into
    bool shapesFromScratch = false;
};
