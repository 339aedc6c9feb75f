#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/WindowIcon.h"
#include "engine/Engine.h"
#include "processor/MessageThreadHold.h"
#include "processor/Parameters.h"

/** The plug-in object: owns the parameter tree and the engine, answers the
    framework's questions and hands every audio block to the engine.
*/
class Processor : public juce::AudioProcessor
{
    // Declared before the tree, so that it is made before the tree and goes after it.
    MessageThreadHold messageThreadHold;

public:
    Processor();
    ~Processor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout layout();

    /** All twelve parameters, read once each from their atomic raw values. */
    Settings snapshot() const;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorParameter* getBypassParameter() const override;
    juce::AudioProcessorEditor* createEditor() override;   // in editor/Editor.cpp
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** Loads a saved state as setStateInformation does, and says whether it was one:
        foreign or broken data changes nothing and answers false. */
    bool loadState (const void* data, int sizeInBytes);

    juce::AudioProcessorValueTreeState tree;
    Engine engine;

private:
    void completeForEveryParameter (juce::ValueTree& loaded) const;

    // The standalone application's window gets the icon; a host's windows keep their own.
    WindowIcon windowIcon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Processor)
};
