#include "tools/common/CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "tools/common/Failure.h"
#include "tools/common/Listing.h"

CommandLine::CommandLine (const char* toolName, const char* head, const char* ownOptions)
    : name (toolName),
      usage (juce::String (head) + settingsHelp + ownOptions
             + "  --list             print the parameters and the presets\n"
               "  --version          print the version\n"
               "\n"
               "Settings apply in order: later options override earlier ones.\n")
{
    app.set_help_flag();    // our own text, below
    app.allow_extras();     // unknown options are reported in our words

    for (const auto& option : settingsOptions)
        app.add_option_function<std::string> (option.name, [this, &option] (const std::string& text)
                                              { changes.push_back ({ option.apply, text }); })
            ->trigger_on_parse()   // each one as it comes, so the list keeps their order
            ->multi_option_policy (CLI::MultiOptionPolicy::TakeAll);

    app.add_flag ("--help,-h", help);
    app.add_flag ("--version", version);
    app.add_flag ("--list", list);
    app.add_option ("files", files);
}

void CommandLine::refuse (const juce::String& message)
{
    fail (Failure::badCommandLine, message);
}

std::optional<double> CommandLine::number (const juce::String& text)
{
    const auto trimmed = text.trim();

    // strtod alone would also take "nan", "inf" and hexadecimal numbers.
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789+-.eE"))
        return std::nullopt;

    const auto utf8 = trimmed.toStdString();
    char* end = nullptr;
    const double value = std::strtod (utf8.c_str(), &end);

    if (end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
        return std::nullopt;

    return value;
}

juce::Array<juce::File> CommandLine::read (const juce::StringArray& args)
{
    std::vector<std::string> reversed;   // as CLI11 takes them

    for (int i = args.size(); --i >= 0;)
        reversed.push_back (args[i].toStdString());

    try
    {
        app.parse (reversed);
    }
    catch (const CLI::ArgumentMismatch& e)
    {
        // "--preset: 1 required TEXT missing"
        refuse (juce::String (e.what()).upToFirstOccurrenceOf (":", false, false) + " needs a value (--help shows how)");
    }
    catch (const CLI::ParseError& e)
    {
        refuse (juce::String (e.what()) + " (--help shows how)");
    }

    for (const auto& extra : app.remaining())
        if (extra != "--")
            refuse ("unknown option " + extra + " (--help shows the options)");

    juce::Array<juce::File> result;

    for (const auto& file : files)
        result.add (juce::File::getCurrentWorkingDirectory().getChildFile (file));

    return result;
}

int CommandLine::answerOrWork (const std::function<int (Processor& processor)>& work) const
{
    if (help || version)
    {
        std::cout << (help ? usage : juce::String (name) + " " + ZERIZAZU_VERSION + "\n");
        return 0;
    }

    Processor processor;

    if (list)
    {
        printListing (processor, std::cout);
        return 0;
    }

    for (const auto& [apply, text] : changes)
        apply (processor, text);

    return work (processor);
}
