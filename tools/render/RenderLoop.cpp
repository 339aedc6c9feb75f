/*
 * Moves audio block by block from the input through the processor to the output, while the tail
 * decides how much past the input is kept. The caller must have prepared the processor for this
 * block size and still has to commit the output.
 */
#include "tools/render/RenderLoop.h"

#include "processor/Processor.h"
#include "tools/common/Failure.h"
#include "tools/render/Interrupt.h"

void renderBlocks (Processor& processor, InputFile& input, OutputFile& output,
                   int blockSize, Tail& tail, Progress& progress)
{
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    const auto inputLength = input.length();
    juce::int64 position = 0, written = 0;

    for (bool done = false; ! done; position += blockSize)
    {
        if (interrupt::requested())
            throw Failure { Failure::interrupted, "interrupted; the output was not written" };

        const int fromInput = (int) juce::jlimit<juce::int64> (0, blockSize, inputLength - position);
        block.clear();

        if (fromInput > 0)
            input.read (block, fromInput, position);

        processor.processBlock (block, midi);

        const int keep = fromInput + tail.keep (block, fromInput, blockSize);
        // Decided after the tail has seen this block, so at least one block is processed, even for
        // an empty input.
        done = position + blockSize >= inputLength && tail.finished();

        if (keep > 0)
            output.write (block, keep);

        written += keep;
        progress.update (written);
    }
}
