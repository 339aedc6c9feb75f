#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "editor/Card.h"
#include "editor/Signatures.h"
#include "tests/editor/PanelFrame.h"

namespace
{
    const juce::Colour fill { 0xff0b1924 }, cardTrack { 0xff21313e };

    /** Where to look on each card, written out from the layout rather than read from its table. */
    struct CardProbe
    {
        const char* title;
        juce::Colour colour;
        juce::Point<int> leftEdge;      // on the outline, below the ports and the wave
        juce::Rectangle<int> bar;       // full length
    };

    const CardProbe cardProbes[] {
        { "AUDIO IN",        juce::Colour (0xffb9d3df), { 30, 318 },  { 42, 328, 124, 3 } },
        { "DELAY A",         juce::Colour (0xff35a8ff), { 300, 230 }, { 312, 240, 156, 3 } },
        { "DELAY B",         juce::Colour (0xff5bcfff), { 550, 230 }, { 562, 240, 156, 3 } },
        { "WAVEFOLDER",      juce::Colour (0xfffa66bf), { 300, 360 }, { 312, 370, 156, 3 } },
        { "FILTER + VCA",    juce::Colour (0xffffa53d), { 550, 360 }, { 562, 370, 156, 3 } },
        { "WET BUS / SPACE", juce::Colour (0xffaa71ff), { 550, 450 }, { 562, 460, 156, 3 } },
        { "AUDIO OUT",       juce::Colour (0xffb9d3df), { 955, 318 }, { 967, 328, 156, 3 } },
    };

    const signatures::Wave allWaves[] { signatures::sine, signatures::echo, signatures::triangle };
}

// The outline (thickness 1.3 centred on the box edge, alpha 0.8) covers 0.65 of the edge's inner pixel.
TEST (CardTest, everyCardIsFilledAndOutlinedInItsColour)
{
    PanelFrame frame;
    const auto image = frame.paint();

    for (const auto& c : cardProbes)
    {
        const auto inside = c.leftEdge + juce::Point<int> (6, 0);
        EXPECT_EQ (image.getPixelAt (inside.x, inside.y), fill) << c.title;

        const float outline = pixels::towards (image.getPixelAt (c.leftEdge.x, c.leftEdge.y), fill, c.colour);
        EXPECT_NEAR (outline, 0.8f * 0.65f, 0.06f) << c.title;
    }
}

// Bar = (w - 24) x clamp (1.6 L, 0, 1): half at 0.3125, full from 0.625, empty at 0 and below.
TEST (CardTest, barLengthFollowsTheLevel)
{
    struct Case
    {
        float level, fraction;
    };

    const Case cases[] {
        { 0.0f, 0.0f },
        { -0.3f, 0.0f },
        { 0.3125f, 0.5f },
        { 0.625f, 1.0f },
        { 0.9f, 1.0f },
    };

    for (const auto& c : cases)
    {
        PanelFrame frame;
        frame.setAllMeters (c.level);
        const auto image = frame.paint();

        for (const auto& card : cardProbes)
        {
            const int filled = juce::roundToInt ((float) card.bar.getWidth() * c.fraction);
            const auto row = card.bar.withHeight (1).withY (card.bar.getY() + 1);
            EXPECT_EQ (pixels::count (image, card.bar, card.colour), filled * 3) << card.title << " at " << c.level;
            EXPECT_EQ (pixels::count (image, row.withTrimmedLeft (filled), cardTrack), card.bar.getWidth() - filled)
                << card.title << " at " << c.level;
        }
    }
}

// Each card's level comes from its own meter: input, delay A, delay B, fold, filter, space, output.
TEST (CardTest, eachBarReadsItsOwnMeter)
{
    PanelFrame frame;
    const std::array<int, 7> meterOfCard { 0, 1, 2, 4, 3, 5, 6 };

    for (size_t k = 0; k < meterOfCard.size(); ++k)
    {
        std::array<float, Engine::numMeters> levels {};
        levels[(size_t) meterOfCard[k]] = 0.625f;
        frame.setMeters (levels);
        const auto image = frame.paint();

        for (size_t i = 0; i < std::size (cardProbes); ++i)
        {
            const auto& card = cardProbes[i];
            const int expected = i == k ? card.bar.getWidth() * 3 : 0;
            EXPECT_EQ (pixels::count (image, card.bar, card.colour), expected) << card.title << ", meter " << meterOfCard[k];
        }
    }
}

TEST (CardTest, everySignatureStartsOnItsCentreLineAtTimeZero)
{
    for (const auto wave : allWaves)
        EXPECT_EQ (wave (0.0f, 0.0f), 0.0f);
}

