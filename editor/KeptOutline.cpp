#include "editor/KeptOutline.h"

#include <limits>

namespace
{
    /** Passes on what the renderer's filler is given within one area only. */
    template <class Filler>
    struct Clipped
    {
        Filler& filler;
        juce::Rectangle<int> area;
        bool rowInside = false;

        void setEdgeTableYPos (int y) noexcept
        {
            rowInside = y >= area.getY() && y < area.getBottom();
            if (rowInside)
                filler.setEdgeTableYPos (y);
        }

        void handleEdgeTablePixel (int x, int level) noexcept
        {
            if (inside (x))
                filler.handleEdgeTablePixel (x, level);
        }

        void handleEdgeTablePixelFull (int x) noexcept
        {
            if (inside (x))
                filler.handleEdgeTablePixelFull (x);
        }

        void handleEdgeTableLine (int x, int width, int level) noexcept
        {
            if (clip (x, width))
                filler.handleEdgeTableLine (x, width, level);
        }

        void handleEdgeTableLineFull (int x, int width) noexcept
        {
            if (clip (x, width))
                filler.handleEdgeTableLineFull (x, width);
        }

        bool inside (int x) const noexcept   { return rowInside && x >= area.getX() && x < area.getRight(); }

        bool clip (int& x, int& width) const noexcept
        {
            const int left = juce::jmax (x, area.getX()), right = juce::jmin (x + width, area.getRight());
            x = left;
            width = right - left;
            return rowInside && width > 0;
        }
    };

    template <class Pixel>
    void fillFrom (const std::vector<juce::EdgeTable>& bands, const juce::Image::BitmapData& pixels,
                   juce::Rectangle<int> area, juce::PixelARGB colour)
    {
        // The renderer's own filler for a solid colour over what is there.
        juce::RenderingHelpers::EdgeTableFillers::SolidColour<Pixel, false> filler (pixels, colour);
        Clipped<decltype (filler)> clipped { filler, area };

        for (const auto& band : bands)
            if (band.getMaximumBounds().getVerticalRange().intersects (area.getVerticalRange()))
                band.iterate (clipped);
    }

    /** Where an edge table's callbacks touch pixels: the extremes only, as a table's rows
        come in order and each row's runs from left to right. */
    struct Touched
    {
        int left = std::numeric_limits<int>::max(), right = std::numeric_limits<int>::min();
        int top = 0, bottom = 0, y = 0;
        bool any = false;

        void setEdgeTableYPos (int row) noexcept                    { y = row; }
        void handleEdgeTablePixel (int x, int level) noexcept      { if (level > 0) add (x, 1); }
        void handleEdgeTablePixelFull (int x) noexcept             { add (x, 1); }
        void handleEdgeTableLine (int x, int width, int level) noexcept   { if (level > 0) add (x, width); }
        void handleEdgeTableLineFull (int x, int width) noexcept   { add (x, width); }

        void add (int x, int width) noexcept
        {
            left = juce::jmin (left, x);
            right = juce::jmax (right, x + width);
            if (! any)
                top = y;
            bottom = y + 1;
            any = true;
        }

        juce::Rectangle<int> area() const noexcept
        {
            return ! any ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right, bottom);
        }
    };
}

KeptOutline::KeptOutline (juce::Path outline, float pixelScale, int bandRows)
    : path (std::move (outline)), scale (pixelScale), rowsPerBand (bandRows)
{
}

void KeptOutline::makeBands (int width) const
{
    if (! bands.empty() || width <= 0)
        return;

    const auto transform = juce::AffineTransform::scale (scale);

    // The outline's rows, as wide as the pixels, as a painting of the whole panel is: the
    // renderer can land a nearly flat edge's crossing well off the edge's own span, and
    // it must fall where it falls there.
    bounds = path.getBoundsTransformed (transform).getSmallestIntegerContainer().expanded (0, 2)
                 .withLeft (0).withRight (width);

    const int rows = juce::jmax (1, rowsPerBand > 0 ? rowsPerBand : bounds.getHeight());
    bands.reserve ((size_t) (bounds.getHeight() / rows + 1));
    for (int top = bounds.getY(); top < bounds.getBottom(); top += rows)
        bands.emplace_back (bounds.withTop (top).withHeight (juce::jmin (rows, bounds.getBottom() - top)), path, transform);
}

juce::Rectangle<int> KeptOutline::footprint (int width) const
{
    if (! touched && width > 0)
    {
        makeBands (width);
        Touched callback;
        for (const auto& band : bands)
            band.iterate (callback);
        touched = callback.area();
    }

    return touched.value_or (juce::Rectangle<int>());
}

void KeptOutline::fill (juce::Graphics& g, juce::Colour colour, const PixelArea* target) const
{
    if (target == nullptr)
    {
        g.setColour (colour);
        g.fillPath (path);
        return;
    }

    const auto& pixels = target->pixels;

    makeBands (pixels.width);

    const auto area = target->area.getIntersection (bounds).getIntersection ({ pixels.width, pixels.height });
    if (area.isEmpty())
        return;

    if (pixels.pixelFormat == juce::Image::RGB)
        fillFrom<juce::PixelRGB> (bands, pixels, area, colour.getPixelARGB());
    else
        fillFrom<juce::PixelARGB> (bands, pixels, area, colour.getPixelARGB());
}
