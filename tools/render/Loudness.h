#pragma once

#include <memory>
#include <vector>

#include <ebur128.h>

#include <juce_core/juce_core.h>

/** The output's level as libebur128 measures it (EBU R128), for the summary line.

    One worker thread measures beside the render for its whole length: the true peak
    costs about as much as the effect itself, and the render need not wait for it. The
    render fills one buffer while the worker measures the other, so memory stays the
    same whatever the file's length. When the system gives no thread, the render's own
    thread measures each buffer as it is handed over. */
class Loudness : private juce::Thread
{
public:
    explicit Loudness (double sampleRate);
    ~Loudness() override    { stopThread (-1); }

    void add (const float* interleaved, size_t numFrames);   // interleaved stereo

    /** Once everything is measured: "peak -3.1 dBFS, true peak -2.9 dBFS, -18.4 LUFS",
        with a warning when the true peak passes 0 dBFS. */
    juce::String summary();

private:
    void handOver();
    void measure();   // the `measuring` buffer, then signals `measured`
    void run() override;

    std::unique_ptr<ebur128_state, void (*) (ebur128_state*)> state;
    std::vector<float> filling, measuring;
    juce::WaitableEvent measured;   // signalled while the worker has nothing to measure
    bool worker = false;            // whether the worker thread runs
};
