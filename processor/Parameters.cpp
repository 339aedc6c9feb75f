/*
 * Builds the host-facing parameters from the parameter table, floats first and then switches, for
 * the constructor to hand to the tree.
 */
#include "processor/Processor.h"

juce::AudioProcessorValueTreeState::ParameterLayout Processor::layout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& row : params::floats)
    {
        // Skew 1 is linear and stays where centre is 0; FILTER's 2500 within 80 to 18000 makes it
        // about 0.35.
        juce::NormalisableRange<float> range { row.minimum, row.maximum, row.step, 1.0f };

        // Puts the centre value at mid-travel: skew = ln 0.5 / ln ((centre - min) / (max - min)).
        if (row.centre > 0.0f)
            range.setSkewForCentre (row.centre);

        // The default goes in as the row's own units, such as 340 ms, not as 0 to 1.
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { row.id, params::versionHint },
                                                                 row.name, range, row.defaultValue));
    }

    for (const auto& row : { params::seriesSwitch, params::bypassSwitch })
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { row.id, params::versionHint },
                                                                row.name, row.defaultValue));
    return layout;
}
