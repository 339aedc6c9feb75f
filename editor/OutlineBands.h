#pragma once

#include <vector>

#include <juce_graphics/juce_graphics.h>

/** An image's pixels and the area of them (physical pixels) that a painting is clipped to,
    where the painting's graphics paint that image from its origin at its physical scale. */
struct PixelArea
{
    const juce::Image::BitmapData& pixels;
    juce::Rectangle<int> area;
};

/** A kept outline's edge tables at one pixel scale, in bands of rows as wide as the outline.
    A row of the renderer's edge table depends only on the edges that cross it, so a band's
    rows are the rows of a fill of the whole outline through any clip that holds it. Filling
    an area's rows and columns from them gives the pixels of that fill there, without
    flattening the outline and building a table anew for each small area.
*/
class OutlineBands
{
public:
    OutlineBands() = default;
    OutlineBands (const juce::Path& outline, float scale);

    /** Fills `area` of these pixels (physical, from the image's origin) as the renderer fills
        the outline in this colour at the scale given, wherever the clip holds the outline. */
    void fill (const PixelArea&, juce::Colour) const;

private:
    static constexpr int rowsPerBand = 16;

    std::vector<juce::EdgeTable> bands;   // from the outline's top row down
    juce::Rectangle<int> bounds;
};
