#include "processor/ValueText.h"

#include "processor/Parameters.h"

namespace
{
    params::Unit unitOf (int index)
    {
        return params::floats[juce::jlimit (0, params::numFloats - 1, index)].unit;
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
        const double v = leadingNumber (text);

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
}
