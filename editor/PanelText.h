#pragma once

#include <juce_core/juce_core.h>

#include "editor/PanelLayout.h"

/** The panel's texts that depend on the parameters, built fresh on every frame. */
namespace panel
{
    /** "BYPASS / DRY SIGNAL" in amber while bypassed, the green DSP line otherwise. */
    inline const Text& statusLine (bool bypass) noexcept   { return statusTexts[bypass ? 1 : 0]; }

    /** The rate with two decimals and the motion depth in percent, e.g. "0.22 Hz / 25 %".
        juce::String (x, 0) prints up to six significant digits without trailing zeros.
    */
    inline juce::String lfoReadout (float rate, float motion)
    {
        return juce::String (rate, 2) + " Hz / " + juce::String (100.0f * motion, 0) + " %";
    }

    /** The build's project version as major.minor after the brand, e.g. "ZOZERAZ  /  v0.1". */
    inline juce::String versionLine()
    {
        return "ZOZERAZ  /  v" + juce::String (JucePlugin_VersionString).upToLastOccurrenceOf (".", false, false);
    }
}
