#include "processor/ValueText.h"

namespace
{
    enum class Unit { milliseconds, hertzOrKilohertz, hertz, decibels, percent };

    // Indexed like `ids`: timeA, timeB, feedback, cutoff, fold, space, motion, mix, rate, output.
    constexpr Unit units[] {
        Unit::milliseconds, Unit::milliseconds, Unit::percent, Unit::hertzOrKilohertz, Unit::percent,
        Unit::percent, Unit::percent, Unit::percent, Unit::hertz, Unit::decibels
    };

    Unit unitOf (int index)
    {
        return units[juce::jlimit (0, (int) std::size (units) - 1, index)];
    }

    // juce::String (x, 0) is the stream's general format: six significant digits, no trailing zeros.
    juce::String general (double x)   { return juce::String (x, 0); }

    /** The number at the start of the text, 0 when there is none. JUCE's reader would
        also take the words "nan" and "inf", which are not numbers a knob can hold. */
    double leadingNumber (const juce::String& text)
    {
        auto t = text.trimStart();

        if (t.startsWithChar ('-') || t.startsWithChar ('+'))
            t = t.substring (1);

        if (t.startsWithIgnoreCase ("nan") || t.startsWithIgnoreCase ("inf"))
            return 0.0;

        return text.getDoubleValue();
    }
}

namespace valueText
{
    juce::String textFromValue (int index, double x)
    {
        switch (unitOf (index))
        {
            case Unit::milliseconds:     return general (x) + " ms";
            case Unit::hertzOrKilohertz: return x >= 1000.0 ? juce::String (x / 1000.0, 2) + " kHz" : general (x) + " Hz";
            case Unit::hertz:            return juce::String (x, 2) + " Hz";
            case Unit::decibels:         return juce::String (x, 1) + " dB";
            case Unit::percent:          return general (x * 100.0) + " %";
        }

        return general (x);
    }

    double valueFromText (int index, const juce::String& text)
    {
        const double v = leadingNumber (text);

        switch (unitOf (index))
        {
            case Unit::hertzOrKilohertz: return text.containsAnyOf ("kK") ? v * 1000.0 : v;
            case Unit::percent:          return v / 100.0;
            case Unit::milliseconds:
            case Unit::hertz:
            case Unit::decibels:         return v;
        }

        return v;
    }
}
