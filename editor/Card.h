#pragma once

#include <juce_graphics/juce_graphics.h>

#include "editor/PanelLayout.h"

/** One module card as the panel paints it: box, outline and title (still), the animated
    wave signature, the bar's track (still) and the measured-signal bar, in that order,
    each apart so that a frame can repaint the moving parts alone.
*/
class Card
{
public:
    explicit Card (const panel::Card& entry) noexcept;

    /** Where the card's box and outline can paint. */
    juce::Rectangle<int> area() const noexcept;

    /** The box, its outline (see outline()) and title; only what meets the clip. */
    void paintStill (juce::Graphics&, const juce::Path& outline) const;

    /** The outline as the framework strokes it at this physical pixel scale, kept so that
        a frame fills it without stroking it anew: the same pixels. */
    juce::Path outline (float scale) const;
    void paintWave (juce::Graphics&, float time) const;
    void paintTrack (juce::Graphics&) const;
    void paintBar (juce::Graphics&, float level) const;

    /** Where the wave can paint. */
    juce::Rectangle<float> waveArea() const noexcept;

    /** The bar's track, and the part of it that `level` fills. */
    juce::Rectangle<float> track() const noexcept;
    juce::Rectangle<float> bar (float level) const noexcept;

private:
    const panel::Card& entry;
    const juce::Rectangle<float> box;
    const juce::Colour colour;
};
