#include "editor/KeptPicture.h"

juce::Image& KeptPicture::startAgain (float scale, juce::Rectangle<int> bounds, int version)
{
    keptScale = scale;
    keptBounds = bounds;
    keptVersion = version;
    pixels = (bounds.toFloat() * scale).getSmallestIntegerContainer();
    image = juce::Image (juce::Image::ARGB, pixels.getWidth(), pixels.getHeight(), true);
    return image;
}

void KeptPicture::drawPart (juce::Graphics& g, juce::Rectangle<int> area) const
{
    if (! g.clipRegionIntersects (area))
        return;

    // The clip's rectangles that meet the box alone, which the renderer fits the drawing to.
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area);

    // Only what the clip shows.
    const auto shown = physical (area).getIntersection ((g.getClipBounds().toFloat() * keptScale).getSmallestIntegerContainer())
                                      .getIntersection (pixels);
    if (shown.isEmpty())
        return;

    // Whole physical pixels, so that the renderer copies them rather than resampling.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.setOpacity (1.0f);
    g.drawImageTransformed (image.getClippedImage (shown - pixels.getPosition()),
                            juce::AffineTransform::translation (shown.getPosition().toFloat()).scaled (1.0f / keptScale));
}

/** The physical pixels that draw `area`, each edge on the nearest: two boxes that meet in
    panel pixels then meet in physical ones, where 4 x scale is no whole number (1.125, 1.1)
    too, instead of sharing a column that each would draw, a translucent stroke twice over.
    The boxes' margins hold the half pixel that an outer edge may lose. */
juce::Rectangle<int> KeptPicture::physical (juce::Rectangle<int> area) const noexcept
{
    const auto edges = area.toFloat() * keptScale;
    return juce::Rectangle<int>::leftTopRightBottom (juce::roundToInt (edges.getX()), juce::roundToInt (edges.getY()),
                                                    juce::roundToInt (edges.getRight()), juce::roundToInt (edges.getBottom()));
}

void KeptPicture::addTo (juce::RectangleList<int>& footprint, juce::Rectangle<float> area)
{
    footprint.add ((area / 4.0f).getSmallestIntegerContainer() * 4);
}
