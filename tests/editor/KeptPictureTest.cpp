// The panel keeps pictures of what stands still, so a frame can copy them. A picture kept
// too long would show in every painting alike, which the frame check cannot tell from a
// right one: here an editor that has shown other states at other scales must paint, pixel
// for pixel, what a fresh editor paints.
#include <cstring>

#include <gtest/gtest.h>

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
