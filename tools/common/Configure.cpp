#include "tools/common/Configure.h"

#include <iomanip>

#include "processor/Presets.h"
#include "processor/ValueText.h"
#include "tools/common/Failure.h"

namespace
{
    /** The parameter's place among the float parameters (the value boxes), or -1 for a switch. */
    int floatIndex (const juce::String& id)
    {
        return juce::StringArray (ids, params::numFloats).indexOf (id);
    }

    struct Row
    {
        juce::String id, name, range, defaultText, unit;
    };

    Row rowFor (const juce::RangedAudioParameter& parameter)
    {
        const auto& range = parameter.getNormalisableRange();
        const auto defaultValue = parameter.convertFrom0to1 (parameter.getDefaultValue());
        const int index = floatIndex (parameter.paramID);

        if (index < 0)
            return { parameter.paramID, parameter.getName (64), "off, on", defaultValue > 0.5f ? "on" : "off", "switch" };

        // Texts as the value boxes show them; the unit is the one a plain number is read in.
        const auto text = [index] (float value) { return valueText::textFromValue (index, value); };
        return { parameter.paramID, parameter.getName (64), text (range.start) + " to " + text (range.end),
                 text (defaultValue), text (range.start).fromLastOccurrenceOf (" ", false, false) };
    }

    void print (std::ostream& out, const Row& row)
    {
        out << std::left << std::setw (10) << row.id << std::setw (18) << row.name << std::setw (22) << row.range
            << std::setw (11) << row.defaultText << row.unit << "\n";
    }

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
        const int index = floatIndex (id);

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

void printListing (Processor& processor, std::ostream& out)
{
    out << "Parameters (--set ID=VALUE):\n";
    print (out, { "ID", "NAME", "RANGE", "DEFAULT", "UNIT" });

    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            print (out, rowFor (*ranged));

    out << "\nPresets (--preset N or --preset NAME):\n";

    for (const auto& name : presets::names())
        out << "  " << name << "\n";
}
