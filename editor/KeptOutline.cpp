#include "editor/KeptOutline.h"

KeptOutline::KeptOutline (juce::Path outline, float pixelScale)
    : path (std::move (outline)), scale (pixelScale)
{
}

void KeptOutline::makeRuns (int width) const
{
    if (! rowStarts.empty() || width <= 0)
        return;

    const auto transform = juce::AffineTransform::scale (scale);

    // The outline's rows, as wide as the pixels, as a painting of the whole panel is: the
    // renderer can land a nearly flat edge's crossing well off the edge's own span, and
    // it must fall where it falls there.
    const auto bounds = path.getBoundsTransformed (transform).getSmallestIntegerContainer().expanded (0, 2)
                            .withLeft (0).withRight (width);
    top = bounds.getY();

    // Takes down the calls that the table makes of a filler; the table makes them only for
    // pixels that it covers, row by row, each row from left to right.
    struct Recorder
    {
        const KeptOutline& outline;

        void setEdgeTableYPos (int y)
        {
            // This row and any skipped since the last start where the runs end now.
            outline.rowStarts.resize ((size_t) (y - outline.top + 1), (int) outline.runs.size());
        }

        void handleEdgeTablePixel (int x, int level)       { outline.runs.push_back ({ x, 0, level }); }
        void handleEdgeTablePixelFull (int x)              { outline.runs.push_back ({ x, 0, full }); }
        void handleEdgeTableLine (int x, int w, int level) { outline.runs.push_back ({ x, w, level }); }
    };

    runs.reserve ((size_t) bounds.getHeight() * 8);
    Recorder recorder { *this };
    juce::EdgeTable (bounds, path, transform).iterate (recorder);
    rowStarts.resize ((size_t) bounds.getHeight() + 1, (int) runs.size());

    // Where the runs lie: every pixel that a fill touches. Plain bounds, not a union per
    // run, as a wave's are found anew every frame.
    int left = width, right = 0, firstRow = -1, lastRow = -1;
    for (int row = 0; row < bounds.getHeight(); ++row)
        for (int n = rowStarts[(size_t) row]; n < rowStarts[(size_t) row + 1]; ++n)
        {
            const auto& run = runs[(size_t) n];
            left = juce::jmin (left, run.x);
            right = juce::jmax (right, run.x + juce::jmax (1, run.width));
            firstRow = firstRow < 0 ? row : firstRow;
            lastRow = row;
        }

    if (firstRow >= 0)
        touched = juce::Rectangle<int>::leftTopRightBottom (left, top + firstRow, right, top + lastRow + 1);
}

juce::Rectangle<int> KeptOutline::footprint (int width) const
{
    makeRuns (width);
    return touched;
}

template <class Pixel>
void KeptOutline::fillRuns (const juce::Image::BitmapData& pixels, juce::Rectangle<int> area, juce::PixelARGB colour) const
{
    // The renderer's own filler for a solid colour over what is there.
    juce::RenderingHelpers::EdgeTableFillers::SolidColour<Pixel, false> filler (pixels, colour);

    const int first = juce::jmax (area.getY(), top), last = juce::jmin (area.getBottom(), top + (int) rowStarts.size() - 1);
    for (int y = first; y < last; ++y)
    {
        const auto row = (size_t) (y - top);
        const int begin = rowStarts[row], end = rowStarts[row + 1];
        if (begin == end)
            continue;

        filler.setEdgeTableYPos (y);

        for (int n = begin; n < end; ++n)
        {
            const auto& run = runs[(size_t) n];
            if (run.x >= area.getRight())
                break;

            if (run.width == 0)
            {
                if (run.x < area.getX())
                    continue;
                if (run.level == full)
                    filler.handleEdgeTablePixelFull (run.x);
                else
                    filler.handleEdgeTablePixel (run.x, run.level);
            }
            else
            {
                const int left = juce::jmax (run.x, area.getX()), right = juce::jmin (run.x + run.width, area.getRight());
                if (left < right)
                    filler.handleEdgeTableLine (left, right - left, run.level);
            }
        }
    }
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
    makeRuns (pixels.width);

    const auto area = target->area.getIntersection ({ pixels.width, pixels.height });
    if (area.isEmpty())
        return;

    if (pixels.pixelFormat == juce::Image::RGB)
        fillRuns<juce::PixelRGB> (pixels, area, colour.getPixelARGB());
    else
        fillRuns<juce::PixelARGB> (pixels, area, colour.getPixelARGB());
}
