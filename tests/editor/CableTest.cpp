#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "editor/Cable.h"
#include "tests/editor/PanelFrame.h"

namespace
{
    const juce::Colour silver { 0xffb9d3df }, blue { 0xff35a8ff }, pink { 0xfffa66bf };

    /** A pixel on a cable, away from cards, dots at T = 0, grid lines and other cables. */
    struct OnCable
    {
        int x, y;
        juce::Colour colour;
        const char* what;
    };

    const OnCable straightCables[] {
        { 515, 339, pink,   "cable 7, fold to filter" },
        { 910, 298, silver, "cable 9, mix to output" },
    };

    // Base stroke alone: 0.24 of the colour. With the bright stroke (0.85, covering 80 % of this row): about 0.76.
    bool isDim (juce::Colour pixel, juce::Colour colour)      { return std::abs (pixels::towards (pixel, pixels::background, colour) - 0.24f) < 0.05f; }
    bool isBright (juce::Colour pixel, juce::Colour colour)   { return pixels::towards (pixel, pixels::background, colour) > 0.6f; }

    /** One live cable alone on the background, at animation time `time`. */
    juce::Image cableAlone (juce::Point<float> from, juce::Point<float> to, juce::Colour colour, float time)
    {
        juce::Image image (juce::Image::ARGB, PanelFrame::width, PanelFrame::height, true);
        juce::Graphics g (image);
        g.fillAll (pixels::background);

        CableShape shape (from, to);
        Cable (shape, colour, 0.5f).paint (g, Cable::dots (shape, time));
        return image;
    }
}

TEST (CableTest, aCableLightsUpOnlyAboveALevelOfOneTenThousandth)
{
    struct Case
    {
        float level;
        bool live;
    };

    const Case cases[] {
        { 0.0f, false },
        { 0.0001f, false },
        { std::nextafter (0.0001f, 1.0f), true },
        { 0.5f, true },
        { -1.0f, false },
        { std::numeric_limits<float>::quiet_NaN(), false },
    };

    for (const auto& c : cases)
    {
        PanelFrame frame;
        frame.setAllMeters (c.level);
        const auto image = frame.paint();

        for (const auto& probe : straightCables)
        {
            const auto pixel = image.getPixelAt (probe.x, probe.y);
            EXPECT_TRUE (c.live ? isBright (pixel, probe.colour) : isDim (pixel, probe.colour))
                << probe.what << " at level " << c.level << ": " << pixel.toDisplayString (false);
        }
    }
}

// The dry cable carries the input x (1 - mix), or the whole input while bypassed.
TEST (CableTest, dryCableFollowsMixAndBypass)
{
    struct Case
    {
        float mix, bypass;
        bool live;
    };

    const Case cases[] {
        { 0.42f, 0.0f, true },
        { 1.0f, 0.0f, false },
        { 1.0f, 1.0f, true },
        { 0.99999f, 0.0f, false },  // 0.5 x 0.00001 is below the threshold
    };

    for (const auto& c : cases)
    {
        PanelFrame frame;
        frame.setAllMeters (0.5f);
        frame.setRaw ("mix", c.mix);
        frame.setRaw ("bypass", c.bypass);

        const auto pixel = frame.paint().getPixelAt (515, 298);
        EXPECT_TRUE (c.live ? isBright (pixel, silver) : isDim (pixel, silver))
            << "mix " << c.mix << ", bypass " << c.bypass << ": " << pixel.toDisplayString (false);
    }
}

// Cable 2 runs from the input to DELAY B only in parallel; in series cable 4 goes from DELAY A to DELAY B.
TEST (CableTest, seriesRemovesCableTwoAndReroutesCableFour)
{
    struct Probe
    {
        int x, y;
        juce::Colour colour;
        bool inParallel, inSeries;
        const char* what;
    };

    const Probe probes[] {
        { 364, 254, silver, true,  false, "middle of cable 2, input to DELAY B" },
        { 672, 254, blue,   true,  false, "middle of cable 4 on its way to the mix node" },
        { 515, 209, blue,   false, true,  "cable 4 straight from DELAY A to DELAY B" },
        { 515, 339, pink,   true,  true,  "cable 7, unaffected" },
    };

    for (const bool series : { false, true })
    {
        PanelFrame frame;
        frame.setAllMeters (0.5f);
        frame.setRaw ("series", series ? 1.0f : 0.0f);
        const auto image = frame.paint (1.0f);  // dots away from these points

        for (const auto& p : probes)
        {
            const bool shown = series ? p.inSeries : p.inParallel;
            const float amount = pixels::towards (image.getPixelAt (p.x, p.y), pixels::background, p.colour);
            EXPECT_EQ (amount > 0.5f, shown) << p.what << (series ? " in series" : " in parallel") << ": " << amount;
        }
    }
}

// At T = 0 the first of the three dots stands on each live cable's start point; one second later it has moved on.
TEST (CableTest, firstDotStartsOnTheStartPointOfEveryCable)
{
    for (const auto& route : panel::routes)
    {
        for (const auto to : { route.to, route.seriesTo })
        {
            const auto drawAt = [&] (float time) { return cableAlone (route.from, to, juce::Colour (route.colour), time); };

            // Just below the start: inside the dot of diameter 5, outside the horizontal stroke.
            const int x = (int) route.from.x, y = (int) route.from.y + 1;
            const auto colour = juce::Colour (route.colour);
            const auto where = juce::String ("cable from ") + route.from.toString() + " to " + to.toString();

            EXPECT_GT (pixels::towards (drawAt (0.0f).getPixelAt (x, y), pixels::background, colour), 0.8f) << where;
            EXPECT_LT (pixels::towards (drawAt (1.0f).getPixelAt (x, y), pixels::background, colour), 0.05f) << where;
        }
    }
}

// u = 0.18 T + k / 3 along each cable's own length: after 2.5 s the first dot is 45 % along, whatever the cable.
TEST (CableTest, dotsTravelAFractionOfTheirOwnCable)
{
    struct Case
    {
        juce::Point<float> from, to, dot;
    };

    const Case cases[] {
        { { 865.0f, 299.0f }, { 955.0f, 299.0f }, { 905.5f, 299.0f } },  // 90 px
        { { 178.0f, 299.0f }, { 865.0f, 299.0f }, { 487.15f, 299.0f } }, // 687 px
    };

    for (const auto& c : cases)
    {
        const auto image = cableAlone (c.from, c.to, silver, 2.5f);
        const int x = juce::roundToInt (c.dot.x - 0.5f), y = (int) c.dot.y + 1;
        EXPECT_GT (pixels::towards (image.getPixelAt (x, y), pixels::background, silver), 0.8f) << c.dot.toString();
        EXPECT_LT (pixels::towards (image.getPixelAt (x + 6, y), pixels::background, silver), 0.05f) << c.dot.toString();
    }
}
