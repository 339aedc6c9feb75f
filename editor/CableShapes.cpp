/*
 * Builds a cable's geometry once and hands it out again while its ends and pixel scale stay the
 * same. Construction strokes the curve at two widths and flattens it into line segments. Those
 * segments serve twice: in short runs they give the boxes for clip tests, and pointAlong() walks
 * them to place a point. get() finds a shape by exact comparison, or builds and stores it.
 */
#include "editor/CableShapes.h"

#include "editor/PanelLayout.h"

namespace
{
    /** One cubic Bezier; both ends leave horizontally with 65 px handles, whatever the distance. */
    juce::Path cablePath (juce::Point<float> from, juce::Point<float> to)
    {
        juce::Path path;
        // Three values for the start (marker, x, y) and seven for the cubic (marker and three
        // points).
        path.preallocateSpace (10);
        path.startNewSubPath (from);
        path.cubicTo (from.translated (panel::cables::handle, 0.0f), to.translated (-panel::cables::handle, 0.0f), to);
        return path;
    }

    juce::Path outline (const juce::Path& curve, float width, float scale)
    {
        juce::Path stroke;
        juce::PathStrokeType (width).createStrokedPath (stroke, curve, {}, scale);
        return stroke;
    }
}

// Members initialise in declaration order: `curve` and `scale` must stay declared before the
// length and outlines computed from them.
CableShape::CableShape (juce::Point<float> start, juce::Point<float> end, float pixelScale)
    : from (start), to (end), scale (pixelScale), curve (cablePath (start, end)), length (curve.getLength()),
      base (outline (curve, panel::cables::baseWidth, scale), scale), bright (outline (curve, panel::cables::brightWidth, scale), scale)
{
    // Runs of two flat segments, grown by half the wider stroke, the flattening tolerance and smoothing.
    constexpr int run = 2;
    const float margin = 0.5f * juce::jmax (panel::cables::baseWidth, panel::cables::brightWidth) + 2.0f;
    juce::PathFlatteningIterator flat (curve);
    juce::Rectangle<float> piece;
    int n = 0;

    while (flat.next())
    {
        segments.emplace_back (flat.x1, flat.y1, flat.x2, flat.y2);
        // The margin also gives a level or upright segment, whose own box has no area, a non-empty
        // one.
        const auto segment = juce::Rectangle<float> (segments.back().getStart(), segments.back().getEnd()).expanded (margin);
        piece = n == 0 ? segment : piece.getUnion (segment);

        if (++n == run)
        {
            pieces.push_back (piece);
            n = 0;
        }
    }

    // An odd count leaves one segment over: five make boxes of two, two and one.
    if (n > 0)
        pieces.push_back (piece);

    for (const auto& p : pieces)
        reach = reach.isEmpty() ? p : reach.getUnion (p);
}

// With segments 10 and 20 long, distance 25 leaves 15 after the first and lands 15 along the
// second. Beyond the end it gives the last point.
juce::Point<float> CableShape::pointAlong (float distance) const noexcept
{
    for (const auto& line : segments)
    {
        const auto lineLength = line.getLength();

        if (distance <= lineLength)
            return line.getPointAlongLine (distance);

        distance -= lineLength;
    }

    return segments.empty() ? juce::Point<float>() : segments.back().getEnd();
}

const CableShape& CableShapes::get (juce::Point<float> from, juce::Point<float> to, float scale)
{
    for (const auto& shape : shapes)
        if (shape.from == from && shape.to == to && shape.scale == scale)
            return shape;

    // A new scale makes the old shapes useless.
    if (! shapes.empty() && shapes.front().scale != scale)
        shapes.clear();

    // All stored shapes share one scale, so checking the front one was enough. Growth past the
    // reserved capacity moves them, which invalidates earlier references.
    return shapes.emplace_back (from, to, scale);
}
