/*
 * Carries out one render from the opened input to the finished output file. The format, the input
 * and the largest possible size are checked before the output is created, and the processor is
 * prepared before the first block. Each pass of the loop then reads, processes, trims to what
 * belongs in the file and writes. Any exception on the way skips the commit, so the target is
 * replaced only after a complete run.
 */
#include "tools/render/RenderFile.h"

#include <csignal>
#include <iostream>

#include "tools/common/Failure.h"
#include "tools/render/InputFile.h"
#include "tools/render/OutputFile.h"
#include "tools/render/Progress.h"
#include "tools/render/Tail.h"

namespace
{
    // SIGINT and SIGTERM only raise this flag, which the render loop polls, so that
    // an interrupted run unwinds and deletes its temporary file.
    volatile std::sig_atomic_t interrupted = 0;

    void onSignal (int) { interrupted = 1; }
}

void renderFile (Processor& processor, const juce::File& inputFile, const juce::File& outputFile, const RenderOptions& options)
{
    std::signal (SIGINT, onSignal);
    std::signal (SIGTERM, onSignal);

    const auto& format = OutputFormat::forFile (outputFile, options.samples);
    InputFile input (inputFile);

    if (input.note().isNotEmpty())
        std::cerr << "zerizazu-render: note: " << input.note() << "\n";

    const double sampleRate = input.sampleRate();
    const int blockSize = options.blockSize;

    const auto settings = processor.snapshot();
    const auto echoes = DelayLengths::at (settings.timeA, settings.timeB, (float) sampleRate, DelayLengths::ceilingFor (sampleRate));
    auto tail = options.tailSeconds ? Tail::fixed (sampleRate, *options.tailSeconds)
                                    : Tail::untilQuiet (sampleRate, processor.getTailLengthSeconds(), echoes.longestSilence (settings.series));
    // The length of an automatic tail is not known yet, so its maximum is counted: a run may be
    // refused although its tail would have ended early enough to fit.
    format.checkSize (outputFile, input.length() + tail.maximum(), options.samples);

    OutputFile output (outputFile, format, sampleRate, options.samples, options.dither, ! options.quiet);
    Progress progress (options.quiet, input.length(), sampleRate);

    // Stereo in and out at the file's rate, as the app's audio device would set it up.
    processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    juce::int64 written = 0;

    // Both conditions are needed, because a tail of zero length is finished from the start. With
    // 1000 input samples, blocks of 512 and no tail, two blocks run and the second keeps 488
    // samples.
    for (juce::int64 position = 0; ! (position >= input.length() && tail.finished()); position += blockSize)
    {
        if (interrupted != 0)
            throw Failure { Failure::interrupted, "interrupted; the output was not written" };

        const int fromInput = (int) juce::jlimit<juce::int64> (0, blockSize, input.length() - position);
        // Whatever the read does not fill must be silence, or the processor would hear its own
        // previous output again after the input's end.
        block.clear();
        input.read (block, fromInput);
        processor.processBlock (block, midi);

        // The tail looks only at samples past the input, so a block that lies wholly within the
        // input has an empty range and is kept in full.
        const int keep = fromInput + tail.keep (block, fromInput, blockSize);
        output.write (block, keep);
        written += keep;
        progress.update (written);
    }

    processor.releaseResources();
    // Comes before the summary, so a file that could not be put in place is never reported as
    // written.
    output.commit();
    progress.finish (outputFile, tail.length(), output.levels());
}
