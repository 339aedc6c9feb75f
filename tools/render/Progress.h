#pragma once

#include <juce_core/juce_core.h>

/** The progress bar on standard error (percent of the input, elapsed time, speed), drawn
    only when standard error is a terminal, and the summary line with the levels when the
    file is done. Neither with --quiet. */
class Progress
{
public:
    Progress (bool quiet, juce::int64 inputSamples, double sampleRate);

    void update (juce::int64 renderedSamples);
    void finish (const juce::File& output, juce::int64 tailSamples, const juce::String& levels);

private:
    juce::String line (juce::int64 renderedSamples) const;
    double elapsedSeconds() const;

    const bool quiet, drawBar;
    const juce::int64 inputSamples;
    const double sampleRate, startMs;
    double lastDrawnMs = 0.0;
    juce::int64 lastRendered = 0;
};
