// Whole frames, panel and controls, composed as the Linux window composes them
// (only the areas asked to be repainted are painted anew, over the window's earlier
// pixels) must agree in every pixel with frames that an editor paints whole, from
// scratch: over a sequence with the animation moving (now and then leaping), levels
// rising and falling, the switches, every preset, a dragged knob, a hovered button and
// the LFO's rate and motion.
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <ostream>

#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "processor/Presets.h"
#include "processor/Processor.h"
#include "support/EditorProbe.h"
#include "support/WindowPeer.h"

namespace
{
    struct Window
    {
        Processor processor;
        Engine::Meters levels {};
        Editor editor { processor };

        explicit Window (bool fromScratch)
        {
            editor.setReferencePainting (fromScratch);
            editor.showLevels (levels);
        }

        void set (const char* id, float normalised)   { processor.tree().getParameter (id)->setValueNotifyingHost (normalised); }

        /** The whole frame, painted from scratch. */
        juce::Image frame (float scale, juce::Image::PixelFormat format)
        {
            juce::Image image (format, juce::roundToInt (1180 * scale), juce::roundToInt (760 * scale), true);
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
        const juce::Point<float> grip { 68.0f, 60.0f };
        const std::function<void()> events[] {
            [&] { w.set (params::bypass, 1.0f); },
            [&] { w.set (params::series, 1.0f); },
            [&] { w.set (params::bypass, 0.0f); },
            [&] { knob.mouseDown (mouse (knob, grip, grip)); },
            [&] { knob.mouseDrag (mouse (knob, grip.translated (0.0f, -15.0f), grip)); },
            [&] { knob.mouseDrag (mouse (knob, grip.translated (0.0f, -40.0f), grip)); },
            [&] { knob.mouseUp (mouse (knob, grip.translated (0.0f, -40.0f), grip)); },
            [&] { probe::child<juce::Button> (e, probe::seriesButton).setState (juce::Button::buttonOver); },
            [&] { probe::child<juce::Button> (e, probe::seriesButton).setState (juce::Button::buttonNormal); },
            [&] { w.set ("rate", 0.8f); },
            [&] { w.set ("motion", 0.333f); },
            [&] { w.set (params::series, 0.0f); },
        };

        if (n % 3 == 1 && n / 3 < (int) std::size (events))
            events[n / 3]();

        // Every preset in turn, after the other events.
        const int preset = n - 3 * (int) std::size (events);
        if (preset >= 0 && preset % 4 == 0 && preset / 4 < (int) presets::table.size())
            probe::child<juce::ComboBox> (e, probe::presetBox).setSelectedId (1 + preset / 4, juce::sendNotificationSync);
    }

    struct Target
    {
        float scale;
        juce::Image::PixelFormat format;
    };

    /** Pixels that differ, row by row; `first` is where the first one is. */
    int countDifferent (const juce::Image& a, const juce::Image& b, juce::Point<int>& first)
    {
        const juce::Image::BitmapData rowsA (a, juce::Image::BitmapData::readOnly), rowsB (b, juce::Image::BitmapData::readOnly);
        int different = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            if (std::memcmp (rowsA.getLinePointer (y), rowsB.getLinePointer (y), (size_t) (a.getWidth() * rowsA.pixelStride)) != 0)
                for (int x = 0; x < a.getWidth(); ++x)
                    if (rowsA.getPixelColour (x, y) != rowsB.getPixelColour (x, y) && different++ == 0)
                        first = { x, y };

        return different;
    }

    const Target targets[] { { 1.0f, juce::Image::ARGB }, { 2.0f, juce::Image::ARGB }, { 1.5f, juce::Image::ARGB }, { 1.0f, juce::Image::RGB } };
    constexpr int frames = 64;

    // How a target shows in the tests' names: scale1_ARGB, scale1_5_ARGB, ...
    void PrintTo (const Target& target, std::ostream* out)
    {
        *out << "scale" << juce::String (target.scale).replaceCharacter ('.', '_')
             << (target.format == juce::Image::RGB ? "_RGB" : "_ARGB");
    }

    // Each target is a test of its own, so that they run side by side.
    class FrameIdentity : public testing::TestWithParam<Target> {};
}

TEST_P (FrameIdentity, repaintedAreasComposeTheFramesPaintedFromScratch)
{
    const auto target = GetParam();
    Window reference { true }, shown { false };
    WindowPeer window { shown.editor, target.scale, target.format };
    int repainted = 0, small = 0;

    for (int n = 0; n < frames; ++n)
    {
        juce::Point<int> first;
        step (reference, n);
        step (shown, n);
        probe::pump (1);

        // The timer's tick; now and then the animation leaps a quarter of a second, as for a
        // picture taken later, so that waves and dots land far from their old places.
        const float advance = n % 8 == 5 ? 0.25f : 0.033333335f;
        for (auto* w : { &reference, &shown })
        {
            w->editor.setAnimationTime (w->editor.getAnimationTime() + advance);
            w->editor.nextFrame();
        }

        const auto expected = reference.frame (target.scale, target.format);
        const auto region = window.paintFrame();
        const auto& actual = window.pixels();
        repainted += n > 0 && ! region.isEmpty() ? 1 : 0;

        small += window.shareOf (region) < 0.1 ? 1 : 0;

        const int different = countDifferent (expected, actual, first);
        ASSERT_EQ (different, 0) << "frame " << n << ", " << different << " pixels differ, first at " << first.toString()
                                 << ": " << expected.getPixelAt (first.x, first.y).toString() << " painted whole, "
                                 << actual.getPixelAt (first.x, first.y).toString() << " in the window";
    }

    // Every frame moved something, and most repainted under a tenth of the window.
    EXPECT_EQ (repainted, frames - 1);
    EXPECT_GT (small, frames / 2);
}

INSTANTIATE_TEST_SUITE_P (Targets, FrameIdentity, testing::ValuesIn (targets));
