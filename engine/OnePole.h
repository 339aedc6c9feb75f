#pragma once

/** A one-pole low-pass: moves its state a share of the way towards each input.
    The engine's damped delay taps (fixed share) and its swept filter (a share per
    sample) are both this.
*/
struct OnePole
{
    float state = 0.0f;

    float process (float x, float share) noexcept
    {
        state = state + (x - state) * share;
        return state;
    }
};
