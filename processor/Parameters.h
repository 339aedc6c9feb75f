#pragma once

/** The parameter tables. `ids` orders the ten float parameters for the whole
    system: `Settings` fields, engine slots, preset columns, knobs, colours,
    captions and value-text rules all follow it.
*/
namespace params
{
    inline constexpr int numFloats = 10;
    inline constexpr int numKnobs = 8;

    inline constexpr const char* ids[numFloats] {
        "timeA", "timeB", "feedback", "cutoff", "fold", "space", "motion", "mix", "rate", "output"
    };

    /** Knob captions, which are also the names of the first eight parameters. */
    inline constexpr const char* labels[numKnobs] {
        "DELAY A", "DELAY B", "FEEDBACK", "FILTER", "WAVEFOLDER", "SPACE", "MOTION", "MASTER MIX"
    };

    inline constexpr const char* series = "series";
    inline constexpr const char* bypass = "bypass";
    inline constexpr int versionHint = 1;
}

using params::ids;
using params::labels;
