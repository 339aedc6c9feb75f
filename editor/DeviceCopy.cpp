/*
 * Puts a ready-made image into a graphics context pixel for pixel. copy() first offers the job to
 * copyStraight(), which makes all its checks before it writes a byte, so a false return leaves the
 * target untouched and copy() can still blit. alignment() and aligned() prepare areas whose
 * corners can pass the whole-pixel check there.
 */
#include "editor/DeviceCopy.h"

#include <cmath>
#include <cstring>

namespace
{
    using State = juce::RenderingHelpers::SoftwareRendererSavedState;
    using RectangleClip = juce::RenderingHelpers::ClipRegions<State>::RectangleListRegion;

    /** The renderer's current state: its target image, transform and clip. The framework
        offers them to derived classes only; a member pointer taken here reads them. */
    struct StateOf : juce::LowLevelGraphicsSoftwareRenderer
    {
        // Naming the member through StateOf satisfies protected access, yet the pointer's type
        // belongs to the base class, so it applies to a renderer that is no StateOf.
        static State& get (juce::LowLevelGraphicsSoftwareRenderer& renderer)   { return *(renderer.*(&StateOf::stack)); }
    };

    // The tolerance absorbs float rounding in products such as 5 x 1.2; 16.5 still fails.
    bool isWhole (float value) noexcept   { return std::abs (value - std::round (value)) < 1.0e-3f; }

    /** Row by row into the target's memory; false where that is not exact (a clip with soft
        edges, a rotated or differently scaled transform, a target of another pixel format). */
    bool copyStraight (juce::LowLevelGraphicsSoftwareRenderer& renderer, const juce::Image& picture, float scale,
                       juce::Rectangle<int> area, juce::Point<int> origin)
    {
        auto& state = StateOf::get (renderer);
        // No clip means nothing is visible: the copy counts as done, and copy() skips its blit.
        if (state.clip == nullptr)
            return true;

        auto* clip = dynamic_cast<RectangleClip*> (state.clip.get());
        if (clip == nullptr || state.image.getFormat() != juce::Image::ARGB || picture.getFormat() != juce::Image::ARGB)
            return false;

        // One picture pixel must cover exactly one device pixel, upright.
        const auto t = state.transform.getTransform();
        if (t.mat01 != 0.0f || t.mat10 != 0.0f || std::abs (t.mat00 - scale) > 1.0e-4f || std::abs (t.mat11 - scale) > 1.0e-4f)
            return false;

        // At scale 1.5 an origin of 10 lands on 15 and passes; 11 lands on 16.5 and is refused.
        const auto corner = origin.toFloat().transformedBy (t);
        const auto topLeft = area.getTopLeft().toFloat().transformedBy (t);
        const auto bottomRight = area.getBottomRight().toFloat().transformedBy (t);
        if (! (isWhole (corner.x) && isWhole (corner.y) && isWhole (topLeft.x) && isWhole (topLeft.y)
               && isWhole (bottomRight.x) && isWhole (bottomRight.y)))
            return false;

        const auto at = corner.roundToInt();
        // Cutting to the picture and to the target keeps both row pointers inside their images.
        const auto device = juce::Rectangle<int>::leftTopRightBottom (juce::roundToInt (topLeft.x), juce::roundToInt (topLeft.y),
                                                                      juce::roundToInt (bottomRight.x), juce::roundToInt (bottomRight.y))
                                .getIntersection (picture.getBounds() + at)
                                .getIntersection (state.image.getBounds());

        const juce::Image::BitmapData from (picture, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData to (state.image, juce::Image::BitmapData::readWrite);
        // A row can be moved in one memcpy only if its pixels lie 4 bytes apart on both sides.
        if (from.pixelStride != 4 || to.pixelStride != 4)
            return false;

        for (const auto& rectangle : clip->clip)
        {
            // With `at` at 15, device column 20 reads picture column 5. A clip rectangle outside
            // the area copies nothing.
            const auto part = rectangle.getIntersection (device);
            for (int y = part.getY(); y < part.getBottom(); ++y)
                std::memcpy (to.getPixelPointer (part.getX(), y), from.getPixelPointer (part.getX() - at.x, y - at.y),
                             (size_t) part.getWidth() * 4);
        }

        return true;
    }
}

namespace deviceCopy
{
    int alignment (float scale) noexcept
    {
        // Scale 1.25 gives 4 (5 device pixels); 1.1 would need 10, so it gives 0.
        for (int n = 1; n <= 8; ++n)
            if (isWhole ((float) n * scale))
                return n;

        return 0;
    }

    // n must be at least 1: the 0 that alignment() can return would divide by zero here.
    juce::Rectangle<int> aligned (juce::Rectangle<int> area, int n) noexcept
    {
        // Integer division truncates towards zero, so negatives round by their magnitude: with n =
        // 4, -5 becomes -8, and up (5) becomes 8.
        const auto down = [n] (int v) { return v >= 0 ? v / n * n : -((-v + n - 1) / n * n); };
        const auto up = [&] (int v) { return -down (-v); };
        return juce::Rectangle<int>::leftTopRightBottom (down (area.getX()), down (area.getY()), up (area.getRight()), up (area.getBottom()));
    }

    void copy (juce::Graphics& g, const juce::Image& picture, float scale, juce::Rectangle<int> area, juce::Point<int> origin)
    {
        if (auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext()))
            if (copyStraight (*renderer, picture, scale, area, origin))
                return;

        // The framework's blit: an opaque picture at whole pixels replaces what is beneath.
        juce::Graphics::ScopedSaveState saved (g);
        // Image drawing takes the current fill's opacity, which the caller may have lowered.
        g.setOpacity (1.0f);
        g.reduceClipRegion (area);
        // The 1 / scale cancels the context's own scale: at 1.5 with origin 10, picture pixel 3
        // goes to 12, then to device pixel 18.
        g.drawImageTransformed (picture, juce::AffineTransform::scale (1.0f / scale).translated (origin.toFloat()), false);
    }
}
