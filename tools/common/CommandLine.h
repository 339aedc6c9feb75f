#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>

#include <CLI/CLI.hpp>

#include "processor/ValueText.h"
#include "tools/common/Configure.h"

/** A tool's command line, read by CLI11: the options every tool shares (--state,
    --preset and --set, kept in command-line order; --list, --help or -h, and
    --version), the tool's own options, and the file names. Every mistake is a
    Failure (a bad command line) with one line, so the tools all word them alike.
*/
class CommandLine
{
public:
    /** --help prints `head`, the shared settings options, then `ownOptions`. */
    CommandLine (const char* toolName, const juce::String& head, const juce::String& ownOptions);

    /** An option with a value that `convert` reads; for a value it refuses (nothing),
        the error says "`name` takes `what`, not 'value'". */
    template <typename T>
    void add (const char* name, T& target, std::function<std::optional<T> (const std::string&)> convert, const char* what)
    {
        app.add_option_function<std::string> (name, [=, &target] (const std::string& value)
        {
            if (auto converted = convert (value))
                target = *converted;
            else
                refuse (juce::String (name) + " takes " + what + ", not '" + value + "'");
        });
    }

    /** An option whose value is a number from `low` to `high`; a whole one for an integer target. */
    template <typename T>
    void addNumber (const char* name, T& target, double low, double high, const char* what)
    {
        add<T> (name, target, [=] (const std::string& text) -> std::optional<T>
        {
            const auto value = valueText::plainNumber (text);
            const bool fits = value && *value >= low && *value <= high
                           && (! std::is_integral_v<T> || *value == std::floor (*value));
            return fits ? std::optional<T> (T (*value)) : std::nullopt;
        }, what);
    }

    void addFlag (const char* name, bool& target)   { app.add_flag (name, target); }

    /** Reads main's arguments; returns the file names, each relative to the current folder. */
    juce::Array<juce::File> read (int argc, char* argv[]);

    /** --help, --version or --list: the tool answers instead of working. */
    bool answersInstead() const     { return help || version || list; }

    /** Prints the help, the version or the listing when one was asked for;
        otherwise applies the settings to a Processor at its defaults and gives it
        to `work`. Returns the exit code. */
    int answerOrWork (const std::function<int (Processor& processor)>& work) const;

    [[noreturn]] static void refuse (const juce::String& message);

private:
    const char* name;
    juce::String usage;
    CLI::App app;
    std::vector<std::pair<decltype (SettingsOption::apply), juce::String>> changes;   // in command-line order: later ones override earlier ones
    std::vector<std::string> files;
    bool help = false, version = false, list = false;
};
