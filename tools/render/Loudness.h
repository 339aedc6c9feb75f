#pragma once

#include <memory>

#include <ebur128.h>

#include <juce_core/juce_core.h>

/** The output's level as libebur128 measures it (EBU R128): sample peak and true
    peak in dBFS and integrated loudness in LUFS, for the summary line.
*/
class Loudness
{
public:
    explicit Loudness (double sampleRate);

    /** numFrames of interleaved stereo. */
    void add (const float* interleaved, size_t numFrames);

    /** "peak -3.1 dBFS, true peak -2.9 dBFS, -18.4 LUFS", with a warning when the
        true peak passes 0 dBFS. */
    juce::String summary() const;

private:
    std::unique_ptr<ebur128_state, void (*) (ebur128_state*)> state;
};
