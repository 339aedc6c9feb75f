#pragma once

#include <atomic>

/** The seven levels that the engine measures and the editor shows, by name: a header of
    their own, so that the editor names them without the engine's DSP headers.
*/
struct EngineMeters
{
    /** Indices of `meters`. */
    enum Meter { inputLevel, delayALevel, delayBLevel, filterLevel, foldLevel, spaceLevel, outputLevel, numMeters };
    using Meters = std::atomic<float>[numMeters];
};
