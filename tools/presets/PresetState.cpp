/*
 * Makes the state of a factory preset with one Processor and checks a restored state against the
 * preset table with another. Each function builds its own processor, so values from an earlier
 * call cannot leak into the result.
 */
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

    // The child is matched by its id attribute, and true deletes it as well as unlinking it.
    if (auto* bypass = xml->getChildByAttribute ("id", params::bypass))
        xml->removeChildElement (bypass, true);

    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (*xml, state);
    return state;
}

juce::String presetMismatch (const juce::MemoryBlock& restored, int id)
{
    Processor processor;

    if (! processor.loadState (restored.getData(), (int) restored.getSize()))
        return "its state does not load";

    // A row's value as the parameter holds it: a range may round it.
    const auto differs = [&] (const char* parameterId, float expected) -> juce::String
    {
        auto* parameter = processor.tree().getParameter (parameterId);
        const auto held = processor.tree().getRawParameterValue (parameterId)->load();
        const auto wanted = parameter->convertFrom0to1 (parameter->convertTo0to1 (expected));
        return held == wanted ? juce::String() : juce::String (parameterId) + " is " + juce::String (held) + ", not " + juce::String (wanted);
    };
    // Ids count from 1 and rows from 0: preset 5 reads table[4], while an id of 0 would wrap to a
    // huge index.
    const auto& row = presets::table[(size_t) (id - 1)].values;

    for (int i = 0; i < params::numFloats; ++i)
        if (const auto why = differs (ids[i], row[(size_t) i]); why.isNotEmpty())
            return why;

    // Series is checked apart from the row's floats: 1 is expected for seriesId and 0 for other
    // ids.
    return differs (params::series, id == presets::seriesId ? 1.0f : 0.0f);
}
