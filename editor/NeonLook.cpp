#include "editor/NeonLook.h"

NeonLook::NeonLook() = default;
NeonLook::~NeonLook() = default;

void NeonLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                 float startAngle, float endAngle, juce::Slider& slider)
{
    LookAndFeel_V4::drawRotarySlider (g, x, y, width, height, position, startAngle, endAngle, slider);
}
