#include "plugins/Hosted.h"

#include <gtest/gtest.h>

#if JUCE_WINDOWS
 #define WIN32_LEAN_AND_MEAN
 #define NOMINMAX
 #include <windows.h>
#else
 #include <dlfcn.h>
 #include <execinfo.h>
 #include <link.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>

#include "processor/Processor.h"
#include "support/AllocationCounter.h"
#include "support/PlayInBlocks.h"

namespace hosted
{
    namespace
    {
        // The bundles this build made, or installed ones that the environment names.
        juce::File bundle (const char* variable, const char* built)
        {
            const auto named = juce::SystemStats::getEnvironmentVariable (variable, {});
            return juce::File (named.isNotEmpty() ? named : juce::String (built));
        }

        const juce::File vst3Bundle = bundle ("ZERIZAZU_VST3_BUNDLE", ZERIZAZU_VST3_BUNDLE);
        const juce::File builtOrInstalledLv2 = bundle ("ZERIZAZU_LV2_BUNDLE", ZERIZAZU_LV2_BUNDLE);

        // The file JUCE's VST3 host loads: the bundle folder on Linux; on Windows (7.0.5) it
        // loads the module's binary itself, which has the bundle's name inside it.
        juce::File vst3Module()
        {
           #if JUCE_WINDOWS
            return vst3Bundle.getChildFile ("Contents").getChildFile ("x86_64-win").getChildFile (vst3Bundle.getFileName());
           #else
            return vst3Bundle;
           #endif
        }

        juce::AudioPluginFormat& formatNamed (juce::AudioPluginFormatManager& manager, const juce::String& name)
        {
            for (auto* format : manager.getFormats())
                if (format->getName() == name)
                    return *format;

            throw std::invalid_argument (name.toStdString());
        }

        // The LV2 format searches only its fixed folders unless asked to search another.
        juce::String identifierFor (juce::AudioPluginFormat& format, const juce::File& lv2)
        {
            if (format.getName() == "VST3")
                return vst3Module().getFullPathName();

            format.searchPathsForPlugins (juce::FileSearchPath (lv2.getParentDirectory().getFullPathName()), true);
            return ZERIZAZU_LV2_URI;
        }
    }

   #if JUCE_WINDOWS
    /*  The plug-in's DLL carries its own C and C++ run-times, linked in statically as a
        Windows plug-in's are, and AllocationCounter cannot see into them: on Windows the
        allocations stay the Linux build's to check, and only the module is looked for.
    */
    PluginAllocationsOnly::PluginAllocationsOnly (const juce::String& format)
    {
        if (format == "VST3")
            loaded = GetModuleHandleW (vst3Module().getFullPathName().toWideCharPointer()) != nullptr;
    }

    PluginAllocationsOnly::~PluginAllocationsOnly() = default;
    void PluginAllocationsOnly::forgetStacks() {}
    std::string PluginAllocationsOnly::describeStacks()   { return {}; }
   #else
    namespace
    {
        std::string pluginFolder;   // set before counting starts, read while counting

        bool startsWithPluginFolder (const char* path)
        {
            return path != nullptr && std::strncmp (path, pluginFolder.c_str(), pluginFolder.size()) == 0;
        }

        struct Stack
        {
            void* frames[24];
            int depth = 0;
        };

        // Fixed room, so that keeping a stack never allocates on the audio thread.
        thread_local Stack kept[4];
        thread_local int numKept = 0;

        // The C library lays out a thread's room for a library's thread-local variables
        // on the thread's first use of one of them (and again after another library with
        // such variables comes or goes): once per thread, and not the plug-in's doing.
        bool laysOutThreadLocals (const Dl_info& info)
        {
            return info.dli_sname != nullptr && std::strcmp (info.dli_sname, "__tls_get_addr") == 0;
        }

        bool madeByThePlugin()
        {
            Stack stack;
            stack.depth = backtrace (stack.frames, 24);

            for (int i = 0; i < std::min (stack.depth, 16); ++i)
            {
                Dl_info info;

                if (dladdr (stack.frames[i], &info) == 0)
                    continue;

                if (laysOutThreadLocals (info))
                    return false;

                if (startsWithPluginFolder (info.dli_fname))
                {
                    if (numKept < (int) std::size (kept))
                        kept[numKept] = stack;

                    ++numKept;
                    return true;
                }
            }

            return false;
        }
    }

