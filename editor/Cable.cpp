#include "editor/Cable.h"

#include <cmath>

namespace cableLayout = panel::cables;

Cable::Cable (const CableShape& s, juce::Colour c, float level) noexcept
    : shape (s), colour (c), live (isLive (level))
{
}

void Cable::paintStill (juce::Graphics& g, const PixelArea* target) const
{
    if (! meets (shape, g.getClipBounds()))
        return;

    shape.base.fill (g, colour.withAlpha (cableLayout::baseAlpha), target);

    if (live)
        shape.bright.fill (g, colour.withAlpha (cableLayout::brightAlpha), target);
}

void Cable::paintDots (juce::Graphics& g, const Dots& places) const
{
    if (! live)
        return;

    // The clip's bounds, read once: asking the renderer about each dot costs more than a
    // dot painted outside a clip of several rectangles, which paints nothing.
    const auto clip = g.getClipBounds();
    for (const auto& dot : places)
        if (clip.intersects (dot.expanded (1.0f).getSmallestIntegerContainer()))
            paintDot (g, colour, dot);
}

void Cable::paintDot (juce::Graphics& g, juce::Colour colour, juce::Rectangle<float> dot)
{
    g.setColour (colour.withAlpha (cableLayout::brightAlpha));
    g.fillEllipse (dot);
}

Cable::Dots Cable::dots (const CableShape& shape, float time) noexcept
{
    Dots dots;

    for (int k = 0; k < cableLayout::numDots; ++k)
    {
        const float u = fmodf (cableLayout::dotSpeed * time + (float) k / (float) cableLayout::numDots, 1.0f);
        const auto centre = shape.pointAlong (shape.length * u);
        dots[(size_t) k] = { centre.x - 0.5f * cableLayout::dotDiameter, centre.y - 0.5f * cableLayout::dotDiameter,
                             cableLayout::dotDiameter, cableLayout::dotDiameter };
    }

    return dots;
}

bool Cable::meets (const CableShape& shape, juce::Rectangle<int> area) noexcept
{
    const auto within = area.toFloat();
    if (! shape.reach.intersects (within))
        return false;

    for (const auto& piece : shape.pieces)
        if (piece.intersects (within))
            return true;

    return false;
}

// The curve's bounds hold its control points too: wider than the strokes, never narrower.
juce::Rectangle<int> Cable::area (const CableShape& shape) noexcept
{
    return shape.curve.getBounds().expanded (cableLayout::dotDiameter).getSmallestIntegerContainer();
}
