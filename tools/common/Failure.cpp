#include "tools/common/Failure.h"

#include <csignal>
#include <iostream>

#include <juce_events/juce_events.h>

int runTool (const char* name, const std::function<int()>& run)
{
    juce::ScopedJuceInitialiser_GUI juce;

    // Past a file-size limit (ulimit -f) the kernel would kill the process; ignored,
    // the write fails with EFBIG and is reported like a full disk.
    std::signal (SIGXFSZ, SIG_IGN);

    try
    {
        return run();
    }
    catch (const Failure& failure)
    {
        std::cerr << name << ": " << failure.message << "\n";
        return failure.code;
    }
    catch (const std::exception& e)
    {
        std::cerr << name << ": " << e.what() << "\n";
        return Failure::fileError;
    }
}
