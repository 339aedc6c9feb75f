#pragma once

/** A DC blocker: a zero at DC and a pole just inside it, y = x - x[-1] + pole * y[-1]. */
struct DcBlocker
{
    float in = 0.0f, out = 0.0f;

    float process (float x, float pole) noexcept
    {
        const float y = x - in + pole * out;
        out = y;
        in = x;
        return y;
    }
};
