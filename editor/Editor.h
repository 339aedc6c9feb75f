#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class Processor;

/** The plug-in's window content: a fixed 1180 x 760 panel. */
class Editor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit Editor (Processor&);
    ~Editor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void timerCallback() override;

    Processor& processor;
    float animationTime = 0.0f;
};
