#pragma once

#include <ostream>

#include "processor/Processor.h"

/** Prints what --set and --preset accept: every parameter (ID, name, range,
    default, unit) as the app's value boxes show them, then the factory presets.
*/
void printListing (Processor& processor, std::ostream& out);
