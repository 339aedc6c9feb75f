#pragma once

#include "engine/ParameterTable.h"

/** Views of the parameter table (engine/ParameterTable.h) in the shapes the rest of
    the system reads: `ids` in table order, `labels` for the knobs, the switches' IDs.
*/
namespace params
{
    /** The first eight float parameters have rotary knobs; the last two linear sliders. */
    inline constexpr int numKnobs = 8;

    inline constexpr const char* series = seriesSwitch.id;
    inline constexpr const char* bypass = bypassSwitch.id;
    inline constexpr int versionHint = 1;

    namespace detail
    {
        template <int size>
        struct Texts
        {
            const char* at[size];
        };

        template <int size>
        constexpr Texts<size> column (const char* Float::* field)
        {
            Texts<size> texts {};

            for (int i = 0; i < size; ++i)
                texts.at[i] = floats[i].*field;

            return texts;
        }

        inline constexpr auto idTexts = column<numFloats> (&Float::id);
        inline constexpr auto labelTexts = column<numKnobs> (&Float::name);
    }

    /** The float parameters' IDs, in table order. */
    inline constexpr const char* const (&ids)[numFloats] = detail::idTexts.at;

    /** Knob captions, which are the names of the first eight parameters. */
    inline constexpr const char* const (&labels)[numKnobs] = detail::labelTexts.at;
}

using params::ids;
using params::labels;
