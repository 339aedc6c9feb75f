#include <cmath>

#include <gtest/gtest.h>

#include "editor/Editor.h"
#include "editor/NeonLook.h"
#include "editor/Palette.h"
#include "processor/Processor.h"
#include "support/EditorProbe.h"

namespace
{
    // A knob of the editor's size draws in the 136 x 119 area above its value box.
    constexpr float cx = 68.0f, cy = 59.5f, r = 50.5f, arcRadius = 47.5f;
    constexpr float pi = juce::MathConstants<float>::pi;
    constexpr float startAngle = 1.2f * pi, endAngle = 2.8f * pi;

    const juce::Colour background { 0xff808080 };
    const juce::Colour shadow { 0xff404040 };            // half-transparent black over the background
    const juce::Colour discMiddle { 0xff16252d };        // halfway along the disc's gradient
    const juce::Colour knobTrack { 0xff304451 };
    const juce::Colour pointer { 0xffe3f9ff };
    const juce::Colour accent { accents[4] };

    int difference (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue()));
    }

    /** How close the 3 x 3 pixels around `at` come to `target`; lines are
        anti-aliased, so the pixel that best covers a point may be a neighbour. */
    int closest (const juce::Image& image, juce::Point<int> at, juce::Colour target)
    {
        int best = 255;

        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                best = juce::jmin (best, difference (image.getPixelAt (at.x + dx, at.y + dy), target));

        return best;
    }

    juce::Point<int> polar (float radius, float angle)
    {
        return { (int) std::floor (cx + radius * std::sin (angle)), (int) std::floor (cy - radius * std::cos (angle)) };
    }

    bool isDisc (juce::Colour c)   { return c.getBlue() - c.getRed() >= 8 && c.getBlue() < 0x50; }

    struct Knob : testing::Test
    {
        NeonLook look;
        juce::Slider slider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow };

        Knob()
        {
            slider.setLookAndFeel (&look);
            slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 104, 23);
            slider.setRange (0.0, 1.0);
            slider.setColour (juce::Slider::rotarySliderFillColourId, accent);
            slider.setBounds (0, 0, 136, 142);
        }

        ~Knob() override   { slider.setLookAndFeel (nullptr); }

        juce::Image paint (double position)
        {
            slider.setValue (position, juce::dontSendNotification);
            juce::Image image (juce::Image::RGB, 136, 142, true);
            juce::Graphics g (image);
            g.fillAll (background);
            slider.paintEntireComponent (g, false);
            return image;
        }
    };

    const double positions[] { 0.0, 0.5, 1.0 };
}

TEST_F (Knob, discAndShadowKeepTheirPlaceAtEveryPosition)
{
    for (const auto position : positions)
    {
        SCOPED_TRACE (position);
        const auto image = paint (position);

        EXPECT_LE (difference (image.getPixelAt (68, 59), discMiddle), 3);

        // Below the centre, where the track leaves a gap: disc out to r, shadow beyond.
        for (const auto degrees : { 160.0f, 180.0f, 200.0f })
        {
            const auto angle = juce::degreesToRadians (degrees);
            EXPECT_TRUE (isDisc (image.getPixelAt (polar (r - 1.5f, angle).x, polar (r - 1.5f, angle).y))) << degrees;
            EXPECT_LE (difference (image.getPixelAt (polar (r + 1.5f, angle).x, polar (r + 1.5f, angle).y), shadow), 2) << degrees;
        }

        // The shadow lies 5 px lower: beyond the disc's bottom edge, not beyond its top.
        EXPECT_EQ (image.getPixelAt (70, 113), shadow);
        EXPECT_EQ (image.getPixelAt (70, 6), background);
    }

    // With no value arc in the way, the shadow shows 2 px to the right and none to the left.
    const auto image = paint (0.0);
    EXPECT_EQ (image.getPixelAt (119, 64), shadow);
    EXPECT_EQ (image.getPixelAt (16, 64), background);
}

TEST_F (Knob, valueArcAndPointerFollowThePosition)
{
    const auto unlit = paint (0.0);

    for (const auto position : positions)
    {
        SCOPED_TRACE (position);
        const auto image = paint (position);
        const auto angle = startAngle + (float) position * (endAngle - startAngle);

        if (position > 0.0)
        {
            EXPECT_LE (closest (image, polar (arcRadius, startAngle + 0.1f), accent), 6);
            EXPECT_LE (closest (image, polar (arcRadius, angle - 0.1f), accent), 6);

            // The glow reaches inside the value line and tints the disc faintly.
            const auto at = polar (44.0f, angle - 0.3f);
            const auto before = unlit.getPixelAt (at.x, at.y), after = image.getPixelAt (at.x, at.y);
            const auto tint = (float) (after.getRed() - before.getRed()) / (float) (accent.getRed() - before.getRed());
            EXPECT_NEAR (tint, 0.15f, 0.05f);
        }

        if (position < 1.0)
            EXPECT_LE (closest (image, polar (arcRadius, angle + 0.1f), knobTrack), 6);

        // The pointer spans 37 % to 70 % of the radius along the value angle.
        for (const auto fraction : { 0.4f, 0.535f, 0.67f })
            EXPECT_LE (closest (image, polar (fraction * r, angle), pointer), 8) << fraction;

        for (const auto fraction : { 0.3f, 0.78f })
            EXPECT_GT (closest (image, polar (fraction * r, angle), pointer), 150) << fraction;
    }
}

TEST_F (Knob, anAreaTooSmallForADiscDrawsNothing)
{
    // 18 px leaves a radius of 0: no shadow, no disc, no arcs, a pointer of no length.
    juce::Image image (juce::Image::RGB, 40, 40, true);
    juce::Graphics g (image);
    g.fillAll (background);
    look.drawRotarySlider (g, 10, 10, 18, 18, 0.5f, startAngle, endAngle, slider);

    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ (image.getPixelAt (x, y), background) << x << ", " << y;
}

TEST (ValueBox, showsTheLookColoursInTheWindow)
{
    const juce::Colour text { 0xffdbedf5 }, fill { 0xff0a1821 };
    Processor processor;
    Editor editor { processor };
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds());

    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE (ids[i]);
        auto& slider = probe::slider (editor, i);
        auto* box = probe::valueBox (slider);
        ASSERT_NE (box, nullptr);
        const auto area = box->getBounds() + slider.getPosition();
        EXPECT_EQ (area.getWidth(), 104);
        EXPECT_EQ (area.getHeight(), 23);

        // Opaque fill right to the edges: no outline.
        for (const auto corner : { area.getTopLeft(), area.getTopRight() - juce::Point<int> (1, 0),
                                   area.getBottomLeft() - juce::Point<int> (0, 1), area.getBottomRight() - juce::Point<int> (1, 1) })
            EXPECT_EQ (image.getPixelAt (corner.x, corner.y), fill);

        // The brightest text pixel lies on the blend from fill to text colour.
        auto brightest = fill;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getGreen() > brightest.getGreen())
                    brightest = image.getPixelAt (x, y);

        const auto coverage = (float) (brightest.getGreen() - fill.getGreen()) / (float) (text.getGreen() - fill.getGreen());
        EXPECT_GT (coverage, 0.6f);
        EXPECT_LE (difference (brightest, fill.interpolatedWith (text, coverage)), 3);
    }
}
