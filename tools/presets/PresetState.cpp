#include "tools/presets/PresetFiles.h"

#include "processor/Presets.h"
#include "processor/Processor.h"
#include "tools/common/Failure.h"

juce::MemoryBlock presetState (int id)
{
    Processor processor;
    presets::apply (processor.tree(), id);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());

    if (xml == nullptr)
        fail (Failure::fileError, "the state of preset " + presets::title (id) + " does not read back as XML");

    if (auto* bypass = xml->getChildByAttribute ("id", params::bypass))
        xml->removeChildElement (bypass, true);

    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (*xml, state);
    return state;
}
