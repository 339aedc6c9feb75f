#pragma once

#include <cstdint>
#include <iterator>

#include "processor/Parameters.h"

/** The editor's colours as opaque ARGB values, in one place. `accents` ties
    each knob (in parameter table order) to its module; the panel uses the same values
    by their palette names.
*/
namespace palette
{
    inline constexpr std::uint32_t blue   = 0xff35a8ff;
    inline constexpr std::uint32_t cyan   = 0xff5bcfff;
    inline constexpr std::uint32_t orange = 0xffffa53d;
    inline constexpr std::uint32_t pink   = 0xfffa66bf;
    inline constexpr std::uint32_t violet = 0xffaa71ff;
    inline constexpr std::uint32_t green  = 0xff00dfa2;
    inline constexpr std::uint32_t silver = 0xffb9d3df;

    inline constexpr std::uint32_t accents[] { blue, cyan, blue, orange, pink, violet, green, silver };
    static_assert (std::size (accents) == params::numKnobs);
}

using palette::accents;
