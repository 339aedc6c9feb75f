#include "tools/presets/PresetState.h"

#include "processor/Presets.h"
#include "processor/Processor.h"

juce::MemoryBlock presetState (int id)
{
    Processor processor;
    presets::apply (processor.tree(), id);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    jassert (xml != nullptr);

    if (auto* bypass = xml->getChildByAttribute ("id", params::bypass))
        xml->removeChildElement (bypass, true);

    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (*xml, state);
    return state;
}
