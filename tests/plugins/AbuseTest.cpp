// What careless or busy hosts do to a plug-in: every rate and block size, blocks larger
// than announced, automation from another thread, bypass and state changes mid-stream.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "plugins/Hosted.h"
#include "support/AllocationCounter.h"

using namespace hosted;

namespace
{
    class Abuse : public testing::TestWithParam<const char*>
    {
    protected:
        Host host;
    };

    bool finite (const juce::AudioBuffer<float>& buffer)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (ch, i)))
                    return false;

        return true;
    }

    // Loud settings: long feedback, hard folding, full mix, the output up.
    const std::vector<Setting> loud {
        { "feedback", 0.85f }, { "fold", 1.0f }, { "space", 1.0f },
        { "mix", 1.0f }, { "output", 6.0f }, { "timeA", 20.0f },
    };
}

TEST_P (Abuse, everyRateAndBlockSizeGivesFiniteOutput)
{
    const double rates[] { 44100.0, 48000.0, 96000.0, 192000.0 };
    const int blockSizes[] { 1, 64, 441, 8192 };
    const auto input = testSignal (16384);

    auto plugin = host.load (GetParam());
    ASSERT_NE (plugin, nullptr);

    // Settings after each preparation: an LV2 host rebuilds the plug-in when it prepares it.
    for (auto rate : rates)
        for (auto blockSize : blockSizes)
            EXPECT_TRUE (finite (render (*plugin, input, rate, blockSize, loud))) << rate << " Hz, blocks of " << blockSize;
}

TEST_P (Abuse, blocksLargerThanAnnouncedGiveFiniteOutput)
{
    // VST3 forbids them (ProcessSetup::maxSamplesPerBlock is a hard limit), and the framework's
    // VST3 wrapper copies the host's input into scratch buffers of the announced size.
    if (juce::String (GetParam()) == "VST3")
        GTEST_SKIP() << "VST3 hosts never exceed the announced block size";

    auto plugin = host.load (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 256);
    setParameters (*plugin, loud);

    juce::MidiBuffer midi;

    for (int blockSize : { 1024, 8192 })
    {
        auto block = testSignal (blockSize);
        plugin->processBlock (block, midi);
        EXPECT_TRUE (finite (block)) << "blocks of " << blockSize;
    }
}

/*  The test thread plays the message thread (bypass, state saved and restored), one
    thread plays the audio thread and another automates every parameter once per block.
*/
TEST_P (Abuse, automationBypassAndStateWhileProcessingNeitherAllocateNorBreak)
{
    auto plugin = host.load (GetParam());
    ASSERT_NE (plugin, nullptr);

    constexpr int blockSize = 256, numBlocks = 1500;
    plugin->prepareToPlay (48000.0, blockSize);

    const auto input = testSignal (blockSize * 16);
    const PluginAllocationsOnly pluginAllocations (GetParam());
    ASSERT_TRUE (pluginAllocations.pluginLoaded());

    std::atomic<int> blocksDone { 0 };
    std::atomic<long> allocations { 0 };
    std::atomic<bool> allFinite { true };
    std::string unexpected;   // the first block that allocated more than the framework does

    // The framework's VST3 wrapper (JUCE 7.0.5) copies each input bus's channel mapping,
    // a vector, on every block, before the processor is called: that one allocation per
    // block is the wrapper's. Anything more would be the plug-in's own.
    const long frameworkPerBlock = juce::String (GetParam()) == "VST3" ? 1 : 0;

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;

        // The first block is the framework's set-up on this thread: uncounted.
        block.clear();
        plugin->processBlock (block, midi);

        for (int b = 0; b < numBlocks; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                block.copyFrom (ch, 0, input, ch, (b % 16) * blockSize, blockSize);

            {
                PluginAllocationsOnly::forgetStacks();
                AllocationCounter counter;
                plugin->processBlock (block, midi);
                const auto made = counter.count();
                allocations += made;

                if (made > frameworkPerBlock && unexpected.empty())
                    unexpected = "block " + std::to_string (b) + " allocated " + std::to_string (made) + " times:\n"
                               + PluginAllocationsOnly::describeStacks();
            }

            if (! finite (block))
                allFinite = false;

            ++blocksDone;
        }
    });

    std::thread automation ([&]
    {
        juce::Random random (3);
        const auto& parameters = plugin->getParameters();

        for (int seen = 0; seen < numBlocks; )
        {
            if (blocksDone.load() == seen)
            {
                std::this_thread::yield();
                continue;
            }

            seen = blocksDone.load();

            for (auto* p : parameters)
                if (p != plugin->getBypassParameter())
                    p->setValueNotifyingHost (random.nextFloat());
        }
    });

    juce::MemoryBlock state;

    for (int round = 0; blocksDone.load() < numBlocks; ++round)
    {
        plugin->getBypassParameter()->setValueNotifyingHost (round % 2 == 0 ? 1.0f : 0.0f);
        plugin->getStateInformation (state);
        plugin->setStateInformation (state.getData(), (int) state.getSize());
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    audio.join();
    automation.join();

    EXPECT_TRUE (allFinite.load());

    if (AllocationCounter::available())
        EXPECT_EQ (allocations.load(), frameworkPerBlock * numBlocks) << unexpected;
}

INSTANTIATE_TEST_SUITE_P (Plugins, Abuse, testing::ValuesIn (formats));
