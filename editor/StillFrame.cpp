#include "editor/StillFrame.h"

#include "editor/DeviceCopy.h"

StillFrame::StillFrame (juce::Rectangle<int> editorBounds) : bounds (editorBounds) {}

bool StillFrame::prepare (float newScale)
{
    if (newScale != scale || panel.isNull())
    {
        release();
        scale = newScale;
        pixelAlignment = deviceCopy::alignment (scale);

        if (pixelAlignment == 0)
            return false;

        const auto size = bounds * scale;
        panel = juce::Image (juce::Image::ARGB, size.getWidth(), size.getHeight(), false);
        controls = juce::Image (juce::Image::ARGB, size.getWidth(), size.getHeight(), false);
        stalePanel = bounds;
    }

    return pixelAlignment != 0;
}

// A shape leaving a clip on the right gives the clip's last column a little less cover
// than unclipped, so the panel is repainted from a stale area up to the right edge, as
// the window paints it.
void StillFrame::panelChanged (juce::Rectangle<int> area)     { stalePanel.add (aligned (area).withRight (bounds.getRight())); }
void StillFrame::controlChanged (juce::Rectangle<int> area)   { staleControls.add (aligned (area)); }

juce::Rectangle<int> StillFrame::aligned (juce::Rectangle<int> area) const noexcept
{
    return pixelAlignment > 1 ? deviceCopy::aligned (area, pixelAlignment).getIntersection (bounds) : area.getIntersection (bounds);
}

void StillFrame::repaint (juce::Image& layer, juce::RectangleList<int>& stale, const Painter& painter)
{
    if (stale.isEmpty())
        return;

    juce::Graphics g (layer);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.reduceClipRegion (stale);
    stale.clear();
    painter (g);
}

void StillFrame::refresh (const Painter& paintPanel, const Painter& paintControls, const juce::RectangleList<int>& controlBounds)
{
    // What changed on the panel changes the controls layer beneath the controls too; a
    // control is repainted whole, inside the same clip as in the window.
    staleControls.add (stalePanel);
    for (const auto& control : controlBounds)
        if (staleControls.intersects (control))
            staleControls.add (aligned (control));

    repaint (panel, stalePanel, paintPanel);
    repaint (controls, staleControls, [&] (juce::Graphics& g) {
        deviceCopy::copy (g, panel, scale, bounds, {});
        paintControls (g);
    });
}

bool StillFrame::canShow (juce::Rectangle<int> area) const noexcept
{
    return controls.isValid() && pixelAlignment != 0 && aligned (area) == area;
}

void StillFrame::showPanel (juce::Graphics& g, juce::Rectangle<int> area) const
{
    deviceCopy::copy (g, panel, scale, area, {});
}

void StillFrame::showControl (juce::Graphics& g, juce::Rectangle<int> control) const
{
    deviceCopy::copy (g, controls, scale, control.withZeroOrigin(), -control.getPosition());
}

void StillFrame::release()
{
    panel = {};
    controls = {};
    scale = 0.0f;
    pixelAlignment = 0;
    stalePanel.clear();
    staleControls.clear();
}
