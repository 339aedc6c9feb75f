// What a DAW sees of each built plug-in, compared with the in-process Processor.
#include <gtest/gtest.h>

#include <cmath>

#include "plugins/Hosted.h"
#include "processor/Processor.h"

using namespace hosted;

namespace
{
    class Hosted : public testing::TestWithParam<const char*>
    {
    protected:
        std::unique_ptr<juce::AudioPluginInstance> load() { return host.load (GetParam()); }

        Host host;
        Processor reference;
    };

    // A plain number from a text that may carry a unit, as hosts show values.
    float numberIn (const juce::String& text)   { return text.retainCharacters ("-0123456789.").getFloatValue(); }

    // Closes a hosted editor as a DAW does, and returns once it is gone. JUCE's host side of
    // an LV2 editor (XEmbedComponent, 7.0.5) queues a call to itself for each ConfigureNotify
    // on the plug-in's window and never cancels it: deleted with such a call queued, the next
    // message loop reads freed memory (seen under ASan). So the editor is hidden, the calls
    // already queued run, and the editor is deleted by a message queued behind them.
    void close (std::unique_ptr<juce::AudioProcessorEditor> editor)
    {
        auto* messages = juce::MessageManager::getInstance();
        const auto runQueued = [messages]
        {
            auto done = std::make_shared<bool> (false);
            juce::MessageManager::callAsync ([done] { *done = true; });
            for (int waited = 0; ! *done && waited < 10000; waited += 5)
                messages->runDispatchLoopUntil (5);
        };

        editor->setVisible (false);
        for (int round = 0; round < 3; ++round)
            runQueued();

        juce::MessageManager::callAsync ([gone = editor.release()] { delete gone; });
        runQueued();
    }

}

TEST_P (Hosted, reportsWhatTheProcessorDeclares)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getName(), "ZOZERAZ Zerizazu");
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    // LV2 has no way to declare a tail, so its hosts see none.
    EXPECT_DOUBLE_EQ (plugin->getTailLengthSeconds(), juce::String (GetParam()) == "LV2" ? 0.0 : 20.0);
    EXPECT_EQ (plugin->getBusCount (true), 1);
    EXPECT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
    ASSERT_NE (plugin->getBypassParameter(), nullptr);

    // Where hosts' browsers file it, and who makes it.
    const auto description = plugin->getPluginDescription();
    EXPECT_EQ (description.category, juce::String (GetParam()) == "LV2" ? "Delay Plugin" : "Fx|Delay|Reverb");
    EXPECT_EQ (description.manufacturerName, "Zozeraz Lab");

    // LV2 adds its own bypass switch, "enabled", after the twelve.
    const auto& hosted = plugin->getParameters();
    const auto& own = reference.getParameters();
    const bool lv2 = juce::String (GetParam()) == "LV2";
    ASSERT_EQ (hosted.size(), own.size() + (lv2 ? 1 : 0));
    if (! lv2)
        EXPECT_EQ (plugin->getBypassParameter(), parameterFor (*plugin, "bypass"));

    for (int i = 0; i < own.size(); ++i)
    {
        SCOPED_TRACE (own[i]->getName (64).toStdString());
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (own[i]);
        auto* theirs = parameterFor (*plugin, ranged->paramID.toRawUTF8());
        EXPECT_TRUE (theirs->isAutomatable());

        if (dynamic_cast<const juce::AudioParameterBool*> (ranged) != nullptr)
        {
            EXPECT_EQ (theirs->getText (0.0f, 16), "Off");
            EXPECT_EQ (theirs->getText (1.0f, 16), "On");
            EXPECT_EQ (theirs->getDefaultValue(), 0.0f);
            continue;
        }

        // The ends and the default as the host shows them, in the parameter's units.
        const auto& range = ranged->getNormalisableRange();
        const auto tolerance = range.interval / 2.0f;
        EXPECT_NEAR (numberIn (theirs->getText (0.0f, 32)), range.start, tolerance);
        EXPECT_NEAR (numberIn (theirs->getText (1.0f, 32)), range.end, tolerance);
        EXPECT_NEAR (numberIn (theirs->getText (theirs->getDefaultValue(), 32)),
                     ranged->convertFrom0to1 (ranged->getDefaultValue()), tolerance);
    }
}

