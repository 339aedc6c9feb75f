#include "tools/common/CommandLine.h"

#include <cmath>
#include <iostream>

#include "tools/common/Failure.h"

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

    for (const auto& option : settingsOptions)
        app.add_option_function<std::string> (option.name, [this, &option] (const std::string& text)
                                              { changes.push_back ({ option.apply, text }); }, option.description)
            ->type_name (option.value)
            ->check (option.value == std::string ("FILE") ? existing : CLI::Validator())
            ->trigger_on_parse()   // each one as it comes, so the list keeps their order
            ->multi_option_policy (CLI::MultiOptionPolicy::TakeAll);

    app.add_flag_callback ("--list", []
    {
        Processor processor;
        printListing (processor, std::cout);
        throw CLI::Success();
    }, "print the parameters and the presets");
}

int CommandLine::run (int argc, char* argv[], const std::function<int (Processor& processor)>& work)
{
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
        double value = 0.0;
        return CLI::detail::lexical_cast (text, value) && ! std::isnan (value) ? range (text) : "Value " + text + " is not a number";
    }, "");
}
