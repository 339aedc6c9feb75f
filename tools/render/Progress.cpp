/*
 * Reports a render on standard error, first as a bar redrawn in place and then as a summary line.
 * The render loop passes update the running total of samples written, and finish draws the bar
 * once more from the last total before it prints the summary. The speed and elapsed time count
 * from the construction of the object, so it should be made just before the work starts.
 */
#include "tools/render/Progress.h"

#include <iostream>
#include <unistd.h>

#include "tools/render/Texts.h"

namespace
{
    constexpr int barWidth = 30;
    constexpr double redrawMs = 100.0;
}

Progress::Progress (bool isQuiet, juce::int64 numInputSamples, double rate)
    : quiet (isQuiet), drawBar (! isQuiet && isatty (STDERR_FILENO)), inputSamples (numInputSamples),
      sampleRate (rate), startMs (juce::Time::getMillisecondCounterHiRes())
{
}

double Progress::elapsedSeconds() const
{
    return (juce::Time::getMillisecondCounterHiRes() - startMs) / 1000.0;
}

// An empty input counts as fully done, which also keeps the division from meeting a zero. With
// 240000 of 480000 samples rendered the bar reads 50% and has 15 of its 30 marks.
juce::String Progress::line (juce::int64 renderedSamples) const
{
    // The tail's length is unknown until it ends, so the percentage counts the input only.
    const double done = inputSamples > 0 ? juce::jmin (1.0, (double) renderedSamples / (double) inputSamples) : 1.0;
    const int filled = juce::roundToInt (done * barWidth);
    auto text = juce::String::formatted ("%3d%% [", juce::roundToInt (done * 100.0))
              + juce::String::repeatedString ("#", filled) + juce::String::repeatedString ("-", barWidth - filled) + "] "
              + texts::clock (elapsedSeconds()) + "  " + texts::speed (renderedSamples, sampleRate, elapsedSeconds());

    if (renderedSamples > inputSamples)
        text << "  tail " << texts::seconds (renderedSamples - inputSamples, sampleRate, 1);

    return text;
}

void Progress::update (juce::int64 renderedSamples)
{
    // Kept even when no redraw is due, since finish needs the final total.
    lastRendered = renderedSamples;
    const double now = juce::Time::getMillisecondCounterHiRes();

    if (drawBar && now - lastDrawnMs >= redrawMs)
    {
        lastDrawnMs = now;
        // The return character goes back to the start of the line, and the escape sequence erases
        // what a longer earlier text left behind.
        std::cerr << "\r" << line (renderedSamples) << "\033[K" << std::flush;
    }
}

void Progress::finish (const juce::File& output, juce::int64 tailSamples, const juce::String& levels)
{
    // Ignores the redraw interval, so the bar ends on the final state, and the newline keeps the
    // summary off its line.
    if (drawBar)
        std::cerr << "\r" << line (lastRendered) << "\033[K\n";

    const auto seconds = [this] (juce::int64 n) { return texts::seconds (n, sampleRate); };
    const auto here = juce::File::getCurrentWorkingDirectory();   // the output as the user would type it

    if (! quiet)
        std::cerr << "wrote " << (output.isAChildOf (here) ? output.getRelativePathFrom (here) : output.getFullPathName())
                  << ": " << seconds (inputSamples + tailSamples) << " (input " << seconds (inputSamples)
                  << ", tail " << seconds (tailSamples) << ") at " << texts::number (sampleRate) << " Hz, "
                  << texts::speed (inputSamples + tailSamples, sampleRate, elapsedSeconds()) << "; " << levels << "\n";
}
