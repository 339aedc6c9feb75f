#pragma once

#include <array>

#include <juce_graphics/juce_graphics.h>

#include "editor/CableShapes.h"
#include "editor/PanelLayout.h"

/** One patch cable as the panel paints it: faint always, bright with three travelling
    dots while its level is above the threshold. The still part (the strokes) and the
    moving part (the dots) paint apart, so that a frame can repaint the dots alone.
*/
class Cable
{
public:
    using Dots = std::array<juce::Rectangle<float>, panel::cables::numDots>;

    Cable (const CableShape& shape, juce::Colour colour, float level) noexcept;

    /** Written so that a NaN level counts as silent. */
    static bool isLive (float level) noexcept   { return level > panel::cables::liveThreshold; }

    /** The faint stroke, and the bright one while live; nothing where the shape misses the clip.
        Given the pixels that g paints at the shape's scale, the strokes fill them straight
        from their kept runs (see KeptOutline). */
    void paintStill (juce::Graphics&, const PixelArea* = nullptr) const;

    /** These dots (see dots()) where they meet the clip, while live. */
    void paintDots (juce::Graphics&, const Dots&) const;

    /** One dot of a cable of this colour. */
    static void paintDot (juce::Graphics&, juce::Colour, juce::Rectangle<float> dot);

    /** The bounds of the three dots at animation time `time`. All cables move in step: a dot
        travels a fraction of its own cable's length. */
    static Dots dots (const CableShape&, float time) noexcept;

    /** Whether the strokes can touch `area` (editor pixels). */
    static bool meets (const CableShape&, juce::Rectangle<int> area) noexcept;

    /** Where the cable can paint, its dots included. */
    static juce::Rectangle<int> area (const CableShape&) noexcept;

private:
    const CableShape& shape;
    const juce::Colour colour;
    const bool live;
};
