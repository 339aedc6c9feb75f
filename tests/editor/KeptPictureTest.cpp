// The panel keeps pictures of what stands still, so a frame can copy them. A picture kept
// too long would show in every painting alike, which the frame check cannot tell from a
// right one: here an editor that has shown other states at other scales must paint, pixel
// for pixel, what a fresh editor paints.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "editor/Cable.h"
#include "tests/editor/PanelFrame.h"

namespace
{
    struct Step
    {
        const char* what;
        float series, bypass, level, scale;
    };

    // Each step changes what one kind of picture shows: cables lighting up or going dark,
    // cable 4's end moving with series, and the pixel scale.
    const Step steps[] {
        { "dark, scale 1",             0.0f, 0.0f, 0.0f, 1.0f },
        { "lit",                       0.0f, 0.0f, 0.5f, 1.0f },
        { "series",                    1.0f, 0.0f, 0.5f, 1.0f },
        { "scale 2",                   1.0f, 0.0f, 0.5f, 2.0f },
        { "dark, bypassed",            1.0f, 1.0f, 0.0f, 2.0f },
        { "parallel, scale 1.5",       0.0f, 1.0f, 0.0f, 1.5f },
        { "lit again, scale 1",        0.0f, 0.0f, 0.5f, 1.0f },
    };

    juce::Image paint (PanelFrame& frame, const Step& step)
    {
        frame.setRaw ("series", step.series);
        frame.setRaw ("bypass", step.bypass);
        frame.setAllMeters (step.level);
        return frame.paint (1.75f, step.scale);
    }

    int differentRows (const juce::Image& a, const juce::Image& b)
    {
        const juce::Image::BitmapData one (a, juce::Image::BitmapData::readOnly), other (b, juce::Image::BitmapData::readOnly);
        int rows = 0;
        for (int y = 0; y < one.height; ++y)
            rows += std::memcmp (one.getLinePointer (y), other.getLinePointer (y), (size_t) (one.width * one.pixelStride)) != 0 ? 1 : 0;
        return rows;
    }
}

TEST (KeptPictureTest, anEditorThatShowedOtherStatesPaintsWhatAFreshOnePaints)
{
    PanelFrame kept;

    for (const auto& step : steps)
    {
        PanelFrame fresh;
        const auto shown = paint (kept, step), expected = paint (fresh, step);
        ASSERT_EQ (shown.getBounds(), expected.getBounds()) << step.what;
        EXPECT_EQ (differentRows (shown, expected), 0) << step.what;
    }
}

// A kept picture is drawn through a footprint of rectangles on a grid of 4 panel pixels. Where
// 4 x scale is no whole number of physical pixels (1.125 is what a desktop set to 9/8 gives,
// 1.1 a host's), two rectangles share a column of physical pixels: drawn once from each, a
// translucent stroke would be darker there. Every cable, dark and lit, must look as its
// strokes filled straight into the frame look, within the frame check's 2 levels.
TEST (KeptPictureTest, keptCablesLookAsTheirStrokesFilledStraightIntoTheFrame)
{
    constexpr int likeness = 2;

    for (const float scale : { 1.125f, 1.1f, 1.5f })
        for (const float level : { 0.0f, 0.5f })
            for (const auto& route : panel::routes)
            {
                CableShape shape (route.from, route.to);
                const Cable cable (shape, juce::Colour (route.colour), level);

                const auto painted = [&] (auto&& paintCable)
                {
                    juce::Image image (juce::Image::ARGB, juce::roundToInt (PanelFrame::width * scale),
                                       juce::roundToInt (PanelFrame::height * scale), true);
                    juce::Graphics g (image);
                    g.addTransform (juce::AffineTransform::scale (scale));
                    g.fillAll (pixels::background);
                    paintCable (g);
                    return image;
                };

                const auto kept = painted ([&] (juce::Graphics& g) { cable.paint (g, Cable::Dots {}); });
                const auto straight = painted ([&] (juce::Graphics& g) { cable.paintStrokes (g); });

                int unlike = 0, largest = 0;
                const juce::Image::BitmapData a (kept, juce::Image::BitmapData::readOnly), b (straight, juce::Image::BitmapData::readOnly);
                for (int y = 0; y < a.height; ++y)
                    for (int x = 0; x < a.width; ++x)
                    {
                        const auto p = a.getPixelColour (x, y), q = b.getPixelColour (x, y);
                        const int difference = std::max ({ std::abs (p.getRed() - q.getRed()),
                                                           std::abs (p.getGreen() - q.getGreen()),
                                                           std::abs (p.getBlue() - q.getBlue()) });
                        largest = std::max (largest, difference);
                        unlike += difference > likeness ? 1 : 0;
                    }

                EXPECT_EQ (unlike, 0) << "scale " << scale << (level > 0.0f ? ", lit" : ", dark") << ", from ("
                                      << route.from.x << ", " << route.from.y << ") to (" << route.to.x << ", " << route.to.y
                                      << "): " << unlike << " pixels differ by more than " << likeness
                                      << " levels, by up to " << largest;
            }
}
