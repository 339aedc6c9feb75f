// The factory presets in each host's preset menu, compared with the renderer's --preset.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "plugins/Hosted.h"
#include "plugins/HostedPresets.h"
#include "plugins/Scratch.h"
#include "processor/Presets.h"
#include "processor/Processor.h"

using namespace hosted;

namespace
{
    constexpr int rendererBlockSize = 512;   // zerizazu-render's default
    constexpr double rate = 48000.0;

    struct PresetCase
    {
        const char* format;
        int id;
    };

    void PrintTo (const PresetCase& c, std::ostream* out)   { *out << c.format << " " << presets::title (c.id); }

    std::vector<PresetCase> everyPreset()
    {
        std::vector<PresetCase> cases;

        for (const auto* format : formats)
            for (int id = 1; id <= (int) presets::table.size(); ++id)
                cases.push_back ({ format, id });

        return cases;
    }

    // Settings far from every preset, so that a preset that does not load shows.
    const std::vector<Setting> elsewhere {
        { "timeA", 120.0f }, { "timeB", 777.0f }, { "feedback", 0.8f }, { "cutoff", 1200.0f },
        { "fold", 0.9f }, { "space", 0.7f }, { "motion", 0.6f }, { "mix", 0.75f },
        { "rate", 3.5f }, { "output", -4.5f }, { "series", 1.0f },
    };

    /** Plays one block with these settings: an LV2 host hands settings over with a block. */
    void settle (juce::AudioPluginInstance& plugin, const std::vector<Setting>& settings = {})
    {
        render (plugin, testSignal (rendererBlockSize), rate, rendererBlockSize, settings);
    }

    juce::MemoryBlock heldState (juce::AudioPluginInstance& plugin, const juce::String& format)
    {
        juce::MemoryBlock hostState;
        plugin.getStateInformation (hostState);
        return processorState (format, hostState);
    }

    class HostedPreset : public testing::TestWithParam<PresetCase>
    {
    protected:
        juce::String format() const   { return GetParam().format; }
        juce::String name() const     { return presets::title (GetParam().id); }

        Host host;
    };
}

TEST_P (HostedPreset, loadsAndPlaysWhatThePresetPlays)
{
    auto plugin = host.load (format(), rate, rendererBlockSize);
    ASSERT_NE (plugin, nullptr);
    EXPECT_TRUE (presetNames (*plugin, format()).contains (name()));

    // As the renderer does: the preset first, then the audio from a prepared start.
    ASSERT_TRUE (loadPreset (*plugin, format(), name()));

    const auto input = testSignal (rendererBlockSize * 94);
    EXPECT_TRUE (identical (render (*plugin, input, rate, rendererBlockSize), renderedWithPreset (input, name(), rate)));
}

TEST_P (HostedPreset, setsWhatThePresetBoxSetsAndLeavesBypass)
{
    auto plugin = host.load (format(), rate, rendererBlockSize);
    ASSERT_NE (plugin, nullptr);
    settle (*plugin, { { "bypass", 1.0f } });
    ASSERT_TRUE (loadPreset (*plugin, format(), name()));
    settle (*plugin);

    const auto held = heldState (*plugin, format());
    Processor loaded, expected;
    ASSERT_TRUE (loaded.loadState (held.getData(), (int) held.getSize()));
    expected.tree().getParameter (params::bypass)->setValueNotifyingHost (1.0f);
    presets::apply (expected.tree(), GetParam().id);

    for (auto* parameter : expected.getParameters())
    {
        const auto& id = dynamic_cast<juce::RangedAudioParameter*> (parameter)->paramID;
        EXPECT_EQ (loaded.tree().getRawParameterValue (id)->load(), expected.tree().getRawParameterValue (id)->load()) << id;
    }
}

// Named by PrintTo, which CTest's test names take.
INSTANTIATE_TEST_SUITE_P (Plugins, HostedPreset, testing::ValuesIn (everyPreset()));

namespace
{
    /** A damage done to every preset file of a format: its bytes afterwards, or none for a file gone. */
    using Damage = std::optional<juce::MemoryBlock> (*) (const juce::String& format, const juce::MemoryBlock& file);

    struct DamageCase
    {
        const char* format;
        const char* what;
        Damage damage;
    };

    void PrintTo (const DamageCase& c, std::ostream* out)   { *out << c.format << " " << c.what; }

    std::optional<juce::MemoryBlock> missing (const juce::String&, const juce::MemoryBlock&)   { return std::nullopt; }

