#include "editor/Cable.h"

#include <cmath>

#include "editor/FlatPath.h"

namespace cableLayout = panel::cables;

namespace
{
    /** One cubic Bezier; both ends leave horizontally with 65 px handles, whatever the distance. */
    juce::Path cablePath (juce::Point<float> from, juce::Point<float> to)
    {
        juce::Path path;
        path.startNewSubPath (from);
        path.cubicTo (from.translated (cableLayout::handle, 0.0f), to.translated (-cableLayout::handle, 0.0f), to);
        return path;
    }

    // A nearly flat edge's crossing can land a little beyond the edge's own span: a few
    // pixels around the strokes hold everything that their fill touches.
    constexpr float reach = 3.0f;

    /** Boxes along the curve, each short enough that a frame's scattered areas seldom
        meet more than one of them at a time. */
    juce::RectangleList<int> footprintOf (const juce::Path& curve)
    {
        constexpr float longest = 40.0f;   // width plus height of a box's stretch of curve
        constexpr float margin = 0.5f * cableLayout::baseWidth + reach;   // the wider stroke's
        juce::RectangleList<int> footprint;
        juce::Path stretch;

        for (juce::PathFlatteningIterator i (curve); i.next();)
        {
            if (stretch.isEmpty())
                stretch.startNewSubPath (i.x1, i.y1);

            stretch.lineTo (i.x2, i.y2);
            const auto box = stretch.getBounds();

            if (box.getWidth() + box.getHeight() > longest || i.isLastInSubpath())
            {
                KeptPicture::addTo (footprint, box.expanded (margin));
                stretch.clear();
            }
        }

        return footprint;
    }
}

CableShape::CableShape (juce::Point<float> start, juce::Point<float> end)
    : from (start), to (end), curve (cablePath (start, end)), length (curve.getLength()),
      footprint (footprintOf (curve)), area (footprint.getBounds())
{
}

Cable::Cable (CableShape& s, juce::Colour c, float level) noexcept
    : shape (s), colour (c), live (isLive (level))
{
}

void Cable::paint (juce::Graphics& g, const Dots& dots) const
{
    if (! g.clipRegionIntersects (shape.area))
        return;

    shape.body.draw (g, shape.footprint, live ? 1 : 0, [this] (juce::Graphics& picture) { paintStrokes (picture); });

    if (! live)
        return;

    // Each dot within its own area: the renderer builds a shape's edge table across the
    // whole clip, and cuts it by every rectangle of the clip, however far away.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    for (const auto& dot : dots)
    {
        if (! g.clipRegionIntersects (area (dot)))
            continue;

        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (area (dot));
        g.setColour (colour.withAlpha (cableLayout::brightAlpha));
        g.fillPath (flatEllipse (dot, scale));
    }
}

void Cable::paintStrokes (juce::Graphics& g) const
{
    g.setColour (colour.withAlpha (cableLayout::baseAlpha));
    g.strokePath (shape.curve, juce::PathStrokeType (cableLayout::baseWidth));

    if (live)
    {
        g.setColour (colour.withAlpha (cableLayout::brightAlpha));
        g.strokePath (shape.curve, juce::PathStrokeType (cableLayout::brightWidth));
    }
}

Cable::Dots Cable::dots (const CableShape& shape, float time)
{
    Dots dots;

    for (int k = 0; k < cableLayout::numDots; ++k)
    {
        const float u = fmodf (cableLayout::dotSpeed * time + (float) k / (float) cableLayout::numDots, 1.0f);
        const auto centre = shape.curve.getPointAlongPath (shape.length * u);
        dots[(size_t) k] = { centre.x - 0.5f * cableLayout::dotDiameter, centre.y - 0.5f * cableLayout::dotDiameter,
                             cableLayout::dotDiameter, cableLayout::dotDiameter };
    }

    return dots;
}

juce::Rectangle<int> Cable::area (juce::Rectangle<float> dot) noexcept
{
    return dot.expanded (reach).getSmallestIntegerContainer();
}
