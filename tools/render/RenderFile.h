#pragma once

#include "processor/Processor.h"
#include "tools/render/Options.h"

/** One whole run: opens the input and a temporary output, prepares the
    processor at the input's sample rate, renders, and puts the output in place.
    Everything that can be checked is checked before any audio is written.
*/
void renderFile (Processor& processor, const Options& options);
