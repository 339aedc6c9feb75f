#pragma once

#include <juce_graphics/juce_graphics.h>

/** Copies pixels of an opaque picture held at a context's pixel scale into that
    context at whole device pixels, without resampling: straight into the memory
    of a software renderer's target, through the framework's blit otherwise.
*/
namespace deviceCopy
{
    /** The smallest n from 1 to 8 for which n editor pixels make whole device pixels at
        `scale`, or 0 if there is none: a rectangle of multiples of n lands on whole pixels. */
    int alignment (float scale) noexcept;

    /** `area` grown outwards to multiples of `alignment`. */
    juce::Rectangle<int> aligned (juce::Rectangle<int> area, int alignment) noexcept;

    /** Copies `area` (in the context's coordinates) from `picture`, whose pixel (0, 0)
        lies at `origin` in the context's coordinates and which holds `scale` device
        pixels per unit. The clip of the context is respected. */
    void copy (juce::Graphics&, const juce::Image& picture, float scale, juce::Rectangle<int> area, juce::Point<int> origin);
}
