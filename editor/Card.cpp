#include "editor/Editor.h"

#include "editor/PanelLayout.h"
#include "editor/Signatures.h"

namespace
{
    namespace c = panel::card;

    /** The wave across the card: 100 points, t = i / 99, 9 px per unit around the centre line. */
    juce::Path wavePath (juce::Rectangle<float> box, signatures::Wave wave, float time)
    {
        juce::Path path;
        path.preallocateSpace (3 * c::wavePoints + 1);

        const float left = box.getX() + c::waveInset;
        const float width = box.getWidth() - 2.0f * c::waveInset;
        const float centre = box.getY() + c::waveCentre;

        for (int i = 0; i < c::wavePoints; ++i)
        {
            const float t = (float) i / (float) (c::wavePoints - 1);
            const juce::Point<float> point { left + t * width, centre + c::waveAmplitude * wave (t, time) };

            if (i == 0)
                path.startNewSubPath (point);
            else
                path.lineTo (point);
        }

        return path;
    }

    /** The bar's share of its track: 1.6 x level limited to [0, 1], full from 0.625 up. */
    float barFraction (float level) noexcept
    {
        return juce::jlimit (0.0f, 1.0f, c::barGain * level);
    }
}

void Editor::card (juce::Graphics& g, const juce::String& title, juce::Rectangle<float> box, juce::Colour colour,
                   Signature signature, float level) const
{
    g.setColour (juce::Colour (panel::colours::cardFill));
    g.fillRoundedRectangle (box, c::cornerRadius);

    g.setColour (colour.withAlpha (c::outlineAlpha));
    g.drawRoundedRectangle (box, c::cornerRadius, c::outlineThickness);

    g.setColour (colour);
    g.setFont (juce::Font (c::titleFontHeight));
    g.drawText (title, box.withTrimmedLeft (c::titleInset).withTrimmedRight (c::titleInset).withHeight (c::titleHeight),
                juce::Justification::centredLeft, true);

    g.setColour (colour.withAlpha (c::waveAlpha));
    g.strokePath (wavePath (box, signatures::waveOf (signature), animationTime), juce::PathStrokeType (c::waveWidth));

    const auto track = juce::Rectangle<float> (box.getX() + c::barInset, box.getBottom() - c::barFromBottom,
                                               box.getWidth() - 2.0f * c::barInset, c::barHeight);
    g.setColour (juce::Colour (panel::colours::barTrack));
    g.fillRect (track);

    g.setColour (colour);
    g.fillRect (track.withWidth (track.getWidth() * barFraction (level)));
}
