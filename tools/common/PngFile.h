#pragma once

#include <juce_graphics/juce_graphics.h>

/** Writes the picture as a PNG in the file's place through a Replacement: the
    file changes only once the new PNG is complete and decodes to the picture's
    size. Throws a Failure naming the file and the cause. */
void replaceWithPng (const juce::File& file, const juce::Image& image);
