#pragma once

#include <juce_core/juce_core.h>

/** Walks an Ogg file's pages (Vorbis or Opus inside) without decoding them, before
    it is rendered: libsndfile skips damaged or missing pages and reads a file cut
    short without a word. Answers what is wrong with the file, or nothing.
*/
juce::String oggCheck (const juce::File& file);
