#pragma once

#include <cstring>

#include <juce_gui_basics/juce_gui_basics.h>

/** Shows a top-level component as JUCE 7.0.5's Linux window does (LinuxRepaintManager in
    juce_linux_Windowing.cpp), without a display: it collects every area that the component
    and its children ask to repaint, at the window's pixel scale, and at each frame clears
    those areas in a scratch image the size of their bounds, paints the component into it
    clipped to them, and copies them into the window's pixels, which persist between frames.
*/
class WindowPeer
{
public:
    WindowPeer (juce::Component& shown, float pixelScale, juce::Image::PixelFormat format)
        : component (shown), scale (pixelScale),
          window (format, juce::roundToInt ((float) shown.getWidth() * scale), juce::roundToInt ((float) shown.getHeight() * scale), false)
    {
        // What a stale pixel would show: nothing the panel ever paints.
        window.clear (window.getBounds(), juce::Colour (stale));
        component.setVisible (true);
        component.setCachedComponentImage (new Requests (*this));
        component.repaint();
    }

    ~WindowPeer()   { component.setCachedComponentImage (nullptr); }

    /** Paints what was asked for since the last frame; the region painted, in window pixels. */
    juce::RectangleList<int> paintFrame()
    {
        const auto region = pending;
        pending.clear();
        const auto total = region.getBounds();
        if (total.isEmpty())
            return region;

        // Kept between frames, and grown when too small, as the window keeps its own; what it
        // held before shows wherever a frame fails to paint.
        if (scratch.getWidth() < total.getWidth() || scratch.getHeight() < total.getHeight())
        {
            scratch = juce::Image (window.getFormat(), total.getWidth(), total.getHeight(), false);
            scratch.clear (scratch.getBounds(), juce::Colour (stale));
        }

        auto local = region;
        local.offsetAll (-total.getX(), -total.getY());

        if (scratch.hasAlphaChannel())
            for (const auto& area : local)
                scratch.clear (area);

        {
            juce::LowLevelGraphicsSoftwareRenderer context (scratch, -total.getPosition(), local);
            context.addTransform (juce::AffineTransform::scale (scale));
            juce::Graphics g (context);
            component.paintEntireComponent (g, true);
        }

        // As the X server takes them: copied, not blended.
        const juce::Image::BitmapData from (scratch, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData to (window, juce::Image::BitmapData::writeOnly);
        juce::RectangleList<int> shown;
        region.getIntersectionWith (window.getBounds(), shown);
        for (const auto& area : shown)
            for (int y = area.getY(); y < area.getBottom(); ++y)
                std::memcpy (to.getPixelPointer (area.getX(), y), from.getPixelPointer (area.getX() - total.getX(), y - total.getY()),
                             (size_t) (area.getWidth() * to.pixelStride));

        return region;
    }

    const juce::Image& pixels() const noexcept   { return window; }

    /** The share of the window's pixels in a region that paintFrame() returned. */
    double shareOf (const juce::RectangleList<int>& region) const noexcept
    {
        double area = 0.0;
        for (const auto& r : region)
            area += (double) r.getWidth() * r.getHeight();

        return area / ((double) window.getWidth() * window.getHeight());
    }

    static constexpr juce::uint32 stale = 0xffff00ff;

private:
    /** Stands in for the window's own list of areas to repaint. */
    struct Requests : juce::CachedComponentImage
    {
        explicit Requests (WindowPeer& p) : peer (p) {}

        void paint (juce::Graphics&) override {}
        bool invalidateAll() override                               { return invalidate (peer.component.getLocalBounds()); }
        bool invalidate (const juce::Rectangle<int>& area) override   { peer.pending.add (area * peer.scale); return false; }
        void releaseResources() override {}

        WindowPeer& peer;
    };

    juce::Component& component;
    const float scale;
    juce::Image window, scratch;
    juce::RectangleList<int> pending;
};
