#pragma once

#include <juce_core/juce_core.h>

/** How a knob shows its value and reads typed text back, by the unit rule of
    the parameter's row (its index in `ids`). The rules check no bounds: the slider
    and the parameter limit the value to the range and the step grid.
*/
namespace valueText
{
    juce::String textFromValue (int index, double value);
    double valueFromText (int index, const juce::String& text);
}
