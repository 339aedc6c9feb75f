// Whole panel frames compared with stored pictures, so that any change to the
// panel shows up. After an intended change, regenerate them on purpose with
//     ZERIZAZU_REGENERATE_REFERENCES=1 zerizazu_tests --gtest_filter='PanelReferenceTest.*'
// which writes tests/editor/reference/*.png instead of comparing; look at them
// before committing. The panel alone is painted (Editor::paint), not the child
// controls, so the pictures do not depend on the controls' look; this program draws every
// text in one pinned face (PinnedTypeface.cpp), so they do not depend on the fonts installed.
#include <gtest/gtest.h>

#include "TestLocations.h"
#include "tests/editor/PanelFrame.h"
#include "tests/editor/PinnedTypeface.h"
#include "tools/common/Failure.h"
#include "tools/common/PngFile.h"

namespace
{
    struct Reference
    {
        const char* name;
        float series, bypass;
    };

    const Reference references[] {
        { "panel-default", 0.0f, 0.0f },
        { "panel-series-bypass", 1.0f, 1.0f },
    };

    // Every meter differs, so a bar or cable wired to the wrong level changes the picture.
    constexpr std::array<float, Engine::numMeters> levels { 0.5f, 0.3f, 0.2f, 0.1f, 0.25f, 0.05f, 0.45f };
    constexpr float time = 1.75f;

    // Font rasterising may differ slightly between machines; anything else is a real change.
    constexpr int channelTolerance = 24;
    constexpr int allowedDifferentPixels = 40;

    juce::File referenceFile (const char* name)
    {
        return juce::File (ZERIZAZU_SOURCE_DIR).getChildFile ("tests/editor/reference").getChildFile (juce::String (name) + ".png");
    }

    /** Through a temporary file, so that a failed write leaves the stored picture as it was. */
    void writePng (const juce::Image& image, const juce::File& file)
    {
        try
        {
            replaceWithPng (file, image);
        }
        catch (const Failure& failure)
        {
            ADD_FAILURE() << failure.message;
        }
    }

    int countDifferentPixels (const juce::Image& a, const juce::Image& b)
    {
        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                n += pixels::near (a.getPixelAt (x, y), b.getPixelAt (x, y), channelTolerance) ? 0 : 1;
        return n;
    }

    juce::Image paintReference (const Reference& reference)
    {
        PanelFrame frame;
        frame.setRaw ("series", reference.series);
        frame.setRaw ("bypass", reference.bypass);
        frame.setMeters (levels);
        return frame.paint (time);
    }
}

TEST (PanelReferenceTest, framesMatchTheirStoredPictures)
{
    const bool regenerate = juce::SystemStats::getEnvironmentVariable ("ZERIZAZU_REGENERATE_REFERENCES", {}) == "1";

    ASSERT_EQ (PinnedTypeface::resolved(), PinnedTypeface::pinned()) << "the pictures are painted in it: is it installed?";

    for (const auto& reference : references)
    {
        const auto image = paintReference (reference);
        const auto file = referenceFile (reference.name);

        if (regenerate)
        {
            file.getParentDirectory().createDirectory();
            writePng (image, file);
            continue;
        }

        const auto stored = juce::ImageFileFormat::loadFrom (file);
        ASSERT_TRUE (stored.isValid()) << "missing reference " << file.getFullPathName();
        ASSERT_EQ (stored.getBounds(), image.getBounds()) << reference.name;

        const int different = countDifferentPixels (image, stored);
        if (different > allowedDifferentPixels)
        {
            const auto actual = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                    .getChildFile (juce::String (reference.name) + "-actual.png");
            writePng (image, actual);
            ADD_FAILURE() << reference.name << ": " << different << " pixels differ; this frame is in "
                          << actual.getFullPathName();
        }
    }
}
