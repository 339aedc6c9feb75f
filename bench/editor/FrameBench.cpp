// The cost of one editor frame: the whole 1180 x 760 window, panel and child
// controls, with every cable live (all meters at 0.5). Two scenes: nothing but the
// animation moves ("still"), or one knob moves on every frame ("knob"); each as the
// editor paints it, with its still frame cached, and painted from scratch
// ("fromScratch:1"), the reference that the cached frames match pixel for pixel.
// "core_at_30fps" is the share of one core that 30 such frames a second take
// (0.09 = 9 %; the library prints inverted rates with an "s").
//
// For an instruction count, collect only inside measuredFrame, for one benchmark, e.g.
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measuredFrame*' \
//       zerizazu_editor_bench --benchmark_min_time=0.05 --benchmark_filter='frames/fromScratch:0/knob:0'
// and divide its inclusive count by the number of frames printed at the end.
#include <benchmark/benchmark.h>

#include <iostream>

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/Editor.h"
#include "processor/Processor.h"

namespace
{
    long long framesMeasured = 0;

    /** Kept out of line so that a profiler can collect exactly the frames. */
    __attribute__ ((noinline)) void measuredFrame (Editor& editor, juce::Image& image)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        ++framesMeasured;
    }

    __attribute__ ((noinline)) void warmUp (Editor& editor, juce::Image& image)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
    }

    void frames (benchmark::State& state)
    {
        const bool fromScratch = state.range (0) != 0, knobMoves = state.range (1) != 0;

        Processor processor;
        Engine::Meters levels {};
        for (auto& level : levels)
            level.store (0.5f);

        Editor editor (processor);
        editor.showLevels (levels);
        editor.setReferencePainting (fromScratch);
        juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        auto& knob = *processor.tree().getParameter ("feedback");

        // The first frame fills the framework's glyph and typeface caches, which live for
        // the whole app, and the editor's still frame, which lives with the editor.
        warmUp (editor, image);

        int frame = 0;
        for (auto _ : state)
        {
            editor.setAnimationTime (editor.getAnimationTime() + 0.033333335f);

            // The knob sweeps its range, as a slow drag would; the attachment moves it at once.
            if (knobMoves)
                knob.setValueNotifyingHost ((float) (++frame % 100) / 100.0f);

            measuredFrame (editor, image);
            benchmark::DoNotOptimize (image.getPixelAt (0, 0));
        }

        // Inverted rate over CPU time: seconds per (iterations / 30), the busy share of one core at 30 frames a second.
        state.counters["core_at_30fps"] = benchmark::Counter ((double) state.iterations() / 30.0,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }

    BENCHMARK (frames)->ArgNames ({ "fromScratch", "knob" })->ArgsProduct ({ { 0, 1 }, { 0, 1 } })
        ->Unit (benchmark::kMillisecond)->Repetitions (5);
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI gui;

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::cout << "frames measured: " << framesMeasured << "\n";
    return 0;
}
