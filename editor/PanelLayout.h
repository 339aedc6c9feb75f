#pragma once

#include <cstdint>
#include <iterator>

#include <juce_graphics/juce_graphics.h>

#include "editor/Palette.h"
#include "editor/Signatures.h"
#include "engine/Meters.h"

/** Geometry, colours and fixed texts of the painted signal-flow panel, as data.
    Every coordinate is in editor pixels; nothing scales with the window.
*/
namespace panel
{
    /** A rectangle as a compile-time constant (juce::Rectangle is not constexpr). */
    struct Box
    {
        float x, y, w, h;

        juce::Rectangle<float> rect() const noexcept   { return { x, y, w, h }; }
    };

    using Port = juce::Point<float>;

    //==========================================================================
    // Colours of the panel itself; the module colours are the palette's.
    namespace colours
    {
        inline constexpr std::uint32_t background = 0xff071018;
        inline constexpr std::uint32_t grid       = 0xff10232e;
        inline constexpr std::uint32_t title      = 0xff8beaff;
        inline constexpr std::uint32_t subtitle   = 0xff7ea7b9;
        inline constexpr std::uint32_t tagline    = 0xffc7e6f3;
        inline constexpr std::uint32_t bypassed   = 0xffffc276;
        inline constexpr std::uint32_t legend     = 0xff6d91a3;
        inline constexpr std::uint32_t separator  = 0xff17313e;
        inline constexpr std::uint32_t version    = 0xff80bbcd;
        inline constexpr std::uint32_t cardFill   = 0xff0b1924;
        inline constexpr std::uint32_t barTrack   = 0xff21313e;
    }

    //==========================================================================
    // Grid: vertical lines run 8 px below the last horizontal one; nothing closes it at the bottom.
    namespace grid
    {
        inline constexpr int step = 20;
        inline constexpr int left = 20, right = 1160;
        inline constexpr int top = 112, verticalBottom = 480, lastHorizontal = 472;
    }

    inline constexpr int separatorY = 526;

    //==========================================================================
    /** One line of text: drawn with a plain font of `height`, ellipsis on. */
    struct Text
    {
        const char* text;
        std::uint32_t colour;
        float height;
        Box box;
        juce::Justification::Flags justification;
    };

    using J = juce::Justification;

    inline constexpr Text headerTexts[] {
        { "Z O Z E R A Z",                    colours::title,    30.0f, { 24.0f, 14.0f, 300.0f, 42.0f }, J::centredLeft },
        { "PARALLEL FABRIC  /  NATIVE AUDIO", colours::subtitle, 12.0f, { 27.0f, 58.0f, 450.0f, 20.0f }, J::centredLeft },
        { "ONE SOURCE / MULTIPLE TEXTURES",   colours::tagline,  15.0f, { 24.0f, 94.0f, 500.0f, 24.0f }, J::centredLeft },
    };

    /** The status line's two states; the text ends at x = 1160, under the toggles. */
    inline constexpr Text statusTexts[2] {
        { "STEREO DSP  /  2x WAVEFOLDER", palette::green,    13.0f, { 795.0f, 94.0f, 365.0f, 24.0f }, J::centredRight },
        { "BYPASS / DRY SIGNAL",          colours::bypassed, 13.0f, { 795.0f, 94.0f, 365.0f, 24.0f }, J::centredRight },
    };

    // The mix node, where the delay, filter and space cables meet the output cable.
    inline constexpr Box mixNode { 855.0f, 289.0f, 20.0f, 20.0f };

    inline constexpr Text mixText { "MIX", palette::silver, 12.0f, { 834.0f, 317.0f, 70.0f, 25.0f }, J::centred };

    // The LFO has no card: its label and read-out stand below the WAVEFOLDER card.
    inline constexpr Text lfoText { "LFO", palette::green, 15.0f, { 310.0f, 417.0f, 80.0f, 25.0f }, J::centredLeft };
    inline constexpr Text lfoReadoutText { "", palette::green, 13.0f, { 310.0f, 444.0f, 225.0f, 20.0f }, J::centredLeft };

    inline constexpr Text legendText {
        "Waves: visual signatures / Bars: measured signal", colours::legend, 12.0f, { 24.0f, 493.0f, 650.0f, 20.0f }, J::centredLeft
    };

    /** The child controls: eight knobs in a row on a fixed pitch, each with its value box
        below it, then the two linear sliders; the preset box and the toggles in the header. */
    namespace controls
    {
        inline constexpr int knobX = 20, knobY = 549, knobWidth = 136, knobHeight = 142, knobPitch = 144;
        inline constexpr int valueBoxWidth = 104, valueBoxHeight = 23;
        inline const juce::Rectangle<int> linearSliders[] { { 260, 704, 205, 45 }, { 545, 704, 205, 45 } };
        inline const juce::Rectangle<int> presetBox { 630, 24, 285, 34 };
        inline const juce::Rectangle<int> seriesButton { 932, 24, 140, 34 };
        inline const juce::Rectangle<int> bypassButton { 1082, 24, 80, 34 };

        inline juce::Rectangle<int> knob (int i) noexcept   { return { knobX + knobPitch * i, knobY, knobWidth, knobHeight }; }
    }

    /** Knob captions: `labels` entry i in `accents` entry i, over knob i and as wide. */
    namespace captions
    {
        inline constexpr float y = 532.0f, h = 22.0f, height = 12.0f;
    }

    inline constexpr Text footerTexts[] {
        { "LFO RATE", palette::green,  11.0f, { 177.0f, 707.0f, 82.0f, 30.0f }, J::centredLeft },
        { "OUTPUT",   palette::silver, 11.0f, { 483.0f, 707.0f, 70.0f, 30.0f }, J::centredLeft },
    };

