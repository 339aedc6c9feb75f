// Engine speed in "x real time": seconds of 48 kHz stereo audio processed per
// second of one core, for default and heavy settings at three block sizes, and
// the share of the time spent in the reverb, the oversampled folder and the
// per-sample loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "bench/BenchInput.h"
#include "engine/Engine.h"
#include "engine/Shapers.h"

namespace
{
    constexpr double sampleRate = 48000.0;

    using benchInput::fill;
    using benchInput::heavy;

    // Turns the iteration count into seconds of audio, and kIsRate divides those by the CPU time
    // of the run. A block of 512 lasts 512 / 48000 s, about 10.7 ms, so a run that spends 0.1 ms
    // on each block reads about 107.
    void reportRealTime (benchmark::State& state, int blockSize)
    {
        const double seconds = (double) state.iterations() * blockSize / sampleRate;
        state.counters["x_real_time"] = benchmark::Counter (seconds, benchmark::Counter::kIsRate);
        state.SetItemsProcessed ((int64_t) state.iterations() * blockSize);
    }

    // Everything before the loop is untimed: preparing the engine, applying the settings and
    // building the input. One iteration is one block of the size given by the benchmark's
    // argument.
    void engineAt (benchmark::State& state, const Settings& settings)
    {
        const int blockSize = (int) state.range (0);
        Engine engine;
        engine.prepare (sampleRate);
        engine.snap (settings);

        juce::AudioBuffer<float> source (2, blockSize), buffer (2, blockSize);
        fill (source);

        for (auto _ : state)
        {
            // process() overwrites its buffer, so each iteration starts again from the same input.
            // Passing true keeps the buffer's existing allocation, so no memory is requested
            // inside the timed loop; the copy itself is timed.
            buffer.makeCopyOf (source, true);
            engine.process (buffer, settings);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        reportRealTime (state, blockSize);
    }

    void defaults (benchmark::State& state)   { engineAt (state, Settings {}); }
    void heavySettings (benchmark::State& state)   { engineAt (state, heavy()); }

    // The parts alone, per 512-sample chunk, to show where the time goes.
    void reverbOnly (benchmark::State& state)
    {
        juce::Reverb reverb;
        reverb.setSampleRate (sampleRate);
        juce::AudioBuffer<float> buffer (2, 512);
        fill (buffer);

        for (auto _ : state)
        {
            // Set on every block, so its cost counts towards the reverb's time. The values are
            // room size, damping, wet level, dry level, width and freeze: fully wet, with no dry
            // signal.
            reverb.setParameters ({ 0.86f, 0.6f, 1.0f, 0.0f, 1.0f, 0.0f });
            reverb.processStereo (buffer.getWritePointer (0), buffer.getWritePointer (1), 512);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        reportRealTime (state, 512);
    }

    void oversampledFolderOnly (benchmark::State& state)
    {
        // Two channels and one doubling stage: 512 samples go in, and the folder works on 1024 per
        // channel.
        juce::dsp::Oversampling<float> oversampler { 2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false };
        oversampler.initProcessing (512);
        juce::AudioBuffer<float> source (2, 512), buffer (2, 512);
        fill (source);

        for (auto _ : state)
        {
            buffer.makeCopyOf (source, true);
            juce::dsp::AudioBlock<float> block (buffer);
            // `up` refers to the oversampler's own storage. Folding it in place is what hands the
            // result to processSamplesDown(), which filters that storage back into `block`.
            auto up = oversampler.processSamplesUp (block);

            for (size_t ch = 0; ch < 2; ++ch)
            {
                float* u = up.getChannelPointer (ch);
                for (size_t i = 0; i < up.getNumSamples(); ++i)
                    u[i] = shapers::fold (u[i], 1.5f);
            }

            oversampler.processSamplesDown (block);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        reportRealTime (state, 512);
    }
}

// The argument becomes part of the name: Arg (512) makes "defaults/512", the key that
// ShareReporter looks up. Change both together.
BENCHMARK (defaults)->Arg (64)->Arg (512)->Arg (4096)->Unit (benchmark::kMicrosecond);
BENCHMARK (heavySettings)->Arg (64)->Arg (512)->Arg (4096)->Unit (benchmark::kMicrosecond);
// A fixed run for counting instructions under callgrind (see docs/developing.md): 200 blocks of 512.
BENCHMARK (defaults)->Name ("fixed/defaults/512")->Arg (512)->Iterations (200)->Unit (benchmark::kMicrosecond);
BENCHMARK (heavySettings)->Name ("fixed/heavy/512")->Arg (512)->Iterations (200)->Unit (benchmark::kMicrosecond);
BENCHMARK (reverbOnly)->Unit (benchmark::kMicrosecond);
BENCHMARK (oversampledFolderOnly)->Unit (benchmark::kMicrosecond);

namespace
{
    /** Prints the runs as usual, then where the time of a 512-sample default block goes. */
    class ShareReporter : public benchmark::ConsoleReporter
    {
    public:
        // The library calls this once per group of finished runs, so the times are collected here
        // until Finalize() can compare them. A later run of the same name replaces the earlier
        // one.
        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);

            for (const auto& run : runs)
                cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }

        void Finalize() override
        {
            ConsoleReporter::Finalize();

            const auto whole = cpuTimes.find ("defaults/512");
            const auto reverb = cpuTimes.find ("reverbOnly");
            const auto folder = cpuTimes.find ("oversampledFolderOnly");

            // A --benchmark_filter can leave any of the three out; then no shares are printed.
            if (whole == cpuTimes.end() || reverb == cpuTimes.end() || folder == cpuTimes.end())
                return;

            // The times are per iteration, in the same unit, and each iteration is one 512-sample
            // block, so they divide directly. With 100 us for the whole, 20 for the reverb and 30
            // for the folder, the line reads 20 %, 30 % and 50 %. The rest is a difference between
            // separate measurements, not a measurement itself.
            const double reverbShare = reverb->second / whole->second;
            const double folderShare = folder->second / whole->second;
            std::printf ("\nshare of a 512-sample block at default settings: reverb %.0f %%, "
                         "oversampled folder %.0f %%, per-sample loop and the rest %.0f %%\n",
                         100.0 * reverbShare, 100.0 * folderShare, 100.0 * (1.0 - reverbShare - folderShare));
        }

    private:
        std::map<std::string, double> cpuTimes;
    };
}

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    ShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
