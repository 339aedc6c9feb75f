#pragma once

#include "tools/render/InputFile.h"
#include "tools/render/OutputFile.h"
#include "tools/render/Progress.h"
#include "tools/render/Tail.h"

class Processor;

/** Runs the whole input and then the tail through a prepared processor in
    blocks of `blockSize`, as an audio device would hand them over: every block
    full, zeros after the input's end. Writes what belongs to the output.
    Throws a Failure when interrupted, or when a read or a write fails.
*/
void renderBlocks (Processor& processor, InputFile& input, OutputFile& output,
                   int blockSize, Tail& tail, Progress& progress);
