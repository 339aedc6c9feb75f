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
            constexpr float d = cableLayout::dotDiameter;
            dots[(size_t) k] = { centre.x - 0.5f * d, centre.y - 0.5f * d, d, d };
        }

        return dots;
    }
}

std::array<juce::Rectangle<float>, 3> Editor::dots (juce::Point<float> from, juce::Point<float> to, float scale) const
{
    return dotsAlong (cableShapes.get (from, to, scale), animationTime);
}

void Editor::cable (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, juce::Colour colour,
                    float level, Layer layer) const
{
    // Painting from scratch builds the curve and its outlines anew, as every frame once did.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    std::optional<CableShape> fresh;
    const auto& shape = referencePainting ? fresh.emplace (from, to, scale) : cableShapes.get (from, to, scale);

    const auto clip = g.getClipBounds().toFloat();
    if (! shape.touches (clip.expanded (cableLayout::dotDiameter)))
        return;

    g.setColour (colour.withAlpha (cableLayout::baseAlpha));
    g.fillPath (shape.base);

    // Written so that a NaN level counts as silent.
    if (! (level > cableLayout::liveThreshold))
        return;

    g.setColour (colour.withAlpha (cableLayout::brightAlpha));
    g.fillPath (shape.bright);

    if (layer == Layer::still)
        return;

    for (const auto& dot : dotsAlong (shape, animationTime))
        if (dot.expanded (1.0f).intersects (clip))
            g.fillEllipse (dot);
}
