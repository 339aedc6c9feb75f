#include "processor/Presets.h"

namespace
{
    // One host-visible gesture per parameter, so a recording host sees begin, value, end for each.
    void write (juce::AudioProcessorValueTreeState& tree, const char* id, float value)
    {
        auto* parameter = tree.getParameter (id);
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        parameter->endChangeGesture();
    }
}

juce::StringArray presets::names()
{
    juce::StringArray result;

    for (const auto& preset : table)
        result.add (preset.name);

    return result;
}

juce::String presets::title (int id)
{
    return juce::String (table[(size_t) (id - 1)].name).fromFirstOccurrenceOf (" ", false, false).trim();
}

void presets::apply (juce::AudioProcessorValueTreeState& tree, int id)
{
    if (id <= 0 || id > (int) table.size())
        return;

    const auto& values = table[(size_t) (id - 1)].values;

    for (int i = 0; i < params::numFloats; ++i)
        write (tree, ids[i], values[(size_t) i]);

    // A switch's range is 0 to 1, so on and off pass the conversion unchanged.
    write (tree, params::series, id == seriesId ? 1.0f : 0.0f);
}
