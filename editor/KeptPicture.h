#pragma once

#include <juce_graphics/juce_graphics.h>

/** A picture of a still part of the panel, kept in an image at the physical pixel scale
    that the window paints at, so that a frame copies its pixels instead of filling its
    shapes again. It is painted anew when the scale or its footprint changes, or when it
    must show something else (another `version`); it is drawn on whole physical pixels, so
    it stays as crisp as shapes painted straight into the window.

    The footprint is a few rectangles that hold every pixel of the picture, such as boxes
    along a cable; each is drawn only where the clip shows it, so that a frame's scattered
    areas give the renderer few rectangles to fit at a time.
*/
class KeptPicture
{
public:
    /** Draws the picture within `footprint` (panel pixels, rectangles that do not overlap)
        showing `version`. `paint` paints it, in panel coordinates, whenever the kept one is
        for another scale, footprint or version. */
    template <typename Paint>
    void draw (juce::Graphics& g, const juce::RectangleList<int>& footprint, int version, Paint&& paint)
    {
        if (! g.clipRegionIntersects (footprint.getBounds()))
            return;

        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        if (scale != keptScale || footprint.getBounds() != keptBounds || version != keptVersion)
        {
            juce::Graphics picture (startAgain (scale, footprint.getBounds(), version));
            picture.addTransform (juce::AffineTransform::scale (scale).translated (-pixels.getPosition().toFloat()));
            paint (picture);
        }

        for (const auto& area : footprint)
            drawPart (g, area);
    }

    /** Adds `area` to a footprint, grown to a grid of 4 panel pixels: at the usual scales
        (1, 1.25, 1.5, 1.75, 2) the rectangles' shared edges then fall on whole physical
        pixels, so that no pixel is drawn twice. */
    static void addTo (juce::RectangleList<int>& footprint, juce::Rectangle<float> area);

    /** The memory that the kept image takes. */
    size_t bytes() const noexcept;

private:
    juce::Image& startAgain (float scale, juce::Rectangle<int> bounds, int version);
    void drawPart (juce::Graphics&, juce::Rectangle<int> area) const;

    juce::Image image;
    juce::Rectangle<int> keptBounds, pixels;   // panel pixels, and the physical pixels that hold them
    float keptScale = 0.0f;
    int keptVersion = 0;
};
