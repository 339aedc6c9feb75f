#include "tools/presets/PresetFiles.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <public.sdk/source/common/memorystream.h>
#include <public.sdk/source/vst/vstpresetfile.h>

#include "processor/Presets.h"
#include "tools/common/Failure.h"

namespace
{
    /** What a host files the presets by, asked of the built module's factory as a host
        asks it: the vendor, the effect's name and its class ID. */
    struct Effect
    {
        juce::String vendor, name;
        Steinberg::FUID classId;
    };

    Effect effectIn (const juce::File& module)
    {
        const auto failure = [&] (const juce::String& why) { fail (Failure::fileError, module.getFullPathName() + ": " + why); };
        juce::DynamicLibrary library;

        if (! library.open (module.getFullPathName()))
            failure ("cannot be loaded");

        // A Linux VST3 module is entered before its factory is asked for, and left after.
        auto entry = (bool (*) (void*)) library.getFunction ("ModuleEntry");
        auto exit = (bool (*)()) library.getFunction ("ModuleExit");
        auto getFactory = (Steinberg::IPluginFactory* (*)()) library.getFunction ("GetPluginFactory");

        if (entry == nullptr || exit == nullptr || getFactory == nullptr || ! entry (library.getNativeHandle()))
            failure ("is not a VST3 module");

        Effect effect;

        if (auto* factory = getFactory())
        {
            Steinberg::PFactoryInfo factoryInfo;
            factory->getFactoryInfo (&factoryInfo);
            effect.vendor = factoryInfo.vendor;

            for (Steinberg::int32 i = 0; i < factory->countClasses() && effect.name.isEmpty(); ++i)
                if (Steinberg::PClassInfo info; factory->getClassInfo (i, &info) == Steinberg::kResultOk
                                                && juce::String (info.category) == kVstAudioEffectClass)
                    effect = { effect.vendor, info.name, Steinberg::FUID::fromTUID (info.cid) };

            factory->release();
        }

        exit();

        if (effect.name.isEmpty())
            failure ("has no audio effect");

        return effect;
    }
}

void writeVst3Presets (const juce::File& module, const juce::File& folder)
{
    using namespace Steinberg;
    const auto effect = effectIn (module);
    const auto presetFolder = folder.getChildFile (effect.vendor).getChildFile (effect.name);

    // Only this effect's folder: the folder given may be a host's, with other makers' presets.
    if (! presetFolder.deleteRecursively() || ! presetFolder.createDirectory())
        fail (Failure::fileError, "cannot make " + presetFolder.getFullPathName());

    for (int id = 1; id <= (int) presets::table.size(); ++id)
    {
        // The SDK's preset file, with the state as the component's chunk.
        auto state = presetState (id);
        IPtr<MemoryStream> component (new MemoryStream (state.getData(), (TSize) state.getSize()), false);
        IPtr<MemoryStream> preset (new MemoryStream(), false);
        const auto file = presetFolder.getChildFile (presets::title (id) + ".vstpreset");

        if (! Vst::PresetFile::savePreset (preset, effect.classId, component))
            fail (Failure::fileError, "cannot write " + file.getFullPathName() + ": the VST3 SDK could not make the preset");

        replaceFile (file, preset->getData(), (size_t) preset->getSize());
    }
}
