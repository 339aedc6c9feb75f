// Frames of the window, panel and controls, as the Linux window shows them: only the areas
// that the editor and its controls ask to repaint are cleared and painted anew, clipped to
// them, over the window's earlier pixels. Over a long sequence (the animation moving and now
// and then leaping, levels rising and falling through silence, bypass, series, every preset,
// a dragged knob, a hovered button, the LFO's rate and motion) two things must hold against
// paintings of the whole editor:
//   coverage: every pixel where this frame's whole painting differs from the last one's lies
//             in the region that the window was asked to repaint, so no pixel goes stale;
//   likeness: every pixel of the window is within 2 levels of this frame's whole painting,
//             but for the outermost columns and rows of the area that last repainted it,
//             where a clipped painting may round its shapes' edges otherwise.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "processor/Presets.h"
#include "processor/Processor.h"
#include "support/EditorProbe.h"
#include "support/WindowPeer.h"

namespace
{
    // Under the sanitizers, which look for memory faults, two rounds of the events below
    // show as much as the whole sequence, which there would take minutes at each scale.
   #if ZERIZAZU_SANITIZED
    constexpr int frames = 200;
   #else
    constexpr int frames = 1500;
   #endif
    constexpr int likeness = 2;   // levels of 255, per channel

    struct Window
    {
        Processor processor;
        Engine::Meters levels {};
        Editor editor { processor };

        Window()   { editor.showLevels (levels); }

        void set (const char* id, float normalised)   { processor.tree().getParameter (id)->setValueNotifyingHost (normalised); }

        /** The whole editor, painted at once. */
        juce::Image whole (float scale)
        {
            juce::Image image (juce::Image::ARGB, juce::roundToInt (1180 * scale), juce::roundToInt (760 * scale), true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            editor.paintEntireComponent (g, true);
            return image;
        }
    };

    juce::MouseEvent mouse (juce::Component& target, juce::Point<float> at, juce::Point<float> downAt)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier,
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &target, &target, now, downAt, now, 1, at != downAt };
    }

    /** What happens before frame `n`; every change reaches the controls as a host's or a user's would. */
    void step (Window& w, int n)
    {
        auto& e = w.editor;

        // Levels swell and fade, each meter in its own phase, through silence below the cables' threshold.
        for (size_t k = 0; k < std::size (w.levels); ++k)
        {
            const float swell = 0.5f + 0.5f * std::sin (0.35f * (float) n + (float) k);
            w.levels[k].store (n % 20 < 4 ? 0.00005f * swell : 0.7f * swell);
        }

        auto& knob = probe::slider (e, 3);
        auto& hovered = probe::child<juce::Button> (e, probe::seriesButton);
        const juce::Point<float> grip { 68.0f, 60.0f };
        const auto preset = [&] (int id) { probe::child<juce::ComboBox> (e, probe::presetBox).setSelectedId (id, juce::sendNotificationSync); };
        const std::function<void()> events[] {
            [&] { w.set (params::bypass, 1.0f); },
            [&] { w.set (params::series, 1.0f); },
            [&] { w.set (params::bypass, 0.0f); },
            [&] { knob.mouseDown (mouse (knob, grip, grip)); },
            [&] { knob.mouseDrag (mouse (knob, grip.translated (0.0f, -15.0f), grip)); },
            [&] { knob.mouseDrag (mouse (knob, grip.translated (0.0f, -40.0f), grip)); },
            [&] { knob.mouseUp (mouse (knob, grip.translated (0.0f, -40.0f), grip)); },
            [&] { hovered.setState (juce::Button::buttonOver); },
            [&] { hovered.setState (juce::Button::buttonNormal); },
            [&] { w.set ("rate", 0.8f); },
            [&] { w.set ("motion", 0.333f); },
            [&] { w.set (params::series, 0.0f); },
            [&] { preset (1); }, [&] { preset (2); }, [&] { preset (3); }, [&] { preset (4); }, [&] { preset (5); },
            [&] { w.set ("rate", 0.1f); },
            [&] { w.set ("motion", 0.0f); },
        };
        static_assert (std::size (events) >= 5 + 12);

        if (n % 5 == 1)
            events[(size_t) (n / 5) % std::size (events)]();
    }

    using Pixels = juce::Image::BitmapData;

    /** Channel by channel, the largest difference between two pixels. */
    int difference (const juce::uint8* a, const juce::uint8* b)
    {
        int most = 0;
        for (int c = 0; c < 4; ++c)
            most = std::max (most, std::abs ((int) a[c] - (int) b[c]));
        return most;
    }

    juce::String describe (const juce::Image& expected, const juce::Image& other, juce::Point<int> at, const char* otherIs)
    {
        return at.toString() + ": " + expected.getPixelAt (at.x, at.y).toString() + " painted whole, "
             + other.getPixelAt (at.x, at.y).toString() + " " + otherIs;
    }

    /** Which pixels lie on the outermost columns or rows of the area that last repainted them. */
    struct Edges
    {
        Edges (int w, int h) : width (w), flags ((size_t) (w * h), 1) {}

        void repainted (const juce::RectangleList<int>& region, juce::Rectangle<int> window)
        {
            for (auto area : region)
            {
                const auto outer = area;
                area = area.getIntersection (window);
                for (int y = area.getY(); y < area.getBottom(); ++y)
                    for (int x = area.getX(); x < area.getRight(); ++x)
                        flags[(size_t) (y * width + x)] = x == outer.getX() || y == outer.getY()
                                                       || x == outer.getRight() - 1 || y == outer.getBottom() - 1;
            }
        }

        bool onEdge (int x, int y) const   { return flags[(size_t) (y * width + x)] != 0; }

        int width;
        std::vector<juce::uint8> flags;
    };

    // Each scale is a test of its own, so that they run side by side.
    class FrameCheck : public testing::TestWithParam<float> {};

    // How a scale shows in the tests' names: scale1, scale1_5, scale2.
    std::string nameOf (const testing::TestParamInfo<float>& info)
    {
        return ("scale" + juce::String (info.param).replaceCharacter ('.', '_')).toStdString();
    }
}

