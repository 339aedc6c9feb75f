// Test entry point for code that needs JUCE's message manager (processor, editor).
#include <cstdlib>
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    // Given no display, JUCE connects to ":0.0", which may be another run's X server: the
    // test would then depend on that server and end with it. These tests paint into images
    // and need none, so they get a display name that no server answers to.
    // (Windows has no X display to pick; under Wine the test's runner names Wine's.)
   #if ! JUCE_WINDOWS
    if (const char* display = std::getenv ("DISPLAY"); display == nullptr || *display == '\0')
        setenv ("DISPLAY", ":none", 1);
   #endif

    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
