#include "processor/Processor.h"

void Processor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = tree.copyState();

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void Processor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = getXmlFromBinary (data, sizeInBytes);

    // Foreign or broken data is ignored without a message; the tag must match exactly.
    if (xml == nullptr || ! xml->hasTagName (tree.state.getType().toString()))
        return;

    tree.replaceState (juce::ValueTree::fromXml (*xml));

    // The tree appends a child without a value for a parameter that the loaded
    // state lacked, and would save it that way until the parameter next changes;
    // loading such a save would then reset the parameter. Fill in the value now.
    for (auto* parameter : getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            auto child = tree.state.getChildWithProperty ("id", ranged->paramID);

            if (child.isValid() && ! child.hasProperty ("value"))
                child.setProperty ("value", tree.getRawParameterValue (ranged->paramID)->load(), nullptr);
        }
    }
}
