#pragma once

#include "editor/Cable.h"
#include "editor/PanelLayout.h"
#include "editor/PanelState.h"

/** What a frame's state makes of each row of the routing. */
namespace routing
{
    /** The dry cable carries the input scaled by the dry share, or all of it while bypassed. */
    inline float levelOf (const panel::Route& route, const PanelState& state) noexcept
    {
        const float level = state.levels[(size_t) route.meter];
        return route.dry && ! state.bypass ? level * (1.0f - state.mix) : level;
    }

    inline bool isShown (const panel::Route& route, bool series) noexcept   { return ! (route.parallelOnly && series); }

    /** Shown, and bright with travelling dots. */
    inline bool isLive (const panel::Route& route, const PanelState& state) noexcept
    {
        return isShown (route, state.series) && Cable::isLive (levelOf (route, state));
    }
}