    /** The version line shows the build's version as major.minor, e.g. "ZOZERAZ  /  v0.1". */
    inline constexpr Text versionText { "", colours::version, 13.0f, { 914.0f, 705.0f, 235.0f, 35.0f }, J::centredRight };

    using M = EngineMeters;

    //==========================================================================
    // Ports on the card edges and the mix node; fixed points, not derived from the card boxes.
    namespace ports
    {
        inline constexpr Port inputOut  { 178.0f, 299.0f };
        inline constexpr Port delayAIn  { 300.0f, 210.0f }, delayAOut { 480.0f, 210.0f };
        inline constexpr Port delayBIn  { 550.0f, 210.0f }, delayBOut { 730.0f, 210.0f };
        inline constexpr Port foldIn    { 300.0f, 340.0f }, foldOut   { 480.0f, 340.0f };
        inline constexpr Port filterIn  { 550.0f, 340.0f }, filterOut { 730.0f, 340.0f };
        inline constexpr Port spaceOut  { 730.0f, 432.0f };  // 3 px above the middle of the card's edge
        inline constexpr Port mix       { 865.0f, 299.0f };
        inline constexpr Port outputIn  { 955.0f, 299.0f };
    }

    /** One row of the routing. `seriesTo` is where the cable ends while the delays run in series. */
    struct Route
    {
        Port from, to, seriesTo;
        std::uint32_t colour;
        M::Meter meter;
        bool parallelOnly;  // drawn only while `series` is clear
        bool dry;           // level scaled by the dry share (1 - mix) unless bypassed
    };

    inline constexpr Route routes[] {
        { ports::inputOut,  ports::delayAIn, ports::delayAIn, palette::silver, M::inputLevel,  false, false },
        { ports::inputOut,  ports::delayBIn, ports::delayBIn, palette::silver, M::inputLevel,  true,  false },
        { ports::inputOut,  ports::mix,      ports::mix,      palette::silver, M::inputLevel,  false, true  },
        { ports::delayAOut, ports::mix,      ports::delayBIn, palette::blue,   M::delayALevel, false, false },
        { ports::delayBOut, ports::mix,      ports::mix,      palette::cyan,   M::delayBLevel, false, false },
        { ports::inputOut,  ports::foldIn,   ports::foldIn,   palette::silver, M::inputLevel,  false, false },
        { ports::foldOut,   ports::filterIn, ports::filterIn, palette::pink,   M::foldLevel,   false, false },
        { ports::filterOut, ports::mix,      ports::mix,      palette::orange, M::filterLevel, false, false },
        { ports::mix,       ports::outputIn, ports::outputIn, palette::silver, M::outputLevel, false, false },
        { ports::spaceOut,  ports::mix,      ports::mix,      palette::violet, M::spaceLevel,  false, false },
    };

    inline constexpr int numRoutes = (int) std::size (routes);

    /** Cable shape and look. */
    namespace cables
    {
        inline constexpr float handle = 65.0f;
        inline constexpr float liveThreshold = 0.0001f;
        inline constexpr float baseAlpha = 0.24f, baseWidth = 2.0f;
        inline constexpr float brightAlpha = 0.85f, brightWidth = 1.6f;
        inline constexpr float dotSpeed = 0.18f;  // cable lengths per second
        inline constexpr float dotDiameter = 5.0f;
        inline constexpr int numDots = 3;
    }

    //==========================================================================
    /** One module card, in drawing order. */
    struct Card
    {
        const char* title;
        Box box;
        std::uint32_t colour;
        Signature signature;
        M::Meter meter;
    };

    using S = Signature;

    inline constexpr Card cards[] {
        { "AUDIO IN",        { 30.0f,  260.0f, 148.0f, 78.0f }, palette::silver, S::sine,     M::inputLevel  },
        { "DELAY A",         { 300.0f, 170.0f, 180.0f, 80.0f }, palette::blue,   S::echo,     M::delayALevel },
        { "DELAY B",         { 550.0f, 170.0f, 180.0f, 80.0f }, palette::cyan,   S::echo,     M::delayBLevel },
        { "WAVEFOLDER",      { 300.0f, 300.0f, 180.0f, 80.0f }, palette::pink,   S::triangle, M::foldLevel   },
        { "FILTER + VCA",    { 550.0f, 300.0f, 180.0f, 80.0f }, palette::orange, S::sine,     M::filterLevel },
        { "WET BUS / SPACE", { 550.0f, 400.0f, 180.0f, 70.0f }, palette::violet, S::sine,     M::spaceLevel  },
        { "AUDIO OUT",       { 955.0f, 260.0f, 180.0f, 78.0f }, palette::silver, S::sine,     M::outputLevel },
    };

    /** Card constants; offsets are from the card's box. */
    namespace card
    {
        inline constexpr float cornerRadius = 7.0f;
        inline constexpr float outlineAlpha = 0.8f, outlineThickness = 1.3f;
        inline constexpr float titleInset = 11.0f, titleHeight = 26.0f, titleFontHeight = 13.0f;
        inline constexpr int wavePoints = 100;
        inline constexpr float waveInset = 12.0f, waveCentre = 43.0f, waveAmplitude = 9.0f;
        inline constexpr float waveAlpha = 0.8f, waveWidth = 1.4f;
        inline constexpr float barInset = 12.0f, barFromBottom = 10.0f, barHeight = 3.0f, barGain = 1.6f;
    }
}
