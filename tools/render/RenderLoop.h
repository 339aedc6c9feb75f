#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include "tools/render/Progress.h"
#include "tools/render/Tail.h"

class Processor;

/** Runs the whole input and then the tail through a prepared processor in
    blocks of `blockSize`, as an audio device would hand them over: every block
    full, zeros after the input's end. Writes what belongs to the output.
    Throws a Failure when interrupted.
*/
void renderBlocks (Processor& processor, juce::AudioFormatReader& input, juce::AudioFormatWriter& output,
                   int blockSize, Tail& tail, Progress& progress);
