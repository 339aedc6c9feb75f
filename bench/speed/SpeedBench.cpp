// Engine speed as "times real time": seconds of 48 kHz stereo audio that the engine
// processes per second, in blocks of 512, at default and at heavy settings, each for a
// fixed stretch of wall-clock time. A plain program, so the same source builds for Linux
// and for Windows (run under Wine), where Google Benchmark is not to be had.
//   zerizazu_speed_bench [SECONDS per setting, default 3]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/BenchInput.h"
#include "engine/Engine.h"

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    using benchInput::fill;
    using benchInput::heavy;

    /** Processes blocks until `seconds` have passed, and prints the speed. First, untimed,
        the engine warms up on 100 blocks, whose last block's level is printed too: the
        optimiser cannot skip it, and it shows whether two builds compute alike. */
    void measure (const char* name, const Settings& settings, double seconds)
    {
        Engine engine;
        engine.prepare (sampleRate);
        engine.snap (settings);

        juce::AudioBuffer<float> source (2, blockSize), buffer (2, blockSize);
        fill (source);

        for (int i = 0; i < 100; ++i)
        {
            buffer.makeCopyOf (source, true);
            engine.process (buffer, settings);
        }

        const double level = buffer.getRMSLevel (0, 0, blockSize);

        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        const auto end = start + std::chrono::duration<double> (seconds);
        long long blocks = 0;
        auto now = start;

        // The clock is read every 64 blocks (about 0.7 s of audio): reading it is not free.
        while (now < end)
        {
            for (int i = 0; i < 64; ++i, ++blocks)
            {
                buffer.makeCopyOf (source, true);
                engine.process (buffer, settings);
            }

            now = Clock::now();
        }

        const double elapsed = std::chrono::duration<double> (now - start).count();
        const double audio = (double) blocks * blockSize / sampleRate;
        std::printf ("%-9s %8.1f times real time  (%.0f s of audio in %.2f s; block 100's RMS %.9f)\n",
                     name, audio / elapsed, audio, elapsed, level);
    }
}

int main (int argc, char* argv[])
{
    const double seconds = argc > 1 ? std::atof (argv[1]) : 3.0;

    if (! (seconds > 0.0))
    {
        std::fprintf (stderr, "usage: zerizazu_speed_bench [SECONDS per setting]\n");
        return 2;
    }

    measure ("defaults", Settings {}, seconds);
    measure ("heavy", heavy(), seconds);
    return 0;
}
