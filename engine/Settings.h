#pragma once

#include <iterator>

#include "engine/ParameterTable.h"

/** The per-block snapshot of the twelve parameters in their own units, starting at
    their defaults.

    The ten float fields stand in the order of the parameter table; `fields` maps
    that order onto the members, so readers loop over it instead of naming each
    field, and each field takes its default from its row.
*/
struct Settings
{
    float timeA = defaultOf (&Settings::timeA);    // ms
    float timeB = defaultOf (&Settings::timeB);    // ms
    float feedback = defaultOf (&Settings::feedback);
    float cutoff = defaultOf (&Settings::cutoff);  // Hz
    float fold = defaultOf (&Settings::fold);
    float space = defaultOf (&Settings::space);
    float motion = defaultOf (&Settings::motion);
    float mix = defaultOf (&Settings::mix);
    float rate = defaultOf (&Settings::rate);      // Hz
    float output = defaultOf (&Settings::output);  // dB
    bool series = params::seriesSwitch.defaultValue;
    bool bypass = params::bypassSwitch.defaultValue;

    static constexpr float Settings::* fields[] = {
        &Settings::timeA, &Settings::timeB, &Settings::feedback, &Settings::cutoff, &Settings::fold,
        &Settings::space, &Settings::motion, &Settings::mix, &Settings::rate, &Settings::output
    };

    /** The default of the field's row in the parameter table. */
    static constexpr float defaultOf (float Settings::* field)
    {
        int row = 0;

        while (fields[row] != field)
            ++row;

        return params::floats[row].defaultValue;
    }
};

static_assert (std::size (Settings::fields) == params::numFloats, "one field per row of the parameter table");
