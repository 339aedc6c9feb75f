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

    /** Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no NUL. */
    bool isWellFormedUtf8 (const std::uint8_t* p, std::size_t size)
    {
        for (std::size_t i = 0; i < size;)
        {
            const auto lead = p[i];
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xc2 ? 0 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : lead < 0xf5 ? 4 : 0;

            if (lead == 0 || length == 0 || i + length > size)
                return false;

            for (std::size_t k = 1; k < length; ++k)
                if ((p[i + k] & 0xc0) != 0x80)
                    return false;

            const auto second = length > 1 ? p[i + 1] : 0x80;

            if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f)      // overlong, surrogates
                || (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second > 0x8f))  // overlong, above U+10FFFF
                return false;

            i += length;
        }

        return true;
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    processor = &fuzz::processor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // A value box hands over what its text editor holds, which is always well-formed
    // text; JUCE's own check lets through code points that its strings mishandle.
    const auto* bytes = reinterpret_cast<const char*> (data);
    if (! isWellFormedUtf8 (data, size))
        return 0;

    const auto text = juce::String::fromUTF8 (bytes, (int) size);

    for (int i = 0; i < params::numFloats; ++i)
    {
        auto* parameter = processor->tree().getParameter (ids[i]);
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
