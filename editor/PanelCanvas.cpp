#include "editor/PanelCanvas.h"

#include <cstring>
#include <tuple>
#include <utility>

void PanelCanvas::draw (juce::Graphics& g, float newScale, juce::Rectangle<int> bounds, const PanelState& state,
                        const std::vector<juce::Rectangle<int>>& controls)
{
    const auto size = (bounds.withZeroOrigin() * newScale).getBottomRight();

    if (newScale != scale || state != shown || canvas.getBounds().getBottomRight() != size)
    {
        scale = newScale;
        shown = state;
        // Opaque, as the panel is: the window's image takes these pixels by a plain copy.
        canvas = juce::Image (juce::Image::RGB, size.x, size.y, false);
        still = juce::Image (juce::Image::RGB, size.x, size.y, false);
        paintArea (still, bounds, Panel::Layer::still);
        paintArea (canvas, bounds, Panel::Layer::whole);
        changed.clear();
    }

    // The areas painted since the last draw and the controls' bounds, which make up most of
    // what the window is asked to repaint, each as an image of its own size: the renderer
    // clips an image through an edge table of the image's size, which costs little for an
    // image that lies inside the region.
    juce::Graphics::ScopedSaveState saved (g);
    g.setColour (juce::Colours::black);

    for (const auto* areas : { &std::as_const (changed), &controls })
        for (const auto& area : *areas)
            if (g.clipRegionIntersects (area))
            {
                const auto pixels = physical (area);
                g.drawImageTransformed (canvas.getClippedImage (pixels),
                                        juce::AffineTransform::translation (pixels.getPosition().toFloat()).scaled (1.0f / scale));
                g.excludeClipRegion (area);
            }

    changed.clear();

    // Anything else, copied pixel by pixel as a fill, which the renderer clips to its
    // region's rectangles directly but copies slowly.
    if (! g.isClipEmpty())
    {
        g.setFillType (juce::FillType (canvas, juce::AffineTransform::scale (1.0f / scale)));
        g.fillRect (g.getClipBounds());
    }
}

bool PanelCanvas::update (const PanelState& before, const PanelChanges& changes, const PanelState& after)
{
    if (scale == 0.0f || before != shown)
    {
        scale = 0.0f;
        return false;
    }

    shown = after;

    for (const auto* areas : { &changes.still, &changes.moving })
        changed.insert (changed.end(), areas->begin(), areas->end());

    for (const auto& area : changes.still)
    {
        paintArea (still, area, Panel::Layer::still);
        paintArea (canvas, area, Panel::Layer::whole);
    }

    const auto all = panel.movingShapes (after);

    for (const auto& area : changes.moving)
    {
        if (const auto moving = panel.composition (all, after, area))
            compose (area, *moving);
        else
            paintArea (canvas, area, Panel::Layer::whole);
    }

    return true;
}

// As the window scales the areas it is asked to repaint.
juce::Rectangle<int> PanelCanvas::physical (juce::Rectangle<int> area) const
{
    return (area * scale).getIntersection (canvas.getBounds());
}

void PanelCanvas::paintArea (juce::Image& image, juce::Rectangle<int> area, Panel::Layer layer)
{
    const auto inner = physical (area);
    if (inner.isEmpty())
        return;

    const auto clip = inner.expanded (1, 0).getIntersection (image.getBounds());
    const int left = inner.getX() - 1, right = inner.getRight();
    const bool keepLeft = clip.getX() == left, keepRight = clip.getRight() > right;
    const auto rows = inner.getHeight();

    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    const auto stride = (size_t) pixels.pixelStride;
    columns.resize (2 * (size_t) rows * stride);
    const auto keep = [&] (bool back)
    {
        for (int y = 0; y < rows; ++y)
            for (const auto [wanted, x, slot] : { std::tuple (keepLeft, left, 0), std::tuple (keepRight, right, 1) })
                if (wanted)
                {
                    auto* kept = columns.data() + (size_t) (2 * y + slot) * stride;
                    auto* pixel = pixels.getPixelPointer (x, inner.getY() + y);
                    back ? std::memcpy (pixel, kept, stride) : std::memcpy (kept, pixel, stride);
                }
    };

    keep (false);

    {
        juce::Graphics g (image);
        g.reduceClipRegion (clip);
        g.addTransform (juce::AffineTransform::scale (scale));
        const PixelArea target { pixels, clip };
        panel.paint (g, shown, layer, &target);
    }

    keep (true);
}

void PanelCanvas::compose (juce::Rectangle<int> area, const Panel::MovingList& moving)
{
    const auto inner = physical (area);
    if (inner.isEmpty())
        return;

    {
        const juce::Image::BitmapData from (still, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData to (canvas, juce::Image::BitmapData::writeOnly);
        for (int y = inner.getY(); y < inner.getBottom(); ++y)
            std::memcpy (to.getPixelPointer (inner.getX(), y), from.getPixelPointer (inner.getX(), y), (size_t) (inner.getWidth() * to.pixelStride));
    }

    if (moving.size > 0)
    {
        juce::Graphics g (canvas);
        g.reduceClipRegion (inner);
        g.addTransform (juce::AffineTransform::scale (scale));
        const juce::Image::BitmapData pixels (canvas, juce::Image::BitmapData::readWrite);
        const PixelArea target { pixels, inner };
        panel.paint (g, shown, moving, &target);
    }
}
