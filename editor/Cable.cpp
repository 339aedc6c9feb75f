#include "editor/Editor.h"

#include <cmath>
#include <optional>

#include "editor/PanelLayout.h"

namespace
{
    namespace cableLayout = panel::cables;

    /** All cables move in step: u is a fraction of each cable's own length. */
    std::array<juce::Rectangle<float>, cableLayout::numDots> dotsAlong (const CableShape& shape, float time)
    {
        std::array<juce::Rectangle<float>, cableLayout::numDots> dots;

        for (int k = 0; k < cableLayout::numDots; ++k)
        {
            const float u = fmodf (cableLayout::dotSpeed * time + (float) k / (float) cableLayout::numDots, 1.0f);
            const auto centre = shape.pointAlong (shape.length * u);
            dots[(size_t) k] = { centre.x - 0.5f * cableLayout::dotDiameter, centre.y - 0.5f * cableLayout::dotDiameter, cableLayout::dotDiameter, cableLayout::dotDiameter };
        }

        return dots;
    }
}

// Where the dots lie does not depend on the scale, so the shapes of the last painting serve.
std::array<juce::Rectangle<float>, 3> Editor::dots (juce::Point<float> from, juce::Point<float> to, float time) const
{
    return dotsAlong (cableShapes.get (from, to, paintedScale), time);
}

// The curve's bounds hold its control points too: wider than the strokes, never narrower.
juce::Rectangle<int> Editor::cableArea (juce::Point<float> from, juce::Point<float> to) const
{
    return cableShapes.get (from, to, paintedScale).curve.getBounds().expanded (cableLayout::dotDiameter).getSmallestIntegerContainer();
}

void Editor::cable (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, juce::Colour colour,
                    float level) const
{
    // Painting from scratch builds the curve and its outlines anew, as every frame once did.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    std::optional<CableShape> fresh;
    const auto& shape = referencePainting ? fresh.emplace (from, to, scale) : cableShapes.get (from, to, scale);

    // Band by band of the rows where the cable meets the clip, so that the framework clips
    // each band against only the part of the region in it (see narrowClip).
    const auto rows = shape.rowsWithin (g);
    const auto columns = shape.base.getBounds().getSmallestIntegerContainer().expanded (1);
    const bool live = level > cableLayout::liveThreshold;  // written so that a NaN level counts as silent

    for (int i = 0; i < rows.getNumRanges(); ++i)
    {
        juce::Graphics::ScopedSaveState saved (g);
        if (! narrowClip (g, columns.withTop (rows.getRange (i).getStart()).withBottom (rows.getRange (i).getEnd())))
            continue;

        g.setColour (colour.withAlpha (cableLayout::baseAlpha));
        g.fillPath (shape.base);

        if (live)
        {
            g.setColour (colour.withAlpha (cableLayout::brightAlpha));
            g.fillPath (shape.bright);
        }
    }

    if (! live)
        return;

    g.setColour (colour.withAlpha (cableLayout::brightAlpha));
    for (const auto& dot : dotsAlong (shape, animationTime))
        if (g.clipRegionIntersects (dot.expanded (1.0f).getSmallestIntegerContainer()))
            fillEllipseWithin (g, dot);
}
