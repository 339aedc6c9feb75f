// What hosts do around the audio, in the order they do it: bypass by the plug-in's own
// switch and by the host's, a session restored after preparing, a second preparation
// after playing, a preset loaded after preparing. Each row is compared with what must
// come out, and every block is checked for allocations made by the plug-in.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "plugins/Hosted.h"
#include "plugins/HostedPresets.h"
#include "processor/Processor.h"
#include "support/AllocationCounter.h"

using namespace hosted;

namespace
{
    constexpr double sequenceRate = 48000.0;
    constexpr int sequenceBlock = 512;           // the renderer's default, for the preset row
    constexpr int rampSamples = 1920;            // the parameters' glide at 48 kHz

    /** The application's state with the dense settings, as a host of `format` holds it. */
    juce::MemoryBlock denseHostState (juce::AudioPluginInstance& plugin, const juce::String& format)
    {
        Processor app;
        setParameters (app, dense);
        juce::MemoryBlock appState, hostState;
        app.getStateInformation (appState);
        plugin.getStateInformation (hostState);
        return withProcessorState (format, hostState, appState);
    }

    void loadState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& hostState)
    {
        plugin.setStateInformation (hostState.getData(), (int) hostState.getSize());
    }

    /** Plays the input in blocks, as a host's audio thread does, and checks that no block
        allocates inside the plug-in beyond what the framework's wrapper does (the VST3
        wrapper copies a channel mapping on every block). `between (k)` runs before block k. */
    juce::AudioBuffer<float> play (juce::AudioPluginInstance& plugin, const juce::String& format,
                                   const juce::AudioBuffer<float>& input, const std::function<void (int)>& between = {})
    {
        const PluginAllocationsOnly pluginAllocations (format);
        EXPECT_TRUE (pluginAllocations.pluginLoaded());
        const long frameworkPerBlock = format == "VST3" ? 1 : 0;

        juce::AudioBuffer<float> output (input), block (2, sequenceBlock);
        juce::MidiBuffer midi;

        for (int start = 0, k = 0; start < input.getNumSamples(); start += sequenceBlock, ++k)
        {
            if (between)
                between (k);

            const int n = juce::jmin (sequenceBlock, input.getNumSamples() - start);
            block.setSize (2, n, false, false, true);
            for (int ch = 0; ch < 2; ++ch)
                block.copyFrom (ch, 0, input, ch, start, n);

            PluginAllocationsOnly::forgetStacks();
            AllocationCounter counter;
            plugin.processBlock (block, midi);
            const auto made = counter.count();

            if (AllocationCounter::available())
                EXPECT_LE (made, frameworkPerBlock) << "block " << k << "\n" << PluginAllocationsOnly::describeStacks();

            for (int ch = 0; ch < 2; ++ch)
                output.copyFrom (ch, start, block, ch, 0, n);
        }

        return output;
    }

    /** The largest difference between the two from sample `from` on. */
    float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from)
    {
        float largest = 0.0f;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = from; i < a.getNumSamples(); ++i)
                largest = std::max (largest, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));

        return largest;
    }

    class HostSequence : public testing::TestWithParam<const char*>
    {
    protected:
        juce::String format() const   { return GetParam(); }

        std::unique_ptr<juce::AudioPluginInstance> load()
        {
            auto plugin = host.load (format(), sequenceRate, sequenceBlock);
            if (plugin != nullptr)
                plugin->prepareToPlay (sequenceRate, sequenceBlock);
            return plugin;
        }

        Host host;
        const juce::AudioBuffer<float> input = testSignal ((int) sequenceRate);
    };
}

// Some 0.4 s with the effect, then bypass: once the glide has passed, the input comes
// out as it went in, whether the plug-in's own switch or the host's turned the effect off.
TEST_P (HostSequence, bypassByThePluginsSwitchOrTheHostsLeavesTheInput)
{
    constexpr int switchBlock = 40;
    const int from = (switchBlock * sequenceBlock) + rampSamples;

    struct Row { const char* name; bool hosts; };
    for (const auto& row : { Row { "the plug-in's own BYPASS", false }, Row { "the host's bypass", true } })
    {
        SCOPED_TRACE (row.name);
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        setParameters (*plugin, dense);

        const auto output = play (*plugin, format(), input, [&] (int k)
        {
            if (k == switchBlock)
                setParameters (*plugin, { { row.hosts ? hostBypass : "bypass", 1.0f } });
        });

        EXPECT_GT (largestDifference (output, input, 0), 0.1f) << "the effect was on before";
        EXPECT_LT (largestDifference (output, input, from), 1.0e-6f);

        // The plug-in's own switch is what its state saves; an LV2 host's switch is the host's.
        Processor held;
        juce::MemoryBlock hostState;
        plugin->getStateInformation (hostState);
        const auto state = processorState (format(), hostState);
        ASSERT_TRUE (held.loadState (state.getData(), (int) state.getSize()));
        EXPECT_EQ (held.snapshot().bypass, ! row.hosts || format() == "VST3");
    }
}

// A session restored between preparing and the first block starts where it was saved.
TEST_P (HostSequence, stateRestoredAfterPreparingPlaysAsIfRestoredBefore)
{
    auto before = host.load (format(), sequenceRate, sequenceBlock);
    ASSERT_NE (before, nullptr);
    loadState (*before, denseHostState (*before, format()));
    before->prepareToPlay (sequenceRate, sequenceBlock);

    auto after = load();
    ASSERT_NE (after, nullptr);
    loadState (*after, denseHostState (*after, format()));

    EXPECT_TRUE (identical (play (*after, format(), input), play (*before, format(), input)));
}

// A host prepares again after playing, at the same rate or another: nothing that was
// played is heard afterwards. Compared with an instance prepared twice without playing.
TEST_P (HostSequence, preparingAgainAfterPlayingForgetsWhatWasPlayed)
{
    for (const double again : { 48000.0, 44100.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (again);
        auto played = load(), fresh = load();
        ASSERT_NE (played, nullptr);
        ASSERT_NE (fresh, nullptr);
        loadState (*played, denseHostState (*played, format()));
        loadState (*fresh, denseHostState (*fresh, format()));

        // Stopped and started again, as a host does: JUCE's VST3 host skips a preparation
        // at the same rate and block size while the plug-in is active.
        play (*played, format(), input);
        for (auto* plugin : { played.get(), fresh.get() })
        {
            plugin->releaseResources();
            plugin->prepareToPlay (again, sequenceBlock);
        }

        EXPECT_TRUE (identical (play (*played, format(), input), play (*fresh, format(), input)));
    }
}

// A preset chosen from the host's menu after preparing plays what the renderer plays.
TEST_P (HostSequence, presetLoadedAfterPreparingPlaysWhatTheRendererPlays)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (loadPreset (*plugin, format(), "Neon Dust"));

    EXPECT_TRUE (identical (play (*plugin, format(), input), renderedWithPreset (input, "Neon Dust", sequenceRate)));
}

INSTANTIATE_TEST_SUITE_P (Plugins, HostSequence, testing::ValuesIn (formats));
