/*
 * Turns the shared flags into a Requests record, then either answers from it or hands a new
 * Processor to the tool's work.
 */
#include "tools/common/Requests.h"

#include <iostream>

#include "tools/common/Listing.h"

// The actions hold a reference, so `requests` must outlive the returned flags.
std::vector<commandLine::Flag> requestFlags (Requests& requests)
{
    return {
        { "--list", false, [&requests] (const juce::String&) { requests.list = true; } },
        { "--help", false, [&requests] (const juce::String&) { requests.help = true; } },
        { "-h",     false, [&requests] (const juce::String&) { requests.help = true; } },
    };
}

int answerOrWork (const Requests& requests, const juce::String& usage,
                  const std::function<int (Processor& processor)>& work)
{
    // Help comes first: it wins over --list and needs no Processor.
    if (requests.help)
    {
        std::cout << usage;
        return 0;
    }

    Processor processor;

    if (requests.list)
    {
        printListing (processor, std::cout);
        return 0;
    }

    return work (processor);
}
