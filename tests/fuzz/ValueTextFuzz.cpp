// libFuzzer target: arbitrary text typed into every value box. The rule's
// result, once the parameter's range takes it, must be a finite value in range,
// and showing any value as text must never fail.
#include <cmath>
#include <cstdint>

#include "FuzzSupport.h"
#include "processor/ValueText.h"

using fuzz::require;

namespace
{
    Processor* processor = nullptr;
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    processor = &fuzz::processor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // A value box hands over what its text editor holds, which is always valid text.
    const auto* bytes = reinterpret_cast<const char*> (data);
    if (! juce::CharPointer_UTF8::isValidString (bytes, (int) size))
        return 0;

    const auto text = juce::String::fromUTF8 (bytes, (int) size);

    for (int i = 0; i < params::numFloats; ++i)
    {
        auto* parameter = processor->tree.getParameter (ids[i]);
        const double typed = valueText::valueFromText (i, text);
        require (! std::isnan (typed));

        const float normalised = parameter->convertTo0to1 ((float) typed);
        require (std::isfinite (normalised) && normalised >= 0.0f && normalised <= 1.0f);

        const float value = parameter->convertFrom0to1 (normalised);
        require (std::isfinite (value));
        require (valueText::textFromValue (i, value).isNotEmpty());
        require (valueText::textFromValue (i, typed).isNotEmpty());
    }

    return 0;
}
