// libFuzzer target: arbitrary bytes as a saved state, then a save and a
// processed block. Nothing may crash, and no parameter, output sample or
// meter may become non-finite or leave its range.
#include <cmath>
#include <cstdint>

#include "FuzzSupport.h"

using fuzz::require;

namespace
{
    Processor* processor = nullptr;
    juce::MemoryBlock defaults;
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    processor = &fuzz::processor();
    processor->setRateAndBufferSizeDetails (48000.0, 256);
    processor->prepareToPlay (48000.0, 256);
    processor->getStateInformation (defaults);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    processor->setStateInformation (defaults.getData(), (int) defaults.getSize());
    processor->setStateInformation (data, (int) size);

    for (auto* parameter : processor->getParameters())
    {
        const float normalised = parameter->getValue();
        require (std::isfinite (normalised) && normalised >= 0.0f && normalised <= 1.0f);
    }

    for (const char* id : ids)
        require (std::isfinite (processor->tree().getRawParameterValue (id)->load()));

    juce::MemoryBlock saved;
    processor->getStateInformation (saved);
    require (saved.getSize() > 8);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    for (int i = 0; i < 256; ++i)
        buffer.setSample (0, i, std::sin (0.1f * (float) i)), buffer.setSample (1, i, i % 2 == 0 ? 0.9f : -0.9f);

    processor->processBlock (buffer, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            require (std::isfinite (buffer.getSample (ch, i)));

    for (const auto& meter : processor->meters())
        require (std::isfinite (meter.load()));

    return 0;
}
