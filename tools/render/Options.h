#pragma once

#include <optional>
#include <vector>

#include "tools/common/Configure.h"
#include "tools/common/Requests.h"

/** What one run of zerizazu-render was asked to do, read from its command line.
    Settings changes keep their command-line order, so later ones override earlier ones.
*/
struct Options
{
    juce::File input, output;
    int bits = 24;                       // 16, 24, or 32 for 32-bit float
    int blockSize = 512;
    std::optional<double> tailSeconds;   // none: until the output has been quiet for a second
    bool quiet = false;
    Requests requests;
    std::vector<Change> changes;
};

/** What --help prints. */
juce::String usage();

/** Reads the arguments (without the program name); throws a Failure for a bad command line. */
Options parseOptions (const juce::StringArray& args);
