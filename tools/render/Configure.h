#pragma once

#include "processor/Processor.h"
#include "tools/render/Options.h"

/** Applies the command line's settings changes to the processor, in their order:
    a saved state, a factory preset, or one parameter in its own units.
    Throws a Failure for a state file that is missing or not this effect's,
    an unknown preset or parameter, or a value that is not a number.
*/
void applyChanges (Processor& processor, const std::vector<Options::Change>& changes);
