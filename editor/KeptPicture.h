#pragma once

#include <juce_graphics/juce_graphics.h>

/** A picture of a still part of the panel, kept in an image at the physical pixel scale
    that the window paints at, so that a frame copies its pixels instead of filling its
    shapes again. It is painted anew when the scale or its area changes, or when it must
    show something else (another `version`); it is drawn on whole physical pixels, so it
    stays as crisp as shapes painted straight into the window.
*/
class KeptPicture
{
public:
    /** Draws the picture of `area` (panel pixels) showing `version`. `paint` paints it, in
        panel coordinates, whenever the kept one is for another scale, area or version. */
    template <typename Paint>
    void draw (juce::Graphics& g, juce::Rectangle<int> area, int version, Paint&& paint)
    {
        if (! g.clipRegionIntersects (area))
            return;

        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        if (scale != keptScale || area != keptArea || version != keptVersion)
        {
            juce::Graphics picture (startAgain (scale, area, version));
            picture.addTransform (juce::AffineTransform::scale (scale).translated (-pixels.getPosition().toFloat()));
            paint (picture);
        }

        drawKept (g);
    }

    /** The memory that the kept image takes. */
    size_t bytes() const noexcept;

private:
    juce::Image& startAgain (float scale, juce::Rectangle<int> area, int version);
    void drawKept (juce::Graphics&) const;
    void drawTile (juce::Graphics&, juce::Rectangle<int> area) const;

    static constexpr int tile = 32;   // panel pixels

    juce::Image image;
    juce::Rectangle<int> keptArea, pixels;   // panel pixels, and the physical pixels that hold them
    float keptScale = 0.0f;
    int keptVersion = 0;
};
