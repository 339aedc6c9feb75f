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

    /** Where a wave can draw: |wave| stays below 1.05, and mitred corners reach a few widths out. */
    juce::Rectangle<float> waveArea (juce::Rectangle<float> box)
    {
        const float margin = 4.0f * cardLayout::waveWidth;
        return { box.getX() + cardLayout::waveInset - margin, box.getY() + cardLayout::waveCentre - 1.05f * cardLayout::waveAmplitude - margin,
                 box.getWidth() - 2.0f * cardLayout::waveInset + 2.0f * margin, 2.1f * cardLayout::waveAmplitude + 2.0f * margin };
    }

    juce::Rectangle<float> barTrack (juce::Rectangle<float> box)
    {
        return { box.getX() + cardLayout::barInset, box.getBottom() - cardLayout::barFromBottom, box.getWidth() - 2.0f * cardLayout::barInset, cardLayout::barHeight };
    }

    /** The bar's share of its track: 1.6 x level limited to [0, 1], full from 0.625 up. */
    float barFraction (float level) noexcept
    {
        return juce::jlimit (0.0f, 1.0f, cardLayout::barGain * level);
    }
}

void Editor::card (juce::Graphics& g, const juce::String& title, juce::Rectangle<float> box, juce::Colour colour,
                   Signature signature, float level, Layer layer) const
{
    const auto clip = g.getClipBounds().toFloat();
    if (! box.expanded (2.0f).intersects (clip))
        return;

    g.setColour (juce::Colour (panel::colours::cardFill));
    g.fillRoundedRectangle (box, cardLayout::cornerRadius);

    g.setColour (colour.withAlpha (cardLayout::outlineAlpha));
    g.drawRoundedRectangle (box, cardLayout::cornerRadius, cardLayout::outlineThickness);

    const auto titleArea = box.withTrimmedLeft (cardLayout::titleInset).withTrimmedRight (cardLayout::titleInset).withHeight (cardLayout::titleHeight);
    if (titleArea.expanded (4.0f).intersects (clip))
    {
        g.setColour (colour);
        g.setFont (juce::Font (cardLayout::titleFontHeight));
        g.drawText (title, titleArea, juce::Justification::centredLeft, true);
    }

    if (layer == Layer::all && waveArea (box).intersects (clip))
        wave (g, box, colour, signature);

    g.setColour (juce::Colour (panel::colours::barTrack));
    g.fillRect (barTrack (box));

    if (layer == Layer::all)
        bar (g, box, colour, level);
}

void Editor::wave (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour colour, Signature signature) const
{
    g.setColour (colour.withAlpha (cardLayout::waveAlpha));
    g.strokePath (wavePath (box, signatures::waveOf (signature), animationTime), juce::PathStrokeType (cardLayout::waveWidth));
}

void Editor::bar (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour colour, float level) const
{
    const auto track = barTrack (box);
    g.setColour (colour);
    g.fillRect (track.withWidth (track.getWidth() * barFraction (level)));
}
