#pragma once

#include <array>

#include <juce_graphics/juce_graphics.h>

#include "editor/PanelLayout.h"

/** A patch cable's curve, measured once, with its two stroked outlines kept for the pixel
    scale last painted at. Graphics::strokePath strokes at the context's pixel scale and
    fills the outline, so filling a kept outline paints the same pixels without stroking
    the curve again on every frame.
*/
struct CableShape
{
    CableShape (juce::Point<float> from, juce::Point<float> to);

    /** Makes the outlines for this physical pixel scale, unless they are for it already. */
    void strokeAt (float scale);

    juce::Point<float> from, to;
    juce::Path curve;
    float length;
    juce::Rectangle<int> area;   // where the strokes can paint
    float scale = 0.0f;
    juce::Path base, bright;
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

    /** The strokes, then these dots (see dots()) while live; what misses the clip is skipped. */
    void paint (juce::Graphics&, const Dots&) const;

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
