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

/** An outline to fill, kept at one pixel scale with the runs of pixels that the renderer's
    edge table hands its filler, row by row.

    A row of the renderer's edge table depends only on the edges that cross it and on the
    table's left and right ends, so a table as wide as the pixels gives exactly the runs of a
    fill through a clip of all of them. Handing an area's share of those runs to the
    renderer's own filler gives the pixels of that fill there, without flattening the
    outline and building a table anew for each small area.
*/
class KeptOutline
{
public:
    KeptOutline (juce::Path outline, float scale);

    /** Fills the outline in this colour: through g, or, given the pixels that g paints,
        straight into them, with the same pixels. */
    void fill (juce::Graphics& g, juce::Colour, const PixelArea* = nullptr) const;

    /** The pixels that a fill touches in pixels this wide: where the renderer lands every
        crossing, which can be some way off a nearly flat edge's own span. */
    juce::Rectangle<int> footprint (int width) const;

    const juce::Path path;

private:
    /** One call of the filler's: a single pixel where width is 0, wholly covered where
        level is `full`. */
    struct Run
    {
        int x, width, level;
    };

    static constexpr int full = 256;

    void makeRuns (int width) const;

    template <class Pixel>
    void fillRuns (const juce::Image::BitmapData&, juce::Rectangle<int> area, juce::PixelARGB) const;

    const float scale;
    // Made at the first fill straight into pixels: a painting from scratch never needs them.
    mutable std::vector<Run> runs;         // row by row, each from left to right
    mutable std::vector<int> rowStarts;    // each row's first run from `top` down, then the end
    mutable int top = 0;
    mutable juce::Rectangle<int> touched;
};
