#pragma once

#include <optional>

#include <juce_core/juce_core.h>

/** The two ways the tools read numbers from their command lines. */
namespace numbers
{
    /** The whole text is one finite decimal number ("512", "2.5", "-1e-3"), or nothing. */
    std::optional<double> exact (const juce::String& text);

    /** The text starts with a decimal number, as a value box needs to read it;
        a unit or anything else may follow ("6.5k", "50 %"). */
    bool leads (const juce::String& text);
}
