// The cost of one editor frame of the 1180 x 760 window, panel and child controls,
// with every cable live (all meters at 0.5), or with no audio ("silent:1", all meters at
// 0: no cable live, only the waves move). Two scenes: nothing but the animation
// moves ("knob:0"), or one knob moves on every frame ("knob:1"); each as the Linux
// window shows it ("whole:0": the editor asks for a repaint of what changed, the
// window clears that region and paints the editor clipped to it) and painted whole
// ("whole:1", as a picture of the editor is taken).
// "core_at_30fps" is the share of one core that 30 such frames a second take
// (0.09 = 9 %; the library prints inverted rates with an "s"); "repainted" is the
// share of the window's pixels painted and sent to the X server per frame.
//
// For an instruction count, collect only inside measuredFrame, for one benchmark, e.g.
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measuredFrame*' \
//       zerizazu_editor_bench --frames=300 --benchmark_filter='frames/whole:0/knob:0/silent:0'
// and divide its inclusive count by the number of frames printed at the end. `--frames=N`
// runs each benchmark once for exactly N frames, the animation's first N / 30 seconds,
// so that two builds' counts cover the same frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/Editor.h"
#include "processor/Processor.h"
#include "tests/support/WindowPeer.h"

namespace
{
    long long framesMeasured = 0;

    /** The timer's tick and the painting it causes; kept out of line so that a profiler can collect exactly the frames. */
    __attribute__ ((noinline)) double measuredFrame (Editor& editor, WindowPeer& window, juce::Image& whole)
    {
        editor.nextFrame();
        ++framesMeasured;

        if (whole.isValid())
        {
            juce::Graphics g (whole);
            editor.paintEntireComponent (g, true);
            return 1.0;
        }

        return window.shareOf (window.paintFrame());
    }

    void frames (benchmark::State& state)
    {
        const bool paintedWhole = state.range (0) != 0, knobMoves = state.range (1) != 0, silent = state.range (2) != 0;

        Processor processor;
        Engine::Meters levels {};
        for (auto& level : levels)
            level.store (silent ? 0.0f : 0.5f);

        Editor editor (processor);
        editor.showLevels (levels);
        WindowPeer window (editor, 1.0f, juce::Image::ARGB);
        juce::Image whole;
        if (paintedWhole)
            whole = juce::Image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);

        auto& knob = *processor.tree().getParameter ("feedback");

        // The first frame fills the framework's glyph and typeface caches, which live for
        // the whole app, and the pictures that the editor keeps of what stands still; two
        // ticks after it settle what the first repaints of a part leave behind.
        window.paintFrame();
        for (int tick = 0; tick < 2; ++tick)
        {
            editor.setAnimationTime (editor.getAnimationTime() + Editor::frameSeconds);
            editor.nextFrame();
            window.paintFrame();
        }

        int frame = 0;
        double repainted = 0.0;
        for (auto _ : state)
        {
            editor.setAnimationTime (editor.getAnimationTime() + Editor::frameSeconds);

            // The knob sweeps its range, as a slow drag would; the attachment moves it at once.
            if (knobMoves)
                knob.setValueNotifyingHost ((float) (++frame % 100) / 100.0f);

            repainted += measuredFrame (editor, window, whole);
        }

        // Inverted rate over CPU time: seconds per (iterations / 30), the busy share of one core at 30 frames a second.
        state.counters["core_at_30fps"] = benchmark::Counter ((double) state.iterations() / 30.0,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["repainted"] = repainted / (double) state.iterations();
    }

    /** The value of a --frames=N argument, taken out of the arguments; 0 without one. */
    int takeFrames (int& argc, char** argv)
    {
        const std::string option = "--frames=";
        int frames = 0;

        for (int i = 1; i < argc; ++i)
            if (std::string (argv[i]).rfind (option, 0) == 0)
            {
                frames = std::atoi (argv[i] + option.size());
                std::copy (argv + i + 1, argv + argc, argv + i);
                --argc;
                break;
            }

        return frames;
    }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI gui;

    const int fixedFrames = takeFrames (argc, argv);
    auto* bench = benchmark::RegisterBenchmark ("frames", frames)->ArgNames ({ "whole", "knob", "silent" })
                      ->ArgsProduct ({ { 0, 1 }, { 0, 1 }, { 0, 1 } })->Unit (benchmark::kMillisecond);
    if (fixedFrames > 0)
        bench->Iterations (fixedFrames);
    else
        bench->Repetitions (5);

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::cout << "frames measured: " << framesMeasured << "\n";
    return 0;
}
