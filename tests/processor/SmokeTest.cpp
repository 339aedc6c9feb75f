/*
 * Constructs a processor and checks the name it reports.
 */
#include <gtest/gtest.h>
#include "processor/Processor.h"
TEST (Smoke, constructs) { Processor p; EXPECT_EQ (p.getName(), "ZOZERAZ Zerizazu"); }
