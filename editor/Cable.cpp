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

    juce::Path outline (const juce::Path& curve, float width, float scale)
    {
        juce::Path stroke;
        juce::PathStrokeType (width).createStrokedPath (stroke, curve, {}, scale);
        return stroke;
    }

    // A nearly flat edge's crossing can land a little beyond the edge's own span: a few
    // pixels around the outline hold everything that its fill touches.
    constexpr float reach = 3.0f;
}

CableShape::CableShape (juce::Point<float> start, juce::Point<float> end)
    : from (start), to (end), curve (cablePath (start, end)), length (curve.getLength()),
      area (outline (curve, cableLayout::baseWidth, 1.0f).getBounds().expanded (reach).getSmallestIntegerContainer())
{
}

void CableShape::strokeAt (float pixelScale)
{
    if (scale == pixelScale)
        return;

    scale = pixelScale;
    base = outline (curve, cableLayout::baseWidth, scale);
    bright = outline (curve, cableLayout::brightWidth, scale);
}

Cable::Cable (CableShape& s, juce::Colour c, float level) noexcept
    : shape (s), colour (c), live (isLive (level))
{
}

void Cable::paint (juce::Graphics& g, const Dots& dots) const
{
    if (! g.clipRegionIntersects (shape.area))
        return;

    // Each fill within its own area: the renderer builds a shape's edge table across the
    // whole clip, and cuts it by every rectangle of the clip, however far away.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    shape.strokeAt (scale);
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (shape.area);
        g.setColour (colour.withAlpha (cableLayout::baseAlpha));
        g.fillPath (shape.base);

        if (! live)
            return;

        g.setColour (colour.withAlpha (cableLayout::brightAlpha));
        g.fillPath (shape.bright);
    }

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
