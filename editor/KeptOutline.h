#pragma once

#include <optional>
#include <vector>

#include <juce_graphics/juce_graphics.h>

/** An image's pixels and the area of them (physical pixels) that a painting is clipped to,
    where the painting's graphics paint that image from its origin at its physical scale. */
struct PixelArea
{
    const juce::Image::BitmapData& pixels;
    juce::Rectangle<int> area;
};

/** An outline to fill, kept at one pixel scale with its edge tables in bands of rows.

    A row of the renderer's edge table depends only on the edges that cross it and on the
    table's left and right ends, so a band as wide as the pixels has exactly the rows of a
    fill through a clip of all of them. Filling an area's rows and columns from the bands
    gives the pixels of that fill there, without flattening the outline and building a
    table anew for each small area.
*/
class KeptOutline
{
public:
    /** `rowsPerBand`: 0 for one band of all the outline's rows, for an outline filled once. */
    KeptOutline (juce::Path outline, float scale, int rowsPerBand = 8);

    /** Fills the outline in this colour: through g, or, given the pixels that g paints,
        straight into them, with the same pixels. */
    void fill (juce::Graphics& g, juce::Colour, const PixelArea* = nullptr) const;

    /** The pixels that a fill touches in pixels this wide: where the renderer lands every
        crossing, which can be some way off a nearly flat edge's own span. */
    juce::Rectangle<int> footprint (int width) const;

    const juce::Path path;

private:
    void makeBands (int width) const;

    const float scale;
    const int rowsPerBand;
    // Made at the first fill straight into pixels: a painting from scratch never needs them.
    mutable std::vector<juce::EdgeTable> bands;   // from the outline's top row down
    mutable juce::Rectangle<int> bounds;
    mutable std::optional<juce::Rectangle<int>> touched;
};
