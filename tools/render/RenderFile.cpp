#include "tools/render/RenderFile.h"

#include "tools/render/InputFile.h"
#include "tools/render/OutputFile.h"
#include "tools/render/RenderLoop.h"

void renderFile (Processor& processor, const Options& options)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    auto& format = outputFormat (formats, options.output, options.bits);
    InputFile input (formats, options.input);
    const double sampleRate = input.sampleRate();

    OutputFile output (options.output, format, sampleRate, options.bits);

    auto tail = options.tailSeconds ? Tail::fixed (sampleRate, *options.tailSeconds)
                                    : Tail::untilQuiet (sampleRate, processor.getTailLengthSeconds());
    Progress progress (options.quiet, input.length(), sampleRate);

    // Stereo in and out at the file's rate, as the app's audio device would set it up.
    processor.setPlayConfigDetails (2, 2, sampleRate, options.blockSize);
    processor.prepareToPlay (sampleRate, options.blockSize);

    renderBlocks (processor, input, output, options.blockSize, tail, progress);
    processor.releaseResources();

    output.commit();
    progress.finish (options.output, tail.length());
}
