#pragma once

#include <juce_graphics/juce_graphics.h>

#include "editor/KeptPicture.h"
#include "editor/PanelLayout.h"

/** One module card as the panel paints it: the box with its outline and title, the animated
    wave signature, the bar's track and the measured-signal bar, in that order. Only the wave
    and the bar move; each keeps to an area of its own, which a frame repaints when it moves.
    The rest, the card's face, comes from a kept picture.
*/
class Card
{
public:
    explicit Card (const panel::Card& entry) noexcept;

    /** The card at animation time `time` showing `level`; what misses the clip is skipped. */
    void paint (juce::Graphics&, float time, float level);

    /** Where the card can paint at all. */
    juce::Rectangle<int> area() const noexcept;

    /** Where the face is opaque: the box but for its rounded corners and its outline. */
    juce::Rectangle<int> inside() const noexcept;

    /** Where the wave can paint, at any animation time. */
    juce::Rectangle<int> waveArea() const noexcept;

    /** The wave at animation time `time`, before its stroke. */
    juce::Path wave (float time) const;

    /** Where the title is drawn. */
    juce::Rectangle<float> titleBox() const noexcept;

    /** The bar's track, and the part of it that `level` fills. */
    juce::Rectangle<float> track() const noexcept;
    juce::Rectangle<float> bar (float level) const noexcept;

private:
    /** The box, its outline and title, and the bar's track: what stands still. */
    void paintFace (juce::Graphics&) const;

    const panel::Card& entry;
    const juce::Rectangle<float> box;
    const juce::Colour colour;
    KeptPicture face;
};
