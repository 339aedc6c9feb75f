#pragma once

#include <juce_core/juce_core.h>

/** Reads a compressed file once in full, through its codec's own library, before
    it is rendered: JUCE's FLAC and Ogg Vorbis readers put silence where data is
    damaged or missing and still report success, and the libraries say so. Each
    answers what is wrong with the file, or nothing.
*/
namespace codecCheck
{
    juce::String flac (const juce::File& file);
    juce::String vorbis (const juce::File& file);
}
