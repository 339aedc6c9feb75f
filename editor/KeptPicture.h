#pragma once

#include <juce_graphics/juce_graphics.h>

/** A picture of a still part of the panel, kept in an image at the window's physical pixel
    scale and drawn on whole physical pixels, so that a frame copies its pixels, as crisp as
    shapes painted straight into the window, instead of filling its shapes again. It is
    painted anew when the scale, its footprint or what it shows (its `version`) changes.
    The footprint is a few rectangles that hold all its pixels, such as boxes along a cable;
    each is drawn on its own and only where the clip shows it, so the renderer fits small
    areas at a time, and on physical pixels of its own, so that none is drawn twice.
*/
class KeptPicture
{
public:
    /** Draws the picture within `footprint` (panel pixels, rectangles that do not overlap)
        showing `version`; `paint` paints it anew, in panel coordinates, when needed. */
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

    /** Adds `area` to a footprint, grown to a grid of 4 panel pixels, so that a curve's boxes
        meet edge to edge rather than overlap. */
    static void addTo (juce::RectangleList<int>& footprint, juce::Rectangle<float> area);

private:
    juce::Image& startAgain (float scale, juce::Rectangle<int> bounds, int version);
    void drawPart (juce::Graphics&, juce::Rectangle<int> area) const;
    juce::Rectangle<int> physical (juce::Rectangle<int> area) const noexcept;

    juce::Image image;
    juce::Rectangle<int> keptBounds, pixels;   // panel pixels, and the physical pixels that hold them
    float keptScale = 0.0f;
    int keptVersion = 0;
};
