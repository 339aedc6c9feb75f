#include "processor/Processor.h"

#include <utility>

Processor::Processor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Stereo input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Stereo output", juce::AudioChannelSet::stereo(), true)),
      parameterTree (*this, nullptr, "ZOZERAZ", layout())
{
    for (int i = 0; i < params::numFloats; ++i)
        floatValues[(size_t) i] = parameterTree.getRawParameterValue (ids[i]);

    seriesValue = parameterTree.getRawParameterValue (params::series);
    bypassValue = parameterTree.getRawParameterValue (params::bypass);
    bypassParameter = parameterTree.getParameter (params::bypass);

    messageThreadHold.release();
}

// A plug-in host may destroy us on its own thread while the framework's message
// thread runs the tree's timer: keep that thread out until the tree is gone.
Processor::~Processor()
{
    messageThreadHold.hold();
}

Settings Processor::snapshot() const
{
    Settings settings;

    for (int i = 0; i < params::numFloats; ++i)
        settings.*Settings::fields[i] = floatValues[(size_t) i]->load();

    // Strictly above 0.5: exactly 0.5, and NaN, read as off.
    settings.series = seriesValue->load() > 0.5f;
    settings.bypass = bypassValue->load() > 0.5f;
    return settings;
}

const juce::String Processor::getName() const   { return JucePlugin_Name; }

void Processor::prepareToPlay (double sampleRate, int)
{
    signalEngine.prepare (sampleRate);
    signalEngine.snap (snapshot());
    snapAtNextBlock = true;
}

void Processor::releaseResources() {}

void Processor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    play (buffer, snapshot());
}

void Processor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    auto settings = snapshot();
    settings.bypass = true;
    play (buffer, settings);
}

// Hosts load a session or a preset after preparing (JUCE's LV2 prepares when the host
// makes the instance), so the first block starts from the values that hold then, with
// no glide from what held at the preparation.
void Processor::play (juce::AudioBuffer<float>& buffer, const Settings& settings)
{
    if (std::exchange (snapAtNextBlock, false))
        signalEngine.snap (settings);

    signalEngine.process (buffer, settings);
}

double Processor::getTailLengthSeconds() const  { return tailSeconds; }
bool Processor::acceptsMidi() const             { return false; }
bool Processor::producesMidi() const            { return false; }

// JUCE's LV2 wrapper sets the bypass parameter from the host's "enabled" port before
// every block, which would undo the BYPASS button, a host's automation and a loaded state,
// and notify the parameter's listeners on the audio thread. There the host's switch
// reaches us through processBlockBypassed instead; "bypass" stays a parameter like the others.
juce::AudioProcessorParameter* Processor::getBypassParameter() const
{
    return wrapperType == wrapperType_LV2 ? nullptr : bypassParameter;
}

bool Processor::hasEditor() const                       { return true; }

// The factory presets are the editor's preset box; towards the host there is one program.
int Processor::getNumPrograms()                                 { return 1; }
int Processor::getCurrentProgram()                              { return 0; }
void Processor::setCurrentProgram (int)                         {}
const juce::String Processor::getProgramName (int)              { return "Custom"; }
void Processor::changeProgramName (int, const juce::String&)    {}

bool Processor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Processor();
}
