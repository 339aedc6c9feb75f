#pragma once

#include <iterator>

/** The twelve parameters, one row each: what a host sees (ID, name, range, step,
    skew, default) and how a value box shows the value. Every other view is derived
    from these rows or checked against them at compile time: the processor's layout,
    `ids` and `labels`, the value-text rules, `Settings`' defaults and the first
    factory preset.

    It lives with the engine, the lowest part, because `Settings` takes its defaults
    from it; nothing here needs the framework.

    The order of `floats` binds the whole system: `Settings::fields`, the engine's
    slots, the preset columns, the knobs with their captions, colours and tooltips.
*/
namespace params
{
    /** How a value box shows a value and reads typed text back (processor/ValueText). */
    enum class Unit { milliseconds, hertzOrKilohertz, hertz, decibels, percent };

    struct Float
    {
        const char* id;
        const char* name;
        float minimum, maximum, step;
        float centre;   // the value at mid-travel of a skewed range; 0 for a linear one
        float defaultValue;
        Unit unit;
    };

    inline constexpr Float floats[] {
        //  ID          name          minimum  maximum  step    centre   default
        { "timeA",    "DELAY A",      20.0f,  1200.0f, 1.0f,     0.0f,  340.0f,  Unit::milliseconds },
        { "timeB",    "DELAY B",      20.0f,  1600.0f, 1.0f,     0.0f,  510.0f,  Unit::milliseconds },
        { "feedback", "FEEDBACK",      0.0f,     0.85f, 0.001f,  0.0f,    0.42f, Unit::percent },
        { "cutoff",   "FILTER",       80.0f, 18000.0f, 1.0f,  2500.0f, 6500.0f,  Unit::hertzOrKilohertz },
        { "fold",     "WAVEFOLDER",    0.0f,     1.0f, 0.001f,   0.0f,    0.16f, Unit::percent },
        { "space",    "SPACE",         0.0f,     1.0f, 0.001f,   0.0f,    0.35f, Unit::percent },
        { "motion",   "MOTION",        0.0f,     1.0f, 0.001f,   0.0f,    0.25f, Unit::percent },
        { "mix",      "MASTER MIX",    0.0f,     1.0f, 0.001f,   0.0f,    0.42f, Unit::percent },
        { "rate",     "LFO Rate",      0.05f,    8.0f, 0.001f,   0.8f,    0.22f, Unit::hertz },
        { "output",   "Output",      -18.0f,     6.0f, 0.001f,   0.0f,    0.0f,  Unit::decibels },
    };

    inline constexpr int numFloats = (int) std::size (floats);

    struct Switch
    {
        const char* id;
        const char* name;
        bool defaultValue;
    };

    // After the floats, in this order.
    inline constexpr Switch seriesSwitch { "series", "Delays in series", false };
    inline constexpr Switch bypassSwitch { "bypass", "Bypass", false };
}
