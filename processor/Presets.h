#pragma once

#include <array>

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/Parameters.h"

/** The five factory textures of the editor's preset box, which the tools offer too.
    A row holds the ten float parameters in table order and in their own units; item
    id k shows row k - 1. The first is the parameters' defaults. "series" is no
    column: only `seriesId` runs the delays in series. Presets never touch "bypass".
*/
namespace presets
{
    using Values = std::array<float, params::numFloats>;

    /** A row's values, exactly one for each float parameter. */
    template <typename... Value>
    constexpr Values row (Value... v)
    {
        static_assert (sizeof... (Value) == params::numFloats, "one value per float parameter");
        return { v... };
    }

    /** The first row: every parameter's default. */
    constexpr Values defaults()
    {
        Values v {};

        for (int i = 0; i < params::numFloats; ++i)
            v[(size_t) i] = params::floats[i].defaultValue;

        return v;
    }

    struct Preset
    {
        const char* name;
        Values values;
    };

    inline constexpr std::array<Preset, 5> table {{
        //                            timeA   timeB  feedback cutoff  fold   space  motion mix    rate   output
        { "01  Zerizazu Dreams", defaults() },
        { "02  Vudadodu Bloom",  row (480.0f, 720.0f, 0.62f,  3400.0f, 0.08f, 0.72f, 0.5f,  0.64f, 0.13f, 0.0f) },
        { "03  Prism Cascade",   row (125.0f, 375.0f, 0.48f,  9500.0f, 0.32f, 0.2f,  0.18f, 0.55f, 0.7f,  0.0f) },
        { "04  Midnight Drift",  row (230.0f, 610.0f, 0.7f,   1800.0f, 0.42f, 0.6f,  0.65f, 0.7f,  0.09f, 0.0f) },
        { "05  Neon Dust",       row (73.0f,  147.0f, 0.3f,  12000.0f, 0.72f, 0.15f, 0.38f, 0.4f,  2.4f,  0.0f) },
    }};

    inline constexpr int seriesId = 3;

    /** The item texts, in id order from 1. */
    juce::StringArray names();

    /** Preset `id`'s name without its number, as hosts list presets: "Neon Dust". */
    juce::String title (int id);

    /** Writes preset `id` (1 to 5): eleven parameters, each in its own change
        gesture, in table order and then "series". An id of 0 or less writes nothing.
    */
    void apply (juce::AudioProcessorValueTreeState& tree, int id);
}
