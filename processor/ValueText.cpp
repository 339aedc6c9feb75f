/*
 * Turns a parameter's value into knob text and typed text back into a value, both by a switch on
 * the unit in the parameter's row. The two ways of reading text share leadingNumber: valueFromText
 * takes the number that opens the text, whatever follows, while plainNumber refuses text that
 * holds more.
 */
#include "processor/ValueText.h"

#include <cmath>

#include "processor/Parameters.h"

namespace
{
    // The index is clamped, so one below 0 gets the first row's unit and one past the end the last
    // row's.
    params::Unit unitOf (int index)
    {
        return params::floats[juce::jlimit (0, params::numFloats - 1, index)].unit;
    }

    // juce::String (x, 0) is the stream's general format: six significant digits, no trailing zeros.
    juce::String general (double x)   { return juce::String (x, 0); }
}

namespace valueText
{
    juce::String textFromValue (int index, double x)
    {
        switch (unitOf (index))
        {
            case params::Unit::milliseconds:     return general (x) + " ms";
            case params::Unit::hertzOrKilohertz: return x >= 1000.0 ? juce::String (x / 1000.0, 2) + " kHz" : general (x) + " Hz";
            case params::Unit::hertz:            return juce::String (x, 2) + " Hz";
            case params::Unit::decibels:         return juce::String (x, 1) + " dB";
            case params::Unit::percent:          return general (x * 100.0) + " %";
        }

        return general (x);
    }

    double valueFromText (int index, const juce::String& text)
    {
        // Text without a number counts as 0. "0.1K" on a hertzOrKilohertz row gives 0.1 x 1000 =
        // 100.
        const auto number = leadingNumber (text);
        const double v = number ? number->value : 0.0;

        switch (unitOf (index))
        {
            case params::Unit::hertzOrKilohertz: return text.containsAnyOf ("kK") ? v * 1000.0 : v;
            case params::Unit::percent:          return v / 100.0;
            case params::Unit::milliseconds:
            case params::Unit::hertz:
            case params::Unit::decibels:         return v;
        }

        return v;
    }

    std::optional<Number> leadingNumber (const juce::String& text)
    {
        const auto start = text.getCharPointer().findEndOfWhitespace();
        auto digits = start;

        // Only a look ahead: after an optional sign and point there must be a digit, so "nan" and
        // a lone "-" never reach the reader.
        if (*digits == '-' || *digits == '+')
            ++digits;

        if (*digits == '.')
            ++digits;

        if (! digits.isDigit())
            return std::nullopt;

        // The reader moves end past the number: "6.5k" leaves "k" as the rest.
        auto end = start;
        const double value = juce::CharacterFunctions::readDoubleValue (end);
        return Number { value, juce::String (end) };
    }

    std::optional<double> plainNumber (const juce::String& text)
    {
        const auto number = leadingNumber (text);

        if (! number || number->rest.trim().isNotEmpty() || ! std::isfinite (number->value))
            return std::nullopt;

        return number->value;
    }
}
