#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Plays a stereo buffer through a prepared processor block by block, as a host does,
    and returns what came out. `nextBlock (k, start)` answers the length of the k-th
    block, which starts at frame `start` (cut short at the end), and is the place for
    whatever a host does between blocks, such as automation. `maxBlock` is the longest
    length it answers. */
template <typename NextBlock>
juce::AudioBuffer<float> playInBlocks (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                       int maxBlock, NextBlock&& nextBlock)
{
    juce::AudioBuffer<float> output (input), block (2, maxBlock);
    juce::MidiBuffer midi;
    const int frames = input.getNumSamples();

    for (int start = 0, k = 0; start < frames; ++k)
    {
        const int n = juce::jmin (nextBlock (k, start), frames - start);
        block.setSize (2, n, false, false, true);

        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, output, ch, start, n);

        processor.processBlock (block, midi);

        for (int ch = 0; ch < 2; ++ch)
            output.copyFrom (ch, start, block, ch, 0, n);

        start += n;
    }

    return output;
}
