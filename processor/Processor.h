#pragma once

#include <array>
#include <atomic>

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/Engine.h"
#include "processor/MessageThreadHold.h"
#include "processor/Parameters.h"

/** The plug-in object: owns the parameter tree and the engine, answers the
    framework's questions and hands every audio block to the engine. Others reach
    the parameters through `tree()` and see the engine's levels through `meters()`.
*/
class Processor : public juce::AudioProcessor
{
    // Declared before the tree, so that it is made before the tree and goes after it.
    MessageThreadHold messageThreadHold;

public:
    Processor();
    ~Processor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout layout();

    /** How long the effect may ring on after its input stops: what hosts are told,
        and the longest tail the renderer lets run. */
    static constexpr double tailSeconds = 20.0;

    /** All twelve parameters, read once each from their atomic raw values. */
    Settings snapshot() const;

    /** The twelve parameters' home: attachments, presets and saved state go through it. */
    juce::AudioProcessorValueTreeState& tree() noexcept               { return parameterTree; }
    const juce::AudioProcessorValueTreeState& tree() const noexcept   { return parameterTree; }

    /** The engine's measured levels, which the editor shows. */
    const Engine::Meters& meters() const noexcept   { return signalEngine.meters; }

    /** The engine, to look at and not to touch. */
    const Engine& engine() const noexcept           { return signalEngine; }

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    /** A host that disables the plug-in through a switch of its own (LV2's "enabled" port)
        gets what the BYPASS button gives: the glide to the dry signal, not a hard cut. */
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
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

private:
    void completeForEveryParameter (juce::ValueTree& loaded) const;
    void play (juce::AudioBuffer<float>& buffer, const Settings& settings);

    juce::AudioProcessorValueTreeState parameterTree;
    Engine signalEngine;

    // Looked up by ID once: `snapshot` reads them on the audio thread for every block.
    std::array<const std::atomic<float>*, params::numFloats> floatValues {};
    const std::atomic<float>* seriesValue = nullptr;
    const std::atomic<float>* bypassValue = nullptr;
    juce::AudioProcessorParameter* bypassParameter = nullptr;

    // Set by each preparation, cleared by the block after it; prepare and process never overlap.
    bool snapAtNextBlock = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Processor)
};
