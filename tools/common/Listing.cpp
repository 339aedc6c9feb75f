/*
 * Prints a table of parameters and the list of factory presets as plain text. Each ranged
 * parameter becomes a Row of ready texts, and the heading goes through the same print, so both
 * share one set of column widths.
 */
#include "tools/common/Listing.h"

#include <iomanip>

#include "processor/Presets.h"
#include "processor/ValueText.h"

namespace
{
    struct Row
    {
        juce::String id, name, range, defaultText, unit;
    };

    Row rowFor (const juce::RangedAudioParameter& parameter)
    {
        const auto& range = parameter.getNormalisableRange();
        const auto defaultValue = parameter.convertFrom0to1 (parameter.getDefaultValue());
        const int index = juce::StringArray (ids, params::numFloats).indexOf (parameter.paramID);

        // indexOf gives -1 for an id outside the first params::numFloats entries, which is how a
        // switch is told apart.
        if (index < 0)
            return { parameter.paramID, parameter.getName (64), "off, on", defaultValue > 0.5f ? "on" : "off", "switch" };

        // Texts as the value boxes show them; the unit is the one a plain number is read in.
        const auto text = [index] (float value) { return valueText::textFromValue (index, value); };
        // A range start shown as "50 %" gives the unit "%"; a text without a space would come back
        // whole.
        return { parameter.paramID, parameter.getName (64), text (range.start) + " to " + text (range.end),
                 text (defaultValue), text (range.start).fromLastOccurrenceOf (" ", false, false) };
    }

    // setw only pads: a longer text is not cut but pushes the later columns to the right.
    void print (std::ostream& out, const Row& row)
    {
        out << std::left << std::setw (10) << row.id << std::setw (18) << row.name << std::setw (22) << row.range
            << std::setw (11) << row.defaultText << row.unit << "\n";
    }
}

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
