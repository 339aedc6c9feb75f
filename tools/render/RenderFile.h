#pragma once

#include <optional>

#include "processor/Processor.h"
#include "tools/render/OutputFormat.h"

/** How zerizazu-render renders, from its command line. */
struct RenderOptions
{
    Samples samples = Samples::int24;
    bool dither = true;                  // TPDF dither when the output keeps fewer bits than the float render
    int blockSize = 512;
    std::optional<double> tailSeconds;   // none: until the output has been quiet for long enough (Tail)
    bool quiet = false;
};

/** One whole run: opens the input and a temporary output, prepares the processor
    at the input's sample rate, runs the input and then the tail through it in full
    blocks, as an audio device would hand them over (zeros after the input's end),
    and puts the output in place. Everything that can be checked is checked before
    any audio is written. Throws a Failure when interrupted or when anything fails. */
void renderFile (Processor& processor, const juce::File& input, const juce::File& output, const RenderOptions& options);