    void PluginAllocationsOnly::forgetStacks()
    {
        numKept = 0;
    }

    std::string PluginAllocationsOnly::describeStacks()
    {
        std::string text;

        for (int s = 0; s < std::min (numKept, (int) std::size (kept)); ++s)
        {
            text += "allocation " + std::to_string (s + 1) + " of " + std::to_string (numKept) + ":\n";
            char** names = backtrace_symbols (kept[s].frames, kept[s].depth);

            for (int i = 0; i < kept[s].depth; ++i)
                text += std::string ("  ") + (names != nullptr ? names[i] : "?") + "\n";

            std::free (names);
        }

        return text;
    }

    PluginAllocationsOnly::PluginAllocationsOnly (const juce::String& format)
    {
        pluginFolder = (format == "VST3" ? vst3Bundle : builtOrInstalledLv2).getFullPathName().toStdString();
        loaded = dl_iterate_phdr ([] (dl_phdr_info* info, size_t, void*)
                                  { return startsWithPluginFolder (info->dlpi_name) ? 1 : 0; }, nullptr) != 0;

        if (! loaded)
            return;

        void* warmUp[1];
        backtrace (warmUp, 1);   // the unwinder loads its library on first use
        AllocationCounter::countOnly (madeByThePlugin);
    }

    PluginAllocationsOnly::~PluginAllocationsOnly()
    {
        AllocationCounter::countOnly (nullptr);
    }
   #endif

    juce::File lv2Bundle()
    {
        return builtOrInstalledLv2;
    }

    Host::Host (const juce::File& otherLv2Bundle)
        : lv2 (otherLv2Bundle == juce::File() ? builtOrInstalledLv2 : otherLv2Bundle)
    {
        manager.addFormat (new juce::VST3PluginFormat());
       #if JUCE_PLUGINHOST_LV2
        manager.addFormat (new juce::LV2PluginFormat());
       #endif
    }

    juce::PluginDescription Host::describe (const juce::String& formatName)
    {
        auto& format = formatNamed (manager, formatName);
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, identifierFor (format, lv2));

        if (found.size() != 1)
            ADD_FAILURE() << formatName << ": " << found.size() << " plug-ins found";

