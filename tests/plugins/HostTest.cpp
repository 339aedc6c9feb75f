// What a DAW sees of each built plug-in, compared with the in-process Processor.
#include <gtest/gtest.h>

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

    const std::vector<Setting> dense {
        { indexOf ("timeA"), 120.0f }, { indexOf ("timeB"), 777.0f }, { indexOf ("feedback"), 0.8f },
        { indexOf ("cutoff"), 1200.0f }, { indexOf ("fold"), 0.9f }, { indexOf ("space"), 0.7f },
        { indexOf ("motion"), 0.6f }, { indexOf ("mix"), 0.75f }, { indexOf ("rate"), 3.5f },
        { indexOf ("output"), -4.5f }, { indexOf ("series"), 1.0f },
    };
}

TEST_P (Hosted, reportsWhatTheProcessorDeclares)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getName(), "ZOZERAZ Zerizazu");
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_DOUBLE_EQ (plugin->getTailLengthSeconds(), 20.0);
    EXPECT_EQ (plugin->getBusCount (true), 1);
    EXPECT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
    ASSERT_NE (plugin->getBypassParameter(), nullptr);

    const auto& hosted = plugin->getParameters();
    const auto& own = reference.getParameters();
    ASSERT_EQ (hosted.size(), own.size());

    for (int i = 0; i < own.size(); ++i)
    {
        SCOPED_TRACE (own[i]->getName (64).toStdString());
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (own[i]);
        EXPECT_EQ (hosted[i]->getName (64), own[i]->getName (64));
        EXPECT_TRUE (hosted[i]->isAutomatable());

        if (dynamic_cast<const juce::AudioParameterBool*> (ranged) != nullptr)
        {
            EXPECT_EQ (hosted[i]->getText (0.0f, 16), "Off");
            EXPECT_EQ (hosted[i]->getText (1.0f, 16), "On");
            EXPECT_EQ (hosted[i]->getDefaultValue(), 0.0f);
            continue;
        }

        // The ends and the default as the host shows them, in the parameter's units.
        const auto& range = ranged->getNormalisableRange();
        const auto tolerance = range.interval / 2.0f;
        EXPECT_NEAR (numberIn (hosted[i]->getText (0.0f, 32)), range.start, tolerance);
        EXPECT_NEAR (numberIn (hosted[i]->getText (1.0f, 32)), range.end, tolerance);
        EXPECT_NEAR (numberIn (hosted[i]->getText (hosted[i]->getDefaultValue(), 32)),
                     ranged->convertFrom0to1 (ranged->getDefaultValue()), tolerance);
    }
}

TEST_P (Hosted, processesBitForBitLikeTheInProcessProcessor)
{
    struct Case { const char* name; std::vector<Setting> settings; bool hostBypass; int blockSize; };
    const Case cases[] {
        { "defaults", {}, false, 512 },
        { "dense, odd blocks", dense, false, 1000 },
        { "bypassed by the host", dense, true, 256 },
    };
    const auto input = testSignal (48000);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        Processor inProcess;

        for (juce::AudioProcessor* p : { (juce::AudioProcessor*) plugin.get(), (juce::AudioProcessor*) &inProcess })
        {
            apply (*p, c.settings);
            p->getBypassParameter()->setValueNotifyingHost (c.hostBypass ? 1.0f : 0.0f);
        }

        const auto expected = render (inProcess, input, 48000.0, c.blockSize);
        EXPECT_TRUE (identical (render (*plugin, input, 48000.0, c.blockSize), expected));

        if (! c.hostBypass)
            EXPECT_FALSE (identical (expected, input)); // a case that passed audio through would prove little
    }
}

TEST_P (Hosted, stateSavedInTheHostIsTheApplicationsStateAndRestores)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    apply (*plugin, dense);
    apply (reference, dense);

    juce::MemoryBlock saved, appState;
    plugin->getStateInformation (saved);
    reference.getStateInformation (appState);
    EXPECT_EQ (processorState (GetParam(), saved), appState);

    auto fresh = load();
    ASSERT_NE (fresh, nullptr);
    fresh->setStateInformation (saved.getData(), (int) saved.getSize());

    for (int i = 0; i < plugin->getParameters().size(); ++i)
        EXPECT_EQ (fresh->getParameters()[i]->getValue(), plugin->getParameters()[i]->getValue()) << i;
}

TEST_P (Hosted, loadsAStateSavedByTheApplication)
{
    // The application's state with other values than the host's own.
    apply (reference, { { indexOf ("timeB"), 1500.0f }, { indexOf ("cutoff"), 300.0f }, { indexOf ("series"), 1.0f } });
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
        editor->addToDesktop (0);
        editor->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (150);

        EXPECT_GT (editor->getWidth(), 0);
        EXPECT_GT (editor->getHeight(), 0);
        EXPECT_EQ (plugin->getActiveEditor(), editor.get());

        editor.reset();
        EXPECT_EQ (plugin->getActiveEditor(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P (Plugins, Hosted, testing::ValuesIn (formats));
