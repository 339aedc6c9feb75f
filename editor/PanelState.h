#pragma once

#include <array>

#include "engine/Meters.h"

/** What one frame of the panel shows: the meters, the switches, the few parameters
    that the panel draws, and the animation time. Read once per frame, so that a frame
    and the repaint asked for it agree.
*/
struct PanelState
{
    std::array<float, EngineMeters::numMeters> levels {};
    float time = 0.0f;
    float mix = 0.0f, rate = 0.0f, motion = 0.0f;
    bool series = false, bypass = false;

    bool operator== (const PanelState& other) const noexcept
    {
        return levels == other.levels && time == other.time && mix == other.mix && rate == other.rate
            && motion == other.motion && series == other.series && bypass == other.bypass;
    }

    bool operator!= (const PanelState& other) const noexcept   { return ! operator== (other); }
};
