#include "editor/Card.h"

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

    // As Graphics::fillRoundedRectangle and strokePath build them.
    juce::Path roundedBox (juce::Rectangle<float> box)
    {
        juce::Path path;
        path.addRoundedRectangle (box, cardLayout::cornerRadius);
        return path;
    }

    juce::Path outlineOf (juce::Rectangle<float> box, float scale)
    {
        juce::Path stroke;
        juce::PathStrokeType (cardLayout::outlineThickness).createStrokedPath (stroke, roundedBox (box), {}, scale);
        return stroke;
    }
}

Card::Card (const panel::Card& e) noexcept
    : entry (e), box (e.box.rect()), colour (e.colour)
{
}

juce::Rectangle<int> Card::area() const noexcept
{
    return box.expanded (2.0f).getSmallestIntegerContainer();
}

Card::Shape::Shape (const Card& card, float scale)
    : box (roundedBox (card.box), scale), outline (outlineOf (card.box, scale), scale)
{
}

void Card::paintStill (juce::Graphics& g, const Shape& shape, const PixelArea* target) const
{
    if (! g.clipRegionIntersects (area()))
        return;

    shape.box.fill (g, juce::Colour (panel::colours::cardFill), target);

    // The outline and its rounded corners keep within a few pixels of the box's edge, where
    // the waves and bars, repainted every frame, never reach.
    if (clipReachesRing (g, area(), box.reduced (outlineReach).getSmallestIntegerContainer()))
        shape.outline.fill (g, colour.withAlpha (cardLayout::outlineAlpha), target);

    // The title becomes a string only for a card whose title meets the clip.
    const auto titleArea = box.withTrimmedLeft (cardLayout::titleInset).withTrimmedRight (cardLayout::titleInset).withHeight (cardLayout::titleHeight);
    if (g.clipRegionIntersects (titleArea.expanded (4.0f).getSmallestIntegerContainer()))
    {
        g.setColour (colour);
        g.setFont (juce::Font (cardLayout::titleFontHeight));
        g.drawText (entry.title, titleArea, juce::Justification::centredLeft, true);
    }
}

// As Graphics::strokePath strokes it.
juce::Path Card::wave (float time, float scale) const
{
    // Room for the outline, both sides and their mitres, with some to spare (three floats a
    // move): the stroker would otherwise grow the path a little at a time.
    juce::Path stroke;
    stroke.preallocateSpace (24 * cardLayout::wavePoints);
    juce::PathStrokeType (cardLayout::waveWidth).createStrokedPath (stroke, wavePath (box, signatures::waveOf (entry.signature), time), {}, scale);
    return stroke;
}

void Card::paintWave (juce::Graphics& g, const KeptOutline& shape, juce::Rectangle<int> area, const PixelArea* target) const
{
    if (g.clipRegionIntersects (area))
        shape.fill (g, colour.withAlpha (cardLayout::waveAlpha), target);
}

void Card::paintTrack (juce::Graphics& g) const
{
    g.setColour (juce::Colour (panel::colours::barTrack));
    g.fillRect (track());
}

void Card::paintBar (juce::Graphics& g, float level) const
{
    g.setColour (colour);
    g.fillRect (bar (level));
}

// Along its rows the renderer can land a nearly flat edge's crossing some pixels off the
// edge's own span, past the stroke's outline: the pixels it touches say where it paints.
// Before the width of the pixels is known, the outline and a few widths either side hold
// most of it.
juce::Rectangle<int> Card::waveArea (const KeptOutline& wave, float scale, int width)
{
    const auto touched = wave.footprint (width);
    if (touched.isEmpty())
        return wave.path.getBounds().expanded (4.0f * cardLayout::waveWidth, 1.0f).getSmallestIntegerContainer();

    return (touched.toFloat() / scale).getSmallestIntegerContainer();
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
