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

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area);

    // Only what the clip shows: the renderer fits whatever it draws to every rectangle of
    // the clip within the drawing's bounds.
    const auto shown = (g.getClipBounds().toFloat() * keptScale).getSmallestIntegerContainer().getIntersection (pixels);
    if (shown.isEmpty())
        return;

    // Whole physical pixels, so that the renderer copies them rather than resampling.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.setOpacity (1.0f);
    g.drawImageTransformed (image.getClippedImage (shown - pixels.getPosition()),
                            juce::AffineTransform::translation (shown.getPosition().toFloat()).scaled (1.0f / keptScale));
}

void KeptPicture::addTo (juce::RectangleList<int>& footprint, juce::Rectangle<float> area)
{
    footprint.add ((area / 4.0f).getSmallestIntegerContainer() * 4);
}
