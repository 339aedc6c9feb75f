#include "editor/Card.h"

#include "editor/FlatPath.h"
#include "editor/Signatures.h"

namespace
{
    namespace cardLayout = panel::card;

    // The widest signature (the folded triangle) reaches 1.02 units from the centre line;
    // the stroke's mitres, its smoothing and a nearly flat edge's crossing, which the renderer
    // can land a few pixels beyond the edge's own span, reach a few pixels further.
    constexpr float waveReach = 1.05f * cardLayout::waveAmplitude;
    constexpr float waveMarginX = 5.0f, waveMarginY = 3.0f;
}

Card::Card (const panel::Card& e) noexcept
    : entry (e), box (e.box.rect()), colour (e.colour)
{
}

juce::Rectangle<int> Card::area() const noexcept
{
    return box.expanded (2.0f).getSmallestIntegerContainer();
}

juce::Rectangle<int> Card::inside() const noexcept
{
    return box.reduced (cardLayout::cornerRadius).getSmallestIntegerContainer();
}

juce::Rectangle<int> Card::waveArea() const noexcept
{
    const float centre = box.getY() + cardLayout::waveCentre;
    return box.reduced (cardLayout::waveInset, 0.0f)
              .withY (centre - waveReach).withHeight (2.0f * waveReach)
              .expanded (waveMarginX, waveMarginY)
              .getSmallestIntegerContainer();
}

void Card::paint (juce::Graphics& g, float time, float level)
{
    if (! g.clipRegionIntersects (area()))
        return;

    {
        // Under the wave the face is its fill alone, which a rectangle paints faster than a copy.
        juce::Graphics::ScopedSaveState aroundWave (g);
        g.excludeClipRegion (waveArea());
        face.draw (g, juce::RectangleList<int> (area()), 0, [this] (juce::Graphics& picture) { paintFace (picture); });
    }

    // Clipped to its area, which a frame repaints as the wave moves: along a row, the renderer
    // can land a nearly flat edge's crossing far off the stroke, tinting pixels by a level.
    if (g.clipRegionIntersects (waveArea()))
    {
        juce::Graphics::ScopedSaveState waveClip (g);
        g.reduceClipRegion (waveArea());
        g.setColour (juce::Colour (panel::colours::cardFill));
        g.fillRect (waveArea());
        g.setColour (colour.withAlpha (cardLayout::waveAlpha));
        g.strokePath (wave (time), juce::PathStrokeType (cardLayout::waveWidth));
    }

    g.setColour (colour);
    g.fillRect (bar (level));
}

void Card::paintFace (juce::Graphics& g) const
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    juce::Path rounded;
    rounded.addRoundedRectangle (box, cardLayout::cornerRadius);
    g.setColour (juce::Colour (panel::colours::cardFill));
    g.fillPath (flatPath (rounded, scale));
    g.setColour (colour.withAlpha (cardLayout::outlineAlpha));
    g.drawRoundedRectangle (box, cardLayout::cornerRadius, cardLayout::outlineThickness);

    g.setColour (colour);
    g.setFont (juce::Font (cardLayout::titleFontHeight));
    g.drawText (entry.title, titleBox(), juce::Justification::centredLeft, true);

    // Before the wave in the painting order, but apart from it: the track never meets the wave.
    g.setColour (juce::Colour (panel::colours::barTrack));
    g.fillRect (track());
}

/** The wave across the card: 100 points, t = i / 99, 9 px per unit around the centre line. */
juce::Path Card::wave (float time) const
{
    const auto signature = signatures::waveOf (entry.signature);
    const float left = box.getX() + cardLayout::waveInset;
    const float width = box.getWidth() - 2.0f * cardLayout::waveInset;
    const float centre = box.getY() + cardLayout::waveCentre;

    juce::Path path;
    path.preallocateSpace (3 * cardLayout::wavePoints);

    for (int i = 0; i < cardLayout::wavePoints; ++i)
    {
        const float t = (float) i / (float) (cardLayout::wavePoints - 1);
        const juce::Point<float> point { left + t * width, centre + cardLayout::waveAmplitude * signature (t, time) };

        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    return path;
}

juce::Rectangle<float> Card::titleBox() const noexcept
{
    return box.reduced (cardLayout::titleInset, 0.0f).withHeight (cardLayout::titleHeight);
}

juce::Rectangle<float> Card::track() const noexcept
{
    return { box.getX() + cardLayout::barInset, box.getBottom() - cardLayout::barFromBottom,
             box.getWidth() - 2.0f * cardLayout::barInset, cardLayout::barHeight };
}

/** The bar's share of its track: 1.6 x level limited to [0, 1], full from 0.625 up. */
juce::Rectangle<float> Card::bar (float level) const noexcept
{
    const auto whole = track();
    return whole.withWidth (whole.getWidth() * juce::jlimit (0.0f, 1.0f, cardLayout::barGain * level));
}