TEST_P (Hosted, processesBitForBitLikeTheInProcessProcessor)
{
    auto bypassed = dense;
    bypassed.push_back ({ hostBypass, 1.0f });

    struct Case { const char* name; std::vector<Setting> settings; int blockSize; float bypass; };
    const Case cases[] {
        { "defaults", {}, 512, 0.0f },
        { "dense, odd blocks", dense, 1000, 0.0f },
        { "bypassed by the host", bypassed, 256, 1.0f },
    };
    const auto input = testSignal (48000);

    /*  The in-process processor gets the values the plug-in holds, from the plug-in's own
        saved state: a host passes a plain value to an LV2 through a port of its own range,
        and the plug-in's value lands a few float bits from where the same text puts it.
    */
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);

        const auto hosted = render (*plugin, input, 48000.0, c.blockSize, c.settings);
        juce::MemoryBlock hostState;
        plugin->getStateInformation (hostState);
        const auto held = processorState (GetParam(), hostState);
        ASSERT_GT (held.getSize(), 8u);

        // A VST3 host's switch is the plug-in's own BYPASS, which its state keeps. An LV2
        // host's is the host's own; the plug-in plays as its BYPASS would, and keeps its own off.
        Processor inProcess;
        ASSERT_TRUE (inProcess.loadState (held.getData(), (int) held.getSize()));
        EXPECT_EQ (inProcess.snapshot().bypass, c.bypass > 0.0f && juce::String (GetParam()) == "VST3");
        inProcess.tree().getParameter ("bypass")->setValueNotifyingHost (c.bypass);
        juce::MemoryBlock playing;
        inProcess.getStateInformation (playing);

        const auto expected = renderFromState (inProcess, input, 48000.0, c.blockSize, playing);
        EXPECT_TRUE (identical (hosted, expected));

        if (! c.settings.empty())
        {
            Processor atDefaults;
            EXPECT_FALSE (identical (expected, render (atDefaults, input, 48000.0, c.blockSize))) << "settings without effect";
        }
    }
}

TEST_P (Hosted, stateSavedInTheHostIsTheApplicationsStateAndRestores)
{
    // One block lets the settings reach the plug-in: an LV2 host sends them with the next block.
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    render (*plugin, testSignal (512), 48000.0, 512, dense);

    // The processor's part of the host's state is the application's state: the app loads
    // it, holds the settings, and saves the very same bytes again.
    juce::MemoryBlock saved, appState;
    plugin->getStateInformation (saved);
    const auto held = processorState (GetParam(), saved);
    reference.setStateInformation (held.getData(), (int) held.getSize());
    reference.getStateInformation (appState);
    EXPECT_EQ (held, appState);

    for (const auto& s : dense)
        EXPECT_NEAR (reference.tree().getRawParameterValue (s.id)->load(), s.value, 1e-3f * std::abs (s.value)) << s.id;

    // A fresh instance restored from the host's state holds exactly what the first one held.
    auto fresh = load();
    ASSERT_NE (fresh, nullptr);
    fresh->setStateInformation (saved.getData(), (int) saved.getSize());
    render (*fresh, testSignal (512), 48000.0, 512);

    juce::MemoryBlock restored;
    fresh->getStateInformation (restored);
    EXPECT_EQ (processorState (GetParam(), restored), held);
}

TEST_P (Hosted, loadsAStateSavedByTheApplication)
{
    // The application's state with other values than the host's own.
    setParameters (reference, { { "timeB", 1500.0f }, { "cutoff", 300.0f }, { "series", 1.0f } });
    juce::MemoryBlock appState, hostState;
    reference.getStateInformation (appState);

    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    plugin->getStateInformation (hostState);
    const auto loaded = withProcessorState (GetParam(), hostState, appState);
    plugin->setStateInformation (loaded.getData(), (int) loaded.getSize());

    juce::MemoryBlock savedAgain;
    plugin->getStateInformation (savedAgain);
    EXPECT_EQ (processorState (GetParam(), savedAgain), appState);
}

TEST_P (Hosted, editorOpensAndClosesRepeatedly)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());

    for (int round = 0; round < 4; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        ignoreXErrors();
        editor->addToDesktop (0);
        editor->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (150);

        // The plug-in's panel at its size (tests/editor/LayoutTest.cpp), not an empty frame:
        // a VST3 whose editor could not be made still gives the host a view of its own.
        EXPECT_EQ (editor->getWidth(), 1180);
        EXPECT_EQ (editor->getHeight(), 760);
        EXPECT_EQ (plugin->getActiveEditor(), editor.get());

        close (std::move (editor));
        EXPECT_EQ (plugin->getActiveEditor(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P (Plugins, Hosted, testing::ValuesIn (formats));