TEST_P (FrameCheck, repaintedAreasCoverEveryChangeAndLookLikeTheWholePainting)
{
    const float scale = GetParam();
    Window w;
    WindowPeer window { w.editor, scale, juce::Image::ARGB };
    Edges edges (window.pixels().getWidth(), window.pixels().getHeight());
    auto before = w.whole (scale);
    double repainted = 0.0;

    for (int n = 0; n < frames; ++n)
    {
        step (w, n);
        probe::pump (1);

        // The timer's tick; now and then the animation leaps a quarter of a second, as for a
        // picture taken later, so that waves and dots land far from their old places.
        w.editor.setAnimationTime (w.editor.getAnimationTime() + (n % 8 == 5 ? 0.25f : Editor::frameSeconds));
        w.editor.nextFrame();

        const auto expected = w.whole (scale);
        const auto region = window.paintFrame();
        edges.repainted (region, window.pixels().getBounds());
        repainted += window.shareOf (region);

        const Pixels now (expected, Pixels::readOnly), last (before, Pixels::readOnly), shown (window.pixels(), Pixels::readOnly);
        const auto rowBytes = (size_t) (now.width * now.pixelStride);

        for (int y = 0; y < now.height; ++y)
        {
            const bool changed = std::memcmp (now.getLinePointer (y), last.getLinePointer (y), rowBytes) != 0;
            const bool unlike = std::memcmp (now.getLinePointer (y), shown.getLinePointer (y), rowBytes) != 0;

            for (int x = 0; (changed || unlike) && x < now.width; ++x)
            {
                const auto* pixel = now.getPixelPointer (x, y);
                ASSERT_FALSE (changed && difference (pixel, last.getPixelPointer (x, y)) > 0 && ! region.containsPoint ({ x, y }))
                    << "frame " << n << ": a pixel changed outside the region asked to repaint, at "
                    << describe (expected, before, { x, y }, "painted whole the frame before");
                ASSERT_FALSE (unlike && difference (pixel, shown.getPixelPointer (x, y)) > likeness && ! edges.onEdge (x, y))
                    << "frame " << n << ": unlike the whole painting at " << describe (expected, window.pixels(), { x, y }, "in the window");
            }
        }

        before = expected;
    }

    // What a frame costs the window and the X server: printed, not asserted.
    std::cout << "scale " << scale << ": " << frames << " frames, " << juce::String (100.0 * repainted / frames, 2)
              << " % of the window repainted per frame\n";
}

INSTANTIATE_TEST_SUITE_P (Scales, FrameCheck, testing::Values (1.0f, 1.5f, 2.0f), nameOf);
