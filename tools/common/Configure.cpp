#include "tools/common/Configure.h"

#include "processor/Presets.h"
#include "processor/ValueText.h"
#include "tools/common/Failure.h"

namespace
{
    // The same bytes as the app's "Save current state..."; its own loader ignores
    // foreign data silently, but here the command line asked for this file.
    void loadState (Processor& processor, const juce::String& path)
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (path);
        juce::MemoryBlock bytes;

        if (! file.existsAsFile() || ! file.loadFileAsData (bytes))
            fail (Failure::fileError, "cannot read the state file " + file.getFullPathName());

        if (! processor.loadState (bytes.getData(), (int) bytes.getSize()))
            fail (Failure::fileError, file.getFullPathName() + " is not a state saved by " + processor.getName());
    }

    /** Item id 1 to 5 from "3", "03", "03  Prism Cascade" or "prism cascade"; 0 when none matches. */
    int presetId (const juce::String& text)
    {
        const auto names = presets::names();
        const auto wanted = text.trim();

        if (wanted.containsOnly ("0123456789") && wanted.isNotEmpty())
            return juce::isPositiveAndNotGreaterThan (wanted.getIntValue(), names.size()) ? wanted.getIntValue() : 0;

        for (int k = 0; k < names.size(); ++k)
            if (wanted.equalsIgnoreCase (names[k]) || wanted.equalsIgnoreCase (presets::title (k + 1)))
                return k + 1;

        return 0;
    }

    void applyPreset (Processor& processor, const juce::String& text)
    {
        const int id = presetId (text);

        if (id == 0)
            fail (Failure::badCommandLine, "unknown preset '" + text + "' (--list shows the presets)");

        presets::apply (processor.tree(), id);
    }

    float switchValue (const juce::String& id, const juce::String& text)
    {
        constexpr std::pair<const char*, float> words[] { { "on", 1.0f }, { "off", 0.0f }, { "true", 1.0f }, { "false", 0.0f } };

        for (const auto& [word, value] : words)
            if (text.trim().equalsIgnoreCase (word))
                return value;

        if (const auto number = valueText::plainNumber (text))
            return (float) *number;

        fail (Failure::badCommandLine, id + " takes on or off, not '" + text + "'");
    }

    /** In the parameter's own units; a float parameter reads text by its value box's rule. */
    float valueFor (const juce::String& id, const juce::String& text)
    {
        const int index = juce::StringArray (ids, params::numFloats).indexOf (id);

        if (index < 0)
            return switchValue (id, text);

        // A value box needs a number first; a unit or anything else may follow ("6.5k", "50 %").
        if (! valueText::leadingNumber (text))
            fail (Failure::badCommandLine, "'" + text + "' is not a number (" + id + ")");

        return (float) valueText::valueFromText (index, text);
    }

    void setParameter (Processor& processor, const juce::String& assignment)
    {
        if (! assignment.containsChar ('='))
            fail (Failure::badCommandLine, "--set takes ID=VALUE, not '" + assignment + "'");

        const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
        const auto text = assignment.fromFirstOccurrenceOf ("=", false, false);
        auto* parameter = processor.tree().getParameter (id);

        if (parameter == nullptr)
            fail (Failure::badCommandLine, "unknown parameter '" + id + "' (--list shows the parameters)");

        // The parameter limits the value to its range and step, as it does for a value box.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (valueFor (id, text)));
    }
}

const SettingsOption settingsOptions[3] {
    { "--state", "FILE", "load a state saved by the app's \"Save current state...\"", loadState },
    { "--preset", "N|NAME", "apply a factory preset (1 to 5, or its name)", applyPreset },
    { "--set", "ID=VALUE", "set a parameter, read as its value box reads text (cutoff=6.5k, mix=50);\n"
                           "the switches series and bypass take on or off", setParameter },
};
