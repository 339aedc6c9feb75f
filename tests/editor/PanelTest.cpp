/*
 * Paints the panel into an image through PanelFrame and judges it by its pixels. Solid shapes are
 * compared at exact points, while anti-aliased text is judged by counting pixels near its colour
 * in an area, with the wording checked separately through the panel's text functions. Raw values
 * have to be set before `paint`, which shows what has been stored by then.
 */
#include <gtest/gtest.h>

#include "editor/PanelText.h"
#include "tests/editor/PanelFrame.h"

namespace
{
    // Written out here, unlike the background, which comes from the panel's own colours: changing
    // one of these in the panel makes these tests fail until it is changed here too.
    const juce::Colour grid { 0xff10232e }, separator { 0xff17313e }, textSilver { 0xffb9d3df };
    const juce::Colour green { 0xff00dfa2 }, amber { 0xffffc276 };

    struct Probe
    {
        int x, y;
        juce::Colour expected;
        const char* what;
    };
}

// Opaque one-pixel lines land exactly on their pixels, so these points are exact.
TEST (PanelTest, backgroundGridAndSeparatorSitOnTheirPixels)
{
    // Many points sit on either side of an edge, so a shift of one pixel fails: at x = 40, row 479
    // is still grid and row 480 is background.
    const Probe probes[] {
        { 5, 5, pixels::background, "background corner" },
        { 50, 150, pixels::background, "between grid lines" },
        { 40, 150, grid, "vertical line x = 40" },
        { 50, 152, grid, "horizontal line y = 152" },
        { 40, 112, grid, "first horizontal line meets a vertical" },
        { 1160, 150, grid, "last vertical line x = 1160" },
        { 1165, 150, pixels::background, "right of the grid" },
        { 19, 152, pixels::background, "left of the grid" },
        { 50, 472, grid, "last horizontal line y = 472" },
        { 40, 479, grid, "vertical lines run to y = 480" },
        { 40, 480, pixels::background, "below the vertical lines" },
        { 50, 492, pixels::background, "no closing line at the bottom" },
        { 600, 526, separator, "separator" },
        { 600, 527, pixels::background, "below the separator" },
    };

    PanelFrame frame;
    const auto image = frame.paint();

    for (const auto& p : probes)
        EXPECT_EQ (image.getPixelAt (p.x, p.y), p.expected) << p.what << " at " << p.x << ", " << p.y;
}

TEST (PanelTest, mixNodeIsASilverDiscCentredOnItsPort)
{
    PanelFrame frame;
    const auto image = frame.paint();

    EXPECT_EQ (image.getPixelAt (865, 299), textSilver);
    // 7 px left and 7 px up is about 9.9 px from the centre.
    EXPECT_EQ (image.getPixelAt (858, 292), textSilver);  // inside the radius of 10
    EXPECT_EQ (image.getPixelAt (865, 311), pixels::background);
    // Equal counts mean that no silver lies in the larger square outside the 20 x 20 one, so the
    // disc neither exceeds its radius nor sits off centre.
    EXPECT_EQ (pixels::count (image, { 855, 289, 20, 20 }, textSilver), pixels::count (image, { 850, 284, 30, 30 }, textSilver));
}

// Only strictly above 0.5 counts as bypassed; the raw value reaches the panel through `snapshot`.
TEST (PanelTest, statusLineFollowsTheRawBypassValue)
{
    struct Case
    {
        float raw;
        const char* text;
        // `other` is the colour of the opposite state, which must not appear.
        juce::Colour colour, other;
    };

    const Case cases[] {
        { 0.0f, "STEREO DSP  /  2x WAVEFOLDER", green, amber },
        { 0.5f, "STEREO DSP  /  2x WAVEFOLDER", green, amber },
        { 1.0f, "BYPASS / DRY SIGNAL", amber, green },
    };

    const juce::Rectangle<int> statusArea { 795, 94, 365, 24 };

    for (const auto& c : cases)
    {
        PanelFrame frame;
        frame.setRaw ("bypass", c.raw);

        // Takes the value by way of the snapshot, so the wording is checked on the stored raw
        // value, not on a flag made up here.
        const auto& line = panel::statusLine (frame.processor.snapshot().bypass);
        EXPECT_STREQ (line.text, c.text) << "raw " << c.raw;

        const auto image = frame.paint();
        EXPECT_GT (pixels::count (image, statusArea, c.colour), 20) << "raw " << c.raw;
        // The wide tolerance also catches shades close to the wrong colour, whereas the count
        // above accepts only nearly pure pixels of the right one.
        EXPECT_EQ (pixels::count (image, statusArea, c.other, 40), 0) << "raw " << c.raw;
    }
}

TEST (PanelTest, lfoReadoutShowsRateWithTwoDecimalsAndDepthInPercent)
{
    struct Case
    {
        float rate, motion;
        const char* text;
    };

    // The depth is a fraction shown times 100 with no trailing zeros: 0.125 gives 12.5 and 0.25
    // gives 25, while the rate keeps both decimals even for 1.00.
    const Case cases[] {
        { 0.22f, 0.25f,  "0.22 Hz / 25 %" },
        { 0.05f, 0.333f, "0.05 Hz / 33.3 %" },
        { 1.0f,  0.0f,   "1.00 Hz / 0 %" },
        { 8.0f,  0.125f, "8.00 Hz / 12.5 %" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (panel::lfoReadout (c.rate, c.motion), juce::String (c.text));
}

// The read-out is drawn in green below the WAVEFOLDER card; a longer number reaches further right.
TEST (PanelTest, lfoReadoutIsDrawnInGreenFromItsLeftEdge)
{
    const juce::Rectangle<int> readout { 310, 444, 225, 20 };

    PanelFrame frame;
    frame.setRaw ("motion", 0.0f);
    // Tolerance 60 lets partly covered edge pixels of the thin glyphs count as well.
    const int shortText = pixels::count (frame.paint(), readout, green, 60);

    // Only the depth changes, from "0 %" to "33.3 %", so the extra green comes from the added
    // characters. The same frame can be reused because each `paint` makes a new image.
    frame.setRaw ("motion", 0.333f);
    const int longText = pixels::count (frame.paint(), readout, green, 60);

    // Makes sure the shorter text was drawn at all before the two are compared.
    EXPECT_GT (shortText, 20);
    EXPECT_GT (longText, shortText);
}
