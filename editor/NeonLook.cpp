#include "editor/NeonLook.h"

namespace
{
    // The knob's fixed colours; they are not colour IDs and cannot be overridden.
    const juce::Colour discLight  { 0xff29404a };
    const juce::Colour discDark   { 0xff040a10 };
    const juce::Colour trackColour { 0xff304451 };
    const juce::Colour pointerColour { 0xffe3f9ff };

    // The eight colour IDs this look changes from the dark V4 scheme, applied in this order.
    const std::pair<int, juce::uint32> neonColours[] {
        { juce::Slider::textBoxTextColourId,       0xffdbedf5 },
        { juce::Slider::textBoxOutlineColourId,    0x00000000 },  // value boxes have no outline
        { juce::Slider::textBoxBackgroundColourId, 0xff0a1821 },
        { juce::ComboBox::backgroundColourId,      0xff0c202c },
        { juce::ComboBox::outlineColourId,         0xff275163 },
        { juce::TextButton::buttonColourId,        0xff102733 },
        { juce::TextButton::buttonOnColourId,      0xff3d2432 },
        { juce::TextButton::textColourOffId,       0xffa9d9e9 },
    };

    // Built anew on every paint; a radius that is not positive gives an empty path.
    juce::Path arc (float cx, float cy, float radius, float from, float to)
    {
        juce::Path path;
        path.addCentredArc (cx, cy, radius, radius, 0.0f, from, to, true);
        return path;
    }
}

NeonLook::NeonLook()
{
    for (const auto& [id, argb] : neonColours)
        setColour (id, juce::Colour (argb));
}

NeonLook::~NeonLook() = default;

void NeonLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                 float startAngle, float endAngle, juce::Slider& slider)
{
    const auto accent = slider.findColour (juce::Slider::rotarySliderFillColourId, false);

    const auto left = (float) x + 9.0f;
    const auto top = (float) y + 9.0f;
    const auto w = juce::jmax ((float) width - 18.0f, 0.0f);
    const auto h = juce::jmax ((float) height - 18.0f, 0.0f);
    const auto r = juce::jmin (w, h) / 2.0f;
    const auto cx = left + w / 2.0f;
    const auto cy = top + h / 2.0f;
    const auto d = 2.0f * r;

    // The disc is lit from the top left, so its shadow falls right and down.
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillEllipse (cx - r + 2.0f, cy - r + 5.0f, d, d);

    g.setGradientFill (juce::ColourGradient (discLight, cx - r, cy - r, discDark, cx + r, cy + r, false));
    g.fillEllipse (cx - r, cy - r, d, d);

    g.setColour (trackColour);
    g.strokePath (arc (cx, cy, r - 3.0f, startAngle, endAngle), juce::PathStrokeType (3.0f));

    const auto angle = startAngle + position * (endAngle - startAngle);
    const auto value = arc (cx, cy, r - 3.0f, startAngle, angle);

    // A wide faint glow beneath the value line.
    g.setColour (accent.withAlpha (0.15f));
    g.strokePath (value, juce::PathStrokeType (9.0f));
    g.setColour (accent);
    g.strokePath (value, juce::PathStrokeType (3.0f));

    const auto sine = std::sin (angle);
    const auto cosine = std::cos (angle);
    g.setColour (pointerColour);
    g.drawLine (cx + 0.37f * r * sine, cy - 0.37f * r * cosine,
                cx + 0.7f * r * sine, cy - 0.7f * r * cosine, 2.0f);
}
