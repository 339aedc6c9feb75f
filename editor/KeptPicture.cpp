#include "editor/KeptPicture.h"

juce::Image& KeptPicture::startAgain (float scale, juce::Rectangle<int> area, int version)
{
    keptScale = scale;
    keptArea = area;
    keptVersion = version;
    pixels = (area.toFloat() * scale).getSmallestIntegerContainer();
    image = juce::Image (juce::Image::ARGB, pixels.getWidth(), pixels.getHeight(), true);
    return image;
}

void KeptPicture::drawKept (juce::Graphics& g) const
{
    // Tile by tile, each drawn only where the clip shows it: the renderer fits whatever it
    // draws to every rectangle of the clip within its bounds, which for a whole picture
    // under the scattered areas of a frame costs more than copying the pixels. Tiles lie
    // on whole physical pixels at the usual scales (1, 1.25, 1.5, 2), so none is drawn twice.
    const auto within = g.getClipBounds().getIntersection (keptArea);
    const int left = within.getX() - within.getX() % tile, top = within.getY() - within.getY() % tile;

    for (int y = top; y < within.getBottom(); y += tile)
    {
        if (! g.clipRegionIntersects ({ within.getX(), y, within.getWidth(), tile }))
            continue;

        for (int x = left; x < within.getRight(); x += tile)
            drawTile (g, keptArea.getIntersection ({ x, y, tile, tile }));
    }
}

void KeptPicture::drawTile (juce::Graphics& g, juce::Rectangle<int> area) const
{
    if (! g.clipRegionIntersects (area))
        return;

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area);

    const auto shown = (g.getClipBounds().toFloat() * keptScale).getSmallestIntegerContainer().getIntersection (pixels);
    if (shown.isEmpty())
        return;

    // Whole physical pixels, so that the renderer copies them rather than resampling.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.setOpacity (1.0f);
    g.drawImageTransformed (image.getClippedImage (shown - pixels.getPosition()),
                            juce::AffineTransform::translation (shown.getPosition().toFloat()).scaled (1.0f / keptScale));
}

size_t KeptPicture::bytes() const noexcept
{
    return image.isValid() ? (size_t) image.getWidth() * (size_t) image.getHeight() * 4 : 0;
}
