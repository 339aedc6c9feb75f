/*
 * Refills the whole ring with silence, so no earlier echo survives.
 */
#include "engine/DelayLine.h"

void DelayLine::reset (int length)
{
    buffer.assign ((std::size_t) length, 0.0f);
    writeIndex = 0;
}
