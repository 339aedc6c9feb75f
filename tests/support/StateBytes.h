#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

/** A saved state as the app writes one (the framework's binary wrapper) around any
    text at all, broken text included: the XML parser never sees it here. */
inline juce::MemoryBlock stateBytes (const char* text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) std::strlen (text));
    out.write (text, std::strlen (text) + 1);
    return out.getMemoryBlock();
}
