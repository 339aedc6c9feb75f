#pragma once

#include <optional>

#include <juce_core/juce_core.h>

/** How a knob shows its value and reads typed text back, by the unit rule of
    the parameter's row (its index in `ids`). The rules check no bounds: the slider
    and the parameter limit the value to the range and the step grid.
*/
namespace valueText
{
    juce::String textFromValue (int index, double value);
    double valueFromText (int index, const juce::String& text);

    /** A decimal number at the start of the text, after any spaces ("6.5k" holds 6.5,
        ".5 %" 0.5), and the text after it; nothing when the text starts with none.
        JUCE's reader would also take the words "nan" and "inf", which are no numbers
        a knob can hold. */
    struct Number { double value; juce::String rest; };
    std::optional<Number> leadingNumber (const juce::String& text);

    /** The whole text is one finite number ("512", "2.5", "-1e-3"), or nothing. */
    std::optional<double> plainNumber (const juce::String& text);
}