// The envelope jumps back to 1 where 4 i / 99 passes 1, 2 and 3 (and only there inside the card).
TEST (CardTest, echoEnvelopeRestartsAtPointsTwentyFiveFiftyAndSeventyFive)
{
    std::vector<int> restarts;

    for (int i = 1; i < 99; ++i)
        if (signatures::echoEnvelope ((float) i / 99.0f) > signatures::echoEnvelope ((float) (i - 1) / 99.0f))
            restarts.push_back (i);

    EXPECT_EQ (restarts, (std::vector<int> { 25, 50, 75 }));
    EXPECT_NEAR (signatures::echoEnvelope (24.0f / 99.0f), 0.054f, 0.002f);
    EXPECT_NEAR (signatures::echoEnvelope (25.0f / 99.0f), 0.970f, 0.002f);
}

// The pattern slides right by a sixth of the width per second; Echo's envelopes stay put, its carrier slides.
TEST (CardTest, signaturesSlideASixthOfTheWidthPerSecond)
{
    const auto carrier = [] (float t, float time) { return signatures::echo (t, time) / signatures::echoEnvelope (t); };

    const std::function<float (float, float)> sliding[] { signatures::sine, signatures::triangle, carrier };

    for (const auto& wave : sliding)
        for (const float time : { 0.0f, 0.4f, 2.0f })
            for (const float t : { 0.01f, 0.3f, 0.55f, 0.8f })
                EXPECT_NEAR (wave (t + 1.0f / 6.0f, time + 1.0f), wave (t, time), 2.0e-4f) << "t " << t << ", T " << time;
}

// Sine repeats every pi seconds; Echo and Triangle, at twice the frequency, every pi / 2.
TEST (CardTest, signaturesRepeatWithTheirPeriods)
{
    const float pi = juce::MathConstants<float>::pi;
    const float periods[] { pi, pi / 2.0f, pi / 2.0f };

    for (size_t s = 0; s < std::size (allWaves); ++s)
        for (const float t : { 0.1f, 0.42f, 0.9f })
            EXPECT_NEAR (allWaves[s] (t, 1.0f + periods[s]), allWaves[s] (t, 1.0f), 1.0e-3f) << "signature " << s;

    EXPECT_NEAR (signatures::triangle (0.0f, -pi / 8.0f), 0.65f * pi / 2.0f, 1.0e-3f);  // the Triangle's peak
}

// The panel leaves each card's inside unpainted, for the card's opaque face to cover, and a
// frame repaints a card only where something moves: its wave area as time passes (filled
// anew and the wave stroked over it), its track as the level changes. So, for every card of
// the table: the inside is opaque at every scale; the wave, at any time, stays in its area; that
// area lies on the opaque face and apart from the title and the track, which a wave's frame
// would otherwise wipe; the track lies on the face too.
TEST (CardTest, everyCardPaintsWhereThePanelRepaintsIt)
{
    for (const auto& entry : panel::cards)
    {
        Card card (entry);
        const auto inside = card.inside(), waveArea = card.waveArea();
        const auto track = card.track().getSmallestIntegerContainer();

        EXPECT_TRUE (inside.contains (waveArea)) << entry.title << ": wave " << waveArea.toString() << ", inside " << inside.toString();
        EXPECT_TRUE (inside.contains (track)) << entry.title << ": track " << track.toString() << ", inside " << inside.toString();
        EXPECT_FALSE (card.titleBox().intersects (waveArea.toFloat())) << entry.title << ": title " << card.titleBox().toString();
        EXPECT_FALSE (track.intersects (waveArea)) << entry.title << ": track " << track.toString() << ", wave " << waveArea.toString();

        // A pixel of antialiasing around the stroke's outline.
        juce::Rectangle<float> reach;
        for (int step = 0; step <= 400; ++step)
        {
            juce::Path outline;
            juce::PathStrokeType (panel::card::waveWidth).createStrokedPath (outline, card.wave (0.01f * (float) step));
            reach = reach.isEmpty() ? outline.getBounds() : reach.getUnion (outline.getBounds());
        }
        EXPECT_TRUE (waveArea.toFloat().contains (reach.expanded (1.0f))) << entry.title << ": the wave reaches " << reach.toString();

        for (const float scale : { 1.0f, 1.125f, 1.5f, 2.0f })
        {
            const auto physical = card.area().toFloat() * scale;
            juce::Image image (juce::Image::ARGB, (int) std::ceil (physical.getRight()), (int) std::ceil (physical.getBottom()), true);
            {
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale (scale));
                card.paint (g, 0.5f, 0.3f);
            }

            const auto opaque = (inside.toFloat() * scale).getSmallestIntegerContainer();
            int seeThrough = 0;
            for (int y = opaque.getY(); y < opaque.getBottom(); ++y)
                for (int x = opaque.getX(); x < opaque.getRight(); ++x)
                    seeThrough += image.getPixelAt (x, y).getAlpha() == 255 ? 0 : 1;

            EXPECT_EQ (seeThrough, 0) << entry.title << " at scale " << scale << ": pixels of its inside that the face leaves clear";
        }
    }
}
