#include "editor/Editor.h"

#include "editor/PanelLayout.h"
#include "editor/Signatures.h"

namespace
{
    namespace cardLayout = panel::card;

    /** The wave across the card: 100 points, t = i / 99, 9 px per unit around the centre line. */
    juce::Path wavePath (juce::Rectangle<float> box, signatures::Wave wave, float time)
    {
        juce::Path path;
        path.preallocateSpace (3 * cardLayout::wavePoints + 1);

        const float left = box.getX() + cardLayout::waveInset;
        const float width = box.getWidth() - 2.0f * cardLayout::waveInset;
        const float centre = box.getY() + cardLayout::waveCentre;

        for (int i = 0; i < cardLayout::wavePoints; ++i)
        {
            const float t = (float) i / (float) (cardLayout::wavePoints - 1);
            const juce::Point<float> point { left + t * width, centre + cardLayout::waveAmplitude * wave (t, time) };

            if (i == 0)
                path.startNewSubPath (point);
            else
                path.lineTo (point);
        }

        return path;
    }

    // Past half the outline's width, a pixel of smoothing and how far a corner's arc leaves
    // the box's edges (3.7 px); whole pixels inside the box's whole-pixel edges.
    constexpr float outlineReach = 4.0f;

    /** Whether the clip meets `outer` outside `inner`. */
    bool clipReachesRing (const juce::Graphics& g, juce::Rectangle<int> outer, juce::Rectangle<int> inner)
    {
        juce::RectangleList<int> ring (outer);
        ring.subtract (inner);
        for (const auto& part : ring)
            if (g.clipRegionIntersects (part))
                return true;

        return false;
    }

    juce::Rectangle<float> barTrack (juce::Rectangle<float> box)
    {
        return { box.getX() + cardLayout::barInset, box.getBottom() - cardLayout::barFromBottom, box.getWidth() - 2.0f * cardLayout::barInset, cardLayout::barHeight };
    }
}

/** |wave| stays below 1.05, and mitred corners reach a few widths out. */
juce::Rectangle<float> Editor::waveArea (juce::Rectangle<float> box) noexcept
{
    const float margin = 4.0f * cardLayout::waveWidth;
    return { box.getX() + cardLayout::waveInset - margin, box.getY() + cardLayout::waveCentre - 1.05f * cardLayout::waveAmplitude - margin,
             box.getWidth() - 2.0f * cardLayout::waveInset + 2.0f * margin, 2.1f * cardLayout::waveAmplitude + 2.0f * margin };
}

/** The bar's share of its track: 1.6 x level limited to [0, 1], full from 0.625 up. */
juce::Rectangle<float> Editor::barOf (juce::Rectangle<float> box, float level) noexcept
{
    const auto track = barTrack (box);
    return track.withWidth (track.getWidth() * juce::jlimit (0.0f, 1.0f, cardLayout::barGain * level));
}

void Editor::card (juce::Graphics& g, const juce::String& title, juce::Rectangle<float> box, juce::Colour colour,
                   Signature signature, float level) const
{
    if (! g.clipRegionIntersects (box.expanded (2.0f).getSmallestIntegerContainer()))
        return;

    // Everything a card paints lies inside its box and outline; see narrowClip.
    juce::Graphics::ScopedSaveState saved (g);
    const auto area = box.expanded (2.0f).getSmallestIntegerContainer();
    narrowClip (g, area);

    g.setColour (juce::Colour (panel::colours::cardFill));
    g.fillRoundedRectangle (box, cardLayout::cornerRadius);

    // The outline and its rounded corners keep within a few pixels of the box's edge, where
    // the waves and bars, repainted every frame, never reach.
    const auto inner = box.reduced (outlineReach).getSmallestIntegerContainer();
    if (clipReachesRing (g, area, inner))
    {
        g.setColour (colour.withAlpha (cardLayout::outlineAlpha));
        g.drawRoundedRectangle (box, cardLayout::cornerRadius, cardLayout::outlineThickness);
    }

    const auto titleArea = box.withTrimmedLeft (cardLayout::titleInset).withTrimmedRight (cardLayout::titleInset).withHeight (cardLayout::titleHeight);
    if (g.clipRegionIntersects (titleArea.expanded (4.0f).getSmallestIntegerContainer()))
    {
        g.setColour (colour);
        g.setFont (juce::Font (cardLayout::titleFontHeight));
        g.drawText (title, titleArea, juce::Justification::centredLeft, true);
    }

    if (g.clipRegionIntersects (waveArea (box).getSmallestIntegerContainer()))
        wave (g, box, colour, signature);

    g.setColour (juce::Colour (panel::colours::barTrack));
    g.fillRect (barTrack (box));

    g.setColour (colour);
    g.fillRect (barOf (box, level));
}

void Editor::wave (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour colour, Signature signature) const
{
    g.setColour (colour.withAlpha (cardLayout::waveAlpha));
    g.strokePath (wavePath (box, signatures::waveOf (signature), animationTime), juce::PathStrokeType (cardLayout::waveWidth));
}