        return found.isEmpty() ? juce::PluginDescription() : *found.getFirst();
    }

    std::unique_ptr<juce::AudioPluginInstance> Host::load (const juce::String& format, double sampleRate, int blockSize)
    {
        juce::String error;
        auto instance = manager.createPluginInstance (describe (format), sampleRate, blockSize, error);

        if (instance == nullptr)
            ADD_FAILURE() << format << ": " << error;

        return instance;
    }

    juce::AudioProcessorParameter* parameterFor (juce::AudioProcessor& processor, const char* id)
    {
        const Processor reference;
        const auto name = reference.tree().getParameter (id)->getName (64);
        juce::AudioProcessorParameter* found = nullptr;

        // JUCE's LV2 host names its own switch for the "enabled" port "Bypass" too: the
        // plug-in's parameter is the other one.
        for (auto* parameter : processor.getParameters())
            if (parameter->getName (64) == name && (found == nullptr || found == processor.getBypassParameter()))
                found = parameter;

        if (found == nullptr)
            throw std::invalid_argument (id);

        return found;
    }

    void setParameters (juce::AudioProcessor& processor, const std::vector<Setting>& settings)
    {
        for (const auto& s : settings)
        {
            // A host's bypass switch is 0 or 1 whatever the format makes of it inside.
            if (s.id == hostBypass)
            {
                processor.getBypassParameter()->setValueNotifyingHost (s.value);
                continue;
            }

            // A switch is 0 or 1 in every format; its text is the format's own ("On", "1").
            auto* parameter = parameterFor (processor, s.id);
            const bool isSwitch = parameter->isBoolean() || parameter->getNumSteps() == 2;
            parameter->setValueNotifyingHost (isSwitch ? s.value : parameter->getValueForText (juce::String (s.value)));
        }
    }

    juce::AudioBuffer<float> testSignal (int numSamples)
    {
        juce::AudioBuffer<float> signal (2, numSamples);
        juce::Random random (7);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < numSamples; ++i)
                signal.setSample (ch, i, (random.nextFloat() * 2.0f - 1.0f) * 0.3f);

        for (int i = 0; i < numSamples; i += numSamples / 4 + 1)
            signal.setSample (i % 2, i, 0.95f);

        return signal;
    }

    namespace
    {
        template <typename Configure>
        juce::AudioBuffer<float> renderAfter (Configure&& configure, juce::AudioProcessor& processor,
                                              const juce::AudioBuffer<float>& input, double sampleRate, int blockSize)
        {
            processor.prepareToPlay (sampleRate, blockSize);
            configure();

            auto output = playInBlocks (processor, input, blockSize, [blockSize] (int, int) { return blockSize; });

            processor.releaseResources();
            return output;
        }
    }

    juce::AudioBuffer<float> render (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                     double sampleRate, int blockSize, const std::vector<Setting>& settings)
    {
        return renderAfter ([&] { setParameters (processor, settings); }, processor, input, sampleRate, blockSize);
    }

    juce::AudioBuffer<float> renderFromState (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                              double sampleRate, int blockSize, const juce::MemoryBlock& state)
    {
        return renderAfter ([&] { processor.setStateInformation (state.getData(), (int) state.getSize()); },
                            processor, input, sampleRate, blockSize);
    }

    bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return false;

        for (int ch = 0; ch < a.getNumChannels(); ++ch)
            if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
                return false;

        return true;
    }

    /*  Where each format keeps the processor's state in its host's saved state:
        VST3 as the base64 text of the component's state (the processor's bytes, then
        the wrapper's own trailer); LV2 as the base64 text of the processor's bytes,
        a string literal after the plug-in's StateString key in the host's Turtle.
    */
    namespace
    {
        struct Payload
        {
            juce::String text;   // the whole host state, as text
            int start = -1, end = -1;

            juce::MemoryBlock decoded() const
            {
                juce::MemoryBlock block;
                block.fromBase64Encoding (text.substring (start, end));
                return block;
            }
        };

        Payload findPayload (const juce::String& format, const juce::MemoryBlock& hostState)
        {
            Payload p;

            if (format == "VST3")
            {
                const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
                p.text = xml != nullptr ? xml->getChildElementAllSubText ("IComponent", {}) : juce::String();
                p.start = 0;
                p.end = p.text.length();
                return p;
            }

            p.text = hostState.toString();
            const int key = p.text.indexOf ("StateString>");
            p.start = key < 0 ? -1 : p.text.indexOfChar (key, '"') + 1;
            p.end = p.start <= 0 ? -1 : p.text.indexOfChar (p.start, '"');
            return p;
        }

        // The VST3 wrapper's trailer ends with this tag; what precedes the trailer is the processor's.
        juce::MemoryBlock withoutVst3Trailer (const juce::MemoryBlock& component)
        {
            static constexpr const char tag[] = "JUCEPrivateData";
            const auto tagSize = sizeof (tag) - 1;
            const auto* bytes = static_cast<const char*> (component.getData());

            if (component.getSize() < tagSize + 16 || std::memcmp (bytes + component.getSize() - tagSize, tag, tagSize) != 0)
                return component;

            juce::int64 privateSize = 0;
            std::memcpy (&privateSize, bytes + component.getSize() - tagSize - 8, 8);
            return juce::MemoryBlock (bytes, component.getSize() - tagSize - 16 - (size_t) privateSize);
        }
    }

    juce::MemoryBlock processorState (const juce::String& format, const juce::MemoryBlock& hostState)
    {
        const auto payload = findPayload (format, hostState);

        if (payload.end < 0)
            return {};

        return format == "VST3" ? withoutVst3Trailer (payload.decoded()) : payload.decoded();
    }

    juce::MemoryBlock withProcessorState (const juce::String& format, const juce::MemoryBlock& hostState,
                                          const juce::MemoryBlock& state)
    {
        const auto payload = findPayload (format, hostState);

        if (payload.end < 0)
            return {};

        if (format == "VST3")
        {
            // The wrapper reads a component state without its trailer as the processor's bytes alone.
            juce::XmlElement xml ("VST3PluginState");
            xml.createNewChildElement ("IComponent")->addTextElement (state.toBase64Encoding());
            juce::MemoryBlock result;
            juce::AudioProcessor::copyXmlToBinary (xml, result);
            return result;
        }

        const auto text = payload.text.replaceSection (payload.start, payload.end - payload.start, state.toBase64Encoding());
        return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8() + 1);
    }
}
