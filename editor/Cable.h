#pragma once

#include <array>

#include <juce_graphics/juce_graphics.h>

#include "editor/KeptPicture.h"
#include "editor/PanelLayout.h"

/** A patch cable's curve, measured once, with the picture of its strokes, dark or lit,
    kept so that a frame copies it instead of filling the strokes again.
*/
struct CableShape
{
    CableShape (juce::Point<float> from, juce::Point<float> to);

    juce::Point<float> from, to;
    juce::Path curve;
    float length;
    juce::RectangleList<int> footprint;   // boxes along the curve that hold everything its strokes paint
    juce::Rectangle<int> area;            // their bounds
    KeptPicture body;
};

/** One patch cable as the panel paints it: faint always; while its level is above the
    threshold also bright, with three dots that travel from its start to its end.
*/
class Cable
{
public:
    using Dots = std::array<juce::Rectangle<float>, panel::cables::numDots>;

    Cable (CableShape&, juce::Colour, float level) noexcept;

    /** Written so that a NaN level counts as silent. */
    static bool isLive (float level) noexcept   { return level > panel::cables::liveThreshold; }

    /** The strokes, from the shape's kept picture, then these dots (see dots()) while live;
        what misses the clip is skipped. */
    void paint (juce::Graphics&, const Dots&) const;

    /** The strokes alone, filled straight into `g`: what the kept picture holds. */
    void paintStrokes (juce::Graphics&) const;

    /** The dots at animation time `time`. All cables move in step: a dot travels a fraction
        of its own cable's length. */
    static Dots dots (const CableShape&, float time);

    /** Where a dot can paint. */
    static juce::Rectangle<int> area (juce::Rectangle<float> dot) noexcept;

private:
    CableShape& shape;
    const juce::Colour colour;
    const bool live;
};
