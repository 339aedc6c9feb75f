#include "editor/Editor.h"

#include <cmath>

#include "editor/PanelLayout.h"

namespace
{
    namespace c = panel::cables;

    /** One cubic Bezier; both ends leave horizontally with 65 px handles, whatever the distance. */
    juce::Path cablePath (juce::Point<float> from, juce::Point<float> to)
    {
        juce::Path path;
        path.preallocateSpace (10);
        path.startNewSubPath (from);
        path.cubicTo (from.translated (c::handle, 0.0f), to.translated (-c::handle, 0.0f), to);
        return path;
    }
}

void Editor::cable (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, juce::Colour colour,
                    float level) const
{
    const auto path = cablePath (from, to);

    g.setColour (colour.withAlpha (c::baseAlpha));
    g.strokePath (path, juce::PathStrokeType (c::baseWidth));

    // Written so that a NaN level counts as silent.
    if (! (level > c::liveThreshold))
        return;

    g.setColour (colour.withAlpha (c::brightAlpha));
    g.strokePath (path, juce::PathStrokeType (c::brightWidth));

    // All cables move in step: u is a fraction of each cable's own length.
    const float length = path.getLength();

    for (int k = 0; k < c::numDots; ++k)
    {
        const float u = fmodf (c::dotSpeed * animationTime + (float) k / (float) c::numDots, 1.0f);
        const auto centre = path.getPointAlongPath (length * u);
        g.fillEllipse (centre.x - 0.5f * c::dotDiameter, centre.y - 0.5f * c::dotDiameter, c::dotDiameter, c::dotDiameter);
    }
}
