#pragma once

#include <juce_graphics/juce_graphics.h>

#include "editor/KeptOutline.h"
#include "editor/PanelLayout.h"

/** One module card as the panel paints it: box, outline and title (still), the animated
    wave signature, the bar's track (still) and the measured-signal bar, in that order,
    each apart so that a frame can repaint the moving parts alone.
*/
class Card
{
public:
    explicit Card (const panel::Card& entry) noexcept;

    /** Where the card's box and outline can paint. */
    juce::Rectangle<int> area() const noexcept;

    /** The box and its outline as they fill at one physical pixel scale, kept so that a
        frame fills them without building them anew: the same pixels. */
    struct Shape
    {
        Shape (const Card&, float scale);
        KeptOutline box, outline;
    };

    /** The box, its outline and title in this shape; only what meets the clip. Given the
        pixels that g paints, the box and outline fill them directly (see KeptOutline). */
    void paintStill (juce::Graphics&, const Shape&, const PixelArea* = nullptr) const;

    /** The wave at animation time `time`, stroked as the framework strokes it at this
        physical pixel scale. */
    juce::Path wave (float time, float scale) const;

    /** This wave (see wave()), where its area (see waveArea()) meets the clip; into the
        pixels that g paints, if given. */
    void paintWave (juce::Graphics&, const KeptOutline& wave, juce::Rectangle<int> area, const PixelArea* = nullptr) const;
    void paintTrack (juce::Graphics&) const;
    void paintBar (juce::Graphics&, float level) const;

    /** Where this wave (see wave()) paints at this scale, in pixels this wide: what its edge
        table touches, wherever the renderer lands a crossing. */
    static juce::Rectangle<int> waveArea (const KeptOutline& wave, float scale, int width);

    /** The bar's track, and the part of it that `level` fills. */
    juce::Rectangle<float> track() const noexcept;
    juce::Rectangle<float> bar (float level) const noexcept;

private:
    const panel::Card& entry;
    const juce::Rectangle<float> box;
    const juce::Colour colour;
};
