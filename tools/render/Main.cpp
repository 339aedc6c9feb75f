// zerizazu-render: runs an audio file through the effect, offline, with the same
// Processor the app plays through. `zerizazu-render --help` shows the options.
#include <iostream>

#include <juce_events/juce_events.h>

#include "tools/render/Configure.h"
#include "tools/render/Failure.h"
#include "tools/render/Interrupt.h"
#include "tools/render/Listing.h"
#include "tools/render/RenderFile.h"

namespace
{
    int run (const juce::StringArray& args)
    {
        const auto options = parseOptions (args);

        if (options.help)
        {
            std::cout << usage;
            return 0;
        }

        Processor processor;

        if (options.list)
        {
            printListing (processor, std::cout);
            return 0;
        }

        applyChanges (processor, options.changes);
        renderFile (processor, options);
        return 0;
    }
}

int main (int argc, char* argv[])
{
    // The parameter tree runs on JUCE's message thread machinery, as it does in the app.
    juce::ScopedJuceInitialiser_GUI juce;
    interrupt::watch();

    try
    {
        return run (juce::StringArray (argv + 1, argc - 1));
    }
    catch (const Failure& failure)
    {
        std::cerr << "zerizazu-render: " << failure.message << "\n";
        return failure.code;
    }
    catch (const std::exception& e)
    {
        std::cerr << "zerizazu-render: " << e.what() << "\n";
        return Failure::fileError;
    }
}
