#pragma once

#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "editor/KeptOutline.h"

/** A patch cable's curve and its two stroked outlines at one pixel scale, with the
    bounds of short runs of the outline (`pieces`), so that a frame tells cheaply whether
    an area meets the cable. Filling an outline gives exactly the pixels of stroking the
    curve at that scale.
*/
struct CableShape
{
    CableShape (juce::Point<float> from, juce::Point<float> to, float scale);

    /** The point `distance` along the curve, as juce::Path::getPointAlongPath finds it,
        from the flat segments kept here instead of flattening the curve again. */
    juce::Point<float> pointAlong (float distance) const noexcept;

    juce::Point<float> from, to;
    float scale;
    juce::Path curve;
    float length;
    KeptOutline base, bright;
    std::vector<juce::Line<float>> segments;
    std::vector<juce::Rectangle<float>> pieces;
    juce::Rectangle<float> reach;   // of all the pieces
};

/** The shapes of the cables a panel draws, kept while the scale stays the same. */
class CableShapes
{
public:
    CableShapes()   { shapes.reserve (24); }

    /** The shape at `scale`; valid until the next call. */
    const CableShape& get (juce::Point<float> from, juce::Point<float> to, float scale);

private:
    std::vector<CableShape> shapes;
};