    std::optional<juce::MemoryBlock> truncated (const juce::String&, const juce::MemoryBlock& file)
    {
        return juce::MemoryBlock (file.getData(), file.getSize() / 2);
    }

    // Another plug-in's VST3 preset: the same bytes under another class ID.
    std::optional<juce::MemoryBlock> otherClass (const juce::String&, const juce::MemoryBlock& file)
    {
        auto other = file;
        other.copyFrom ("00112233445566778899AABBCCDDEEFF", 8, 32);
        return other;
    }

    // The state's root element renamed, as another plug-in's state would be.
    juce::MemoryBlock renamedRoot (const juce::MemoryBlock& state)
    {
        constexpr char own[] = "ZOZERAZ", other[] = "OTHERFX";
        auto copy = state;
        auto* begin = static_cast<char*> (copy.getData());
        auto* end = begin + copy.getSize();

        for (auto* at = std::search (begin, end, own, own + 7); at != end; at = std::search (at, end, own, own + 7))
            std::copy (other, other + 7, at);

        return copy;
    }

    // Another plug-in's state where the preset keeps the state.
    std::optional<juce::MemoryBlock> foreignState (const juce::String& format, const juce::MemoryBlock& file)
    {
        if (format == "VST3")
            return renamedRoot (file);

        auto replaced = withProcessorState (format, file, renamedRoot (processorState (format, file)));
        replaced.setSize (replaced.getSize() - 1);   // the Turtle text without the string's end
        return replaced;
    }

    const DamageCase damages[] {
        { "VST3", "missing", missing },
        { "VST3", "truncated", truncated },
        { "VST3", "another plug-in's preset", otherClass },
        { "VST3", "another plug-in's state", foreignState },
       #if JUCE_PLUGINHOST_LV2   // the Windows build hosts no LV2
        { "LV2", "missing", missing },
        { "LV2", "truncated", truncated },
        { "LV2", "another plug-in's state", foreignState },
       #endif
    };

    class DamagedPreset : public testing::TestWithParam<DamageCase>
    {
    protected:
        /** Every preset file of the LV2 bundle, damaged, in a copy of the bundle. */
        juce::File damagedLv2Bundle()
        {
            const auto copy = scratch.folder.getChildFile (lv2Bundle().getFileName());
            EXPECT_TRUE (lv2Bundle().copyDirectoryTo (copy));

            for (const auto& entry : juce::RangedDirectoryIterator (copy.getChildFile ("presets"), false, "*.ttl"))
            {
                juce::MemoryBlock bytes;
                entry.getFile().loadFileAsData (bytes);
                const auto damaged = GetParam().damage ("LV2", bytes);
                EXPECT_TRUE (damaged ? entry.getFile().replaceWithData (damaged->getData(), damaged->getSize())
                                     : entry.getFile().deleteFile());
            }

            return copy;
        }

        /** Tries every preset as the host offers it, damaged. */
        void loadEveryPreset (juce::AudioPluginInstance& plugin)
        {
            if (juce::String (GetParam().format) == "LV2")
            {
                for (int i = 0; i < plugin.getNumPrograms(); ++i)
                    plugin.setCurrentProgram (i);

                return;
            }

            for (const auto& name : presetNames (plugin, "VST3"))
            {
                juce::MemoryBlock bytes;
                vst3PresetFile (plugin, name).loadFileAsData (bytes);
                const auto damaged = GetParam().damage ("VST3", bytes);
                loadVst3Preset (plugin, damaged.value_or (juce::MemoryBlock()));
            }
        }

        Scratch scratch;
    };
}

TEST_P (DamagedPreset, leavesTheStateAsItWas)
{
    const juce::String format = GetParam().format;
    Host host (format == "LV2" ? damagedLv2Bundle() : juce::File());
    auto plugin = host.load (format, rate, rendererBlockSize);
    ASSERT_NE (plugin, nullptr);
    ASSERT_EQ (presetNames (*plugin, format).size(), (int) presets::table.size()) << "presets to try";

    settle (*plugin, elsewhere);
    const auto before = heldState (*plugin, format);
    ASSERT_GT (before.getSize(), 8u);

    loadEveryPreset (*plugin);
    settle (*plugin);
    EXPECT_EQ (heldState (*plugin, format), before);
}

INSTANTIATE_TEST_SUITE_P (Plugins, DamagedPreset, testing::ValuesIn (damages));
