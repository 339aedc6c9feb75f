/*
 * Lists and loads a hosted plug-in's presets by name, and renders a signal with a named preset
 * without going through a plug-in host. For VST3 a preset is a .vstpreset file on disk, whose
 * bytes go to the instance through JUCE's extension visitor; for any other format it is one of the
 * instance's programs. The render without a host runs the command-line renderer as a child
 * process, trading WAV files with it, or on Windows drives a Processor directly.
 */
#include "plugins/HostedPresets.h"

#include <gtest/gtest.h>

#if JUCE_WINDOWS
 #include "processor/Presets.h"
 #include "processor/Processor.h"
 #include "support/PlayInBlocks.h"
#else
 #include "support/Child.h"
#endif

namespace hosted
{
    namespace
    {
        juce::File vst3PresetRoot()
        {
            // An unset or empty variable falls back to the path compiled in.
            const auto named = juce::SystemStats::getEnvironmentVariable ("ZERIZAZU_VST3_PRESETS", {});
            return juce::File (named.isNotEmpty() ? named : juce::String (ZERIZAZU_VST3_PRESETS));
        }

        juce::File vst3PresetFolder (const juce::AudioPluginInstance& plugin)
        {
            const auto description = plugin.getPluginDescription();
            // The folder is root/manufacturer/plug-in name, taken from the loaded instance's own
            // description, so a preset is found only if its folders match those two names.
            return vst3PresetRoot().getChildFile (description.manufacturerName).getChildFile (description.name);
        }
    }

    juce::File vst3PresetFile (const juce::AudioPluginInstance& plugin, const juce::String& name)
    {
        return vst3PresetFolder (plugin).getChildFile (name + ".vstpreset");
    }

    juce::StringArray presetNames (juce::AudioPluginInstance& plugin, const juce::String& format)
    {
        juce::StringArray names;

        if (format == "VST3")
        {
            for (const auto& entry : juce::RangedDirectoryIterator (vst3PresetFolder (plugin), false, "*.vstpreset"))
                names.add (entry.getFile().getFileNameWithoutExtension());
        }
        else
        {
            for (int i = 0; i < plugin.getNumPrograms(); ++i)
                names.add (plugin.getProgramName (i));
        }

        // Directory iteration has no set order and programs come in the plug-in's order; sorting,
        // case-sensitively, makes lists from the two formats comparable.
        names.sort (false);
        return names;
    }

    bool loadVst3Preset (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& file)
    {
        // The VST3 host's own preset reader, as JUCE offers it to hosts.
        struct PresetLoader : juce::ExtensionsVisitor
        {
            explicit PresetLoader (const juce::MemoryBlock& f) : file (f) {}
            // JUCE calls this only for a VST3 instance, so with another format `loaded` stays
            // false and the load reports failure.
            void visitVST3Client (const VST3Client& client) override   { loaded = client.setPreset (file); }

            // Held by reference: the loader must not outlive the caller's block, which holds here
            // because the visit ends before the function returns.
            const juce::MemoryBlock& file;
            bool loaded = false;
        };

        PresetLoader loader (file);
        plugin.getExtensions (loader);
        return loader.loaded;
    }

    bool loadPreset (juce::AudioPluginInstance& plugin, const juce::String& format, const juce::String& name)
    {
        if (format == "VST3")
        {
            juce::MemoryBlock file;
            // A missing or unreadable file ends the load here with false, before the plug-in is
            // touched.
            return vst3PresetFile (plugin, name).loadFileAsData (file) && loadVst3Preset (plugin, file);
        }

        for (int i = 0; i < plugin.getNumPrograms(); ++i)
        {
            if (plugin.getProgramName (i) == name)
            {
                // The first program with the name wins; true means that the name was found and
                // selected.
                plugin.setCurrentProgram (i);
                return true;
            }
        }

        return false;
    }

   #if JUCE_WINDOWS
    /*  The renderer is a Linux program (its files go through libsndfile): on Windows the
        steps it takes for `--preset NAME --tail 0` are taken here, on an in-process
        Processor: the preset applied, stereo at the input's rate in blocks of its default
        512, and as many samples out as went in.
    */
    juce::AudioBuffer<float> renderedWithPreset (const juce::AudioBuffer<float>& input, const juce::String& preset, double rate)
    {
        constexpr int rendererBlockSize = 512;
        Processor processor;
        // Preset IDs count from 1 up to and including the table's size, so a search that finds
        // nothing stops at size + 1, which the expectation below reports.
        int id = 1;

        while (id <= (int) presets::table.size() && presets::title (id) != preset)
            ++id;

        EXPECT_LE (id, (int) presets::table.size()) << "no preset " << preset;
        presets::apply (processor.tree(), id);
        processor.setPlayConfigDetails (2, 2, rate, rendererBlockSize);
        processor.prepareToPlay (rate, rendererBlockSize);
        auto output = playInBlocks (processor, input, rendererBlockSize, [] (int, int) { return rendererBlockSize; });
        processor.releaseResources();
        return output;
    }
   #else
    juce::AudioBuffer<float> renderedWithPreset (const juce::AudioBuffer<float>& input, const juce::String& preset, double rate)
    {
        const juce::TemporaryFile in (".wav"), out (".wav");
        juce::WavAudioFormat wav;
        {
            // The inner scope destroys the writer, which completes the WAV header and closes the
            // file, before the child process reads it. JUCE writes 32-bit WAV as float, so the
            // samples go over unrounded.
            std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (in.getFile()),
                                                                                  rate, 2, 32, {}, 0));
            EXPECT_NE (writer, nullptr);
            if (writer != nullptr)
                writer->writeFromAudioSampleBuffer (input, 0, input.getNumSamples());
        }

        const auto run = runChild ({ ZERIZAZU_RENDER, "--preset", preset, "--bits", "32f", "--tail", "0", "--quiet",
                                     in.getFile().getFullPathName(), out.getFile().getFullPathName() });
        EXPECT_EQ (run.exitCode, 0) << run.output;

        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (out.getFile()), true));
        // Without a readable result the buffer has two channels and no samples, so `identical`
        // finds it different from any render that has samples.
        juce::AudioBuffer<float> output (2, reader != nullptr ? (int) reader->lengthInSamples : 0);
        if (reader != nullptr)
            reader->read (&output, 0, output.getNumSamples(), 0, true, true);

        return output;
    }
   #endif
}
