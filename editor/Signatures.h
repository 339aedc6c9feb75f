#pragma once

#include <cmath>

/** The three kinds of wave a card shows. */
enum class Signature { sine, echo, triangle };

/** The module cards' wave signatures: drawings, not measurements. Each is a
    function of the position t in [0, 1] across the card and of the animation
    time T in seconds; the pattern slides right by a sixth of the width per second.

    Single-precision library functions, in the written order, so the drawing is
    the same on every build.
*/
namespace signatures
{
    /** The phase shared by all three kinds: 12 t - 2 T. */
    inline float phase (float t, float time) noexcept          { return t * 12.0f - (time + time); }

    /** Four bursts across the card: jumps back to 1 at each quarter, decays to exp(-3). */
    inline float echoEnvelope (float t) noexcept                { return expf (-fmodf (4.0f * t, 1.0f) * 3.0f); }

    inline float sine (float t, float time) noexcept            { return sinf (phase (t, time)); }

    inline float echo (float t, float time) noexcept
    {
        const float p = phase (t, time);
        return sinf (p + p) * echoEnvelope (t);
    }

    inline float triangle (float t, float time) noexcept
    {
        const float p = phase (t, time);
        return asinf (sinf (p + p)) * 0.65f;
    }

    using Wave = float (*) (float t, float time) noexcept;

    /** Indexed by Signature. */
    inline constexpr Wave waves[] { sine, echo, triangle };

    inline Wave waveOf (Signature signature) noexcept   { return waves[(int) signature]; }
}
