#pragma once

#include <array>
#include <cmath>

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/Editor.h"
#include "editor/PanelLayout.h"
#include "processor/Processor.h"

/** One editor whose panel is painted into an image, with chosen raw parameter
    values, meter levels and animation time. Raw values are stored straight into
    the tree's atomics, which is all the panel reads, so 0.5 on a switch is possible;
    the levels are the frame's own, which the editor shows instead of the processor's.
*/
struct PanelFrame
{
    static constexpr int width = 1180, height = 760;

    Processor processor;
    Engine::Meters levels {};
    Editor editor { processor };

    PanelFrame()   { editor.showLevels (levels); }

    void setRaw (const char* id, float value)   { processor.tree().getRawParameterValue (id)->store (value); }

    void setMeters (const std::array<float, Engine::numMeters>& chosen)
    {
        for (size_t k = 0; k < chosen.size(); ++k)
            levels[k].store (chosen[k]);
    }

    void setAllMeters (float level)
    {
        std::array<float, Engine::numMeters> chosen;
        chosen.fill (level);
        setMeters (chosen);
    }

    /** The panel alone (Editor::paint does not paint the child controls), showing the values
        set so far, at `scale` physical pixels per editor pixel. */
    juce::Image paint (float time = 0.0f, float scale = 1.0f)
    {
        editor.setAnimationTime (time);
        editor.nextFrame();
        juce::Image image (juce::Image::ARGB, juce::roundToInt (width * scale), juce::roundToInt (height * scale), true);
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            editor.paint (g);
        }
        return image;
    }
};

namespace pixels
{
    inline const juce::Colour background { panel::colours::background };

    /** How far `pixel` has moved from `from` towards `to`, 0 to 1, judged on the channel where they differ most. */
    inline float towards (juce::Colour pixel, juce::Colour from, juce::Colour to)
    {
        const int channels[3][3] {
            { pixel.getRed(),   from.getRed(),   to.getRed() },
            { pixel.getGreen(), from.getGreen(), to.getGreen() },
            { pixel.getBlue(),  from.getBlue(),  to.getBlue() },
        };

        int best = 0;
        for (int c = 1; c < 3; ++c)
            if (std::abs (channels[c][2] - channels[c][1]) > std::abs (channels[best][2] - channels[best][1]))
                best = c;

        const auto& [p, f, t] = channels[best];
        return t == f ? 0.0f : (float) (p - f) / (float) (t - f);
    }

    inline bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance
            && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
    }

    /** Pixels in `area` within `tolerance` of `colour`. */
    inline int count (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 2)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += near (image.getPixelAt (x, y), colour, tolerance) ? 1 : 0;
        return n;
    }
}
