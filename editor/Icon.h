#pragma once

#include <juce_graphics/juce_graphics.h>

/** The application's icon, drawn at any size from one drawing: a neon "Z" as a
    patch cable across a dark card, in the panel's own colours. The window shows
    it, and the build writes it as the PNG files that desktops look up by name.
*/
namespace icon
{
    /** A square picture, size x size pixels, transparent outside the card. */
    juce::Image draw (int size);
}
