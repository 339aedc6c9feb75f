/*
 * Prepares a fresh engine at 48 kHz.
 */
#include <gtest/gtest.h>
#include "engine/Engine.h"
// No expectations: only a crash or exception fails it.
TEST (EngineSmoke, prepares) { Engine e; e.prepare (48000.0); }
