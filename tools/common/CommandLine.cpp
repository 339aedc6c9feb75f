#include "tools/common/CommandLine.h"

#include <iostream>

#include "tools/common/Failure.h"
#include "tools/common/Listing.h"

CommandLine::CommandLine (const char* toolName, const juce::String& head, const juce::String& ownOptions)
    : name (toolName),
      usage (head + settingsHelp + ownOptions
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

juce::Array<juce::File> CommandLine::read (int argc, char* argv[])
{
    try
    {
        app.parse (argc, argv);
    }
    catch (const CLI::ParseError& e)
    {
        // CLI11 takes whatever follows an option as its value, so only the last argument can lack one.
        const auto* last = app.get_option_no_throw (juce::String (argv[argc - 1]).upToFirstOccurrenceOf ("=", false, false).toStdString());

        if (dynamic_cast<const CLI::ArgumentMismatch*> (&e) != nullptr && last != nullptr)
            refuse (last->get_name() + " needs a value (--help shows how)");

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
