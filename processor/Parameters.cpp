#include "processor/Processor.h"

namespace
{
    struct Column
    {
        float minimum, maximum, step, centre, defaultValue;
    };

    // One row per entry of `ids`; a centre of 0 means a linear (unskewed) range.
    constexpr Column columns[params::numFloats] {
        {  20.0f,  1200.0f, 1.0f,     0.0f,    340.0f },  // timeA, ms
        {  20.0f,  1600.0f, 1.0f,     0.0f,    510.0f },  // timeB, ms
        {   0.0f,     0.85f, 0.001f,  0.0f,      0.42f }, // feedback
        {  80.0f, 18000.0f, 1.0f,  2500.0f,   6500.0f },  // cutoff, Hz
        {   0.0f,     1.0f, 0.001f,   0.0f,      0.16f }, // fold
        {   0.0f,     1.0f, 0.001f,   0.0f,      0.35f }, // space
        {   0.0f,     1.0f, 0.001f,   0.0f,      0.25f }, // motion
        {   0.0f,     1.0f, 0.001f,   0.0f,      0.42f }, // mix
        {   0.05f,    8.0f, 0.001f,   0.8f,      0.22f }, // rate, Hz
        { -18.0f,     6.0f, 0.001f,   0.0f,      0.0f },  // output, dB
    };

    constexpr const char* laterNames[params::numFloats - params::numKnobs] { "LFO Rate", "Output" };
}

juce::AudioProcessorValueTreeState::ParameterLayout Processor::layout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (int i = 0; i < params::numFloats; ++i)
    {
        const auto& c = columns[i];
        juce::NormalisableRange<float> range { c.minimum, c.maximum, c.step, 1.0f };

        // Puts the centre value at mid-travel: skew = ln 0.5 / ln ((centre - min) / (max - min)).
        if (c.centre > 0.0f)
            range.setSkewForCentre (c.centre);

        const char* name = i < params::numKnobs ? labels[i] : laterNames[i - params::numKnobs];
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { ids[i], params::versionHint },
                                                                 name, range, c.defaultValue));
    }

    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { params::series, params::versionHint },
                                                            "Delays in series", false));
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { params::bypass, params::versionHint },
                                                            "Bypass", false));
    return layout;
}
