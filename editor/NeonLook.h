#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's look-and-feel: JUCE's dark V4 scheme with the system's value-box,
    preset-box and button colours, and knobs drawn as lit discs with accent arcs.
*/
class NeonLook : public juce::LookAndFeel_V4
{
public:
    NeonLook();
    ~NeonLook() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position,
                           float startAngle, float endAngle, juce::Slider&) override;
};
