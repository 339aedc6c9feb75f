#include "tools/common/CommandLine.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <locale>
#include <sstream>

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

    void printRow (std::ostream& out, const juce::String& id, const juce::String& name, const juce::String& range,
                   const juce::String& defaultText, const juce::String& unit)
    {
        out << std::left << std::setw (10) << id << std::setw (18) << name << std::setw (22) << range << std::setw (11)
            << defaultText << unit << "\n";
    }

    // The same bytes as the app's "Save current state..."; its own loader ignores
    // foreign data silently, but here the command line asked for this file.
    void loadState (Processor& processor, const juce::String& path)
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (path);
        juce::MemoryBlock bytes;

        if (! file.loadFileAsData (bytes))
            fail (Failure::fileError, "cannot read the state file " + file.getFullPathName());

        if (! processor.loadState (bytes.getData(), (int) bytes.getSize()))
            fail (Failure::fileError, file.getFullPathName() + " is not a state saved by " + processor.getName());
    }

    /** Item id 1 to 5 from "3", "03", "03  Prism Cascade" or "prism cascade". */
    void applyPreset (Processor& processor, const juce::String& text)
    {
        const auto names = presets::names();
        const auto wanted = text.trim();
        int id = wanted.containsOnly ("0123456789") && wanted.isNotEmpty() ? wanted.getIntValue() : 0;

        for (int k = 0; k < names.size() && id == 0 && ! wanted.containsOnly ("0123456789"); ++k)
            if (wanted.equalsIgnoreCase (names[k]) || wanted.equalsIgnoreCase (presets::title (k + 1)))
                id = k + 1;

        if (id < 1 || id > names.size())
            fail (Failure::badCommandLine, "unknown preset '" + text + "' (--list shows the presets)");

        presets::apply (processor.tree(), id);
    }

    // The words a switch takes, in any case.
    const juce::StringArray switchOn { "on", "true", "yes", "1" }, switchOff { "off", "false", "no", "0" };

    /** In the parameter's own units: a float parameter reads text by its value box's rule
        (a number first, then maybe a unit: "6.5k", "50 %"), a switch on or off (or true, yes, 1...). */
    float valueFor (const juce::String& id, const juce::String& text)
    {
        const int index = floatIndex (id);
        const bool on = switchOn.contains (text.trim(), true);

        if (index < 0 && ! on && ! switchOff.contains (text.trim(), true))
            fail (Failure::badCommandLine, id + " takes on or off, not '" + text + "'");

        if (index >= 0 && ! valueText::leadingNumber (text))
            fail (Failure::badCommandLine, "'" + text + "' is not a number (" + id + ")");

        return index < 0 ? (on ? 1.0f : 0.0f) : (float) valueText::valueFromText (index, text);
    }

    void setParameter (Processor& processor, const juce::String& assignment)
    {
        const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
        auto* parameter = processor.tree().getParameter (id);

        if (! assignment.containsChar ('='))
            fail (Failure::badCommandLine, "--set takes ID=VALUE, not '" + assignment + "'");

        if (parameter == nullptr)
            fail (Failure::badCommandLine, "unknown parameter '" + id + "' (--list shows the parameters)");

        // The parameter limits the value to its range and step, as it does for a value box.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (valueFor (id, assignment.fromFirstOccurrenceOf ("=", false, false))));
    }
}

CommandLine::CommandLine (const char* toolName, const std::string& about) : app (about, toolName)
{
    app.set_help_flag ("--help,-h", "print this help");
    app.set_version_flag ("--version", std::string (toolName) + " " + ZERIZAZU_VERSION, "print the version");
    app.footer ("Settings apply in order: later options override earlier ones.");
    app.get_formatter()->column_width (24);

    // A file the command line names must be there: its absence is a file error.
    const CLI::Validator existing ([] (std::string& path)
    {
        if (const auto why = CLI::ExistingFile (path); ! why.empty())
            fail (Failure::fileError, why);

        return std::string();
    }, "");

    // Each applied as it comes, so that the list keeps their order.
    const auto setting = [this] (const char* name, const char* value, const char* description, Apply apply)
    {
        return app.add_option_function<std::string> (name, [this, apply] (const std::string& text) { changes.push_back ({ apply, text }); },
                                                      description)
            ->type_name (value)->trigger_on_parse()->multi_option_policy (CLI::MultiOptionPolicy::TakeAll);
    };
    setting ("--state", "FILE", "load a state saved by the app's \"Save current state...\"", loadState)->check (existing);
    setting ("--preset", "N|NAME", "apply a factory preset (1 to 5, or its name)", applyPreset);
    setting ("--set", "ID=VALUE", "set a parameter, read as its value box reads text (cutoff=6.5k, mix=50);\n"
                                  "the switches series and bypass take on or off", setParameter);

    // --list: every parameter as the app's value boxes show them, then the factory presets.
    app.add_flag_callback ("--list", []
    {
        Processor processor;
        auto& out = std::cout;
        out << "Parameters (--set ID=VALUE):\n";
        printRow (out, "ID", "NAME", "RANGE", "DEFAULT", "UNIT");

        for (auto* parameter : processor.getParameters())
        {
            const auto& p = dynamic_cast<juce::RangedAudioParameter&> (*parameter);
            const auto value = [&] (float plain) { return valueText::textFromValue (floatIndex (p.paramID), plain); };
            const auto defaultValue = p.convertFrom0to1 (p.getDefaultValue());
            const auto& range = p.getNormalisableRange();

            // Texts as the value boxes show them; the unit is the one a plain number is read in.
            if (floatIndex (p.paramID) < 0)
                printRow (out, p.paramID, p.getName (64), "off, on", defaultValue > 0.5f ? "on" : "off", "switch");
            else
                printRow (out, p.paramID, p.getName (64), value (range.start) + " to " + value (range.end), value (defaultValue),
                          value (range.start).fromLastOccurrenceOf (" ", false, false));
        }

        out << "\nPresets (--preset N or --preset NAME):\n";

        for (const auto& name : presets::names())
            out << "  " << name << "\n";

        throw CLI::Success();
    }, "print the parameters and the presets");
}

int CommandLine::run (int argc, char* argv[], const std::function<int (Processor& processor)>& work)
{
    // --help wins wherever it stands: the options before it are checked (and may fail) as
    // they are read, and CLI11 answers --help only once every option has been read. After
    // "--" every word is a file name.
    for (int k = 1; k < argc && std::string (argv[k]) != "--"; ++k)
        if (app.get_help_ptr()->check_name (argv[k]))
            return app.exit (CLI::CallForHelp());

    try
    {
        app.parse (argc, argv);
    }
    catch (const CLI::Success& answer)
    {
        return app.exit (answer);
    }
    catch (const CLI::ParseError& e)
    {
        fail (Failure::badCommandLine, juce::String (e.what()) + " (--help shows how)");
    }

    Processor processor;

    for (const auto& [apply, text] : changes)
        apply (processor, text);

    return work (processor);
}

CLI::Validator CommandLine::between (double low, double high)
{
    return CLI::Validator ([range = CLI::Range (low, high)] (std::string& text)
    {
        std::istringstream in (text);
        in.imbue (std::locale::classic());
        double value = 0.0;
        return in >> value && in.peek() == std::char_traits<char>::eof() && ! std::isnan (value) ? range (text)
                                                                                            : "Value " + text + " is not a number";
    }, "");
}
