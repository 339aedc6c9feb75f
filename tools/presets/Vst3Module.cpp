#include "tools/presets/Vst3Module.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>

#include "tools/common/Failure.h"

namespace
{
    using EntryFunction = bool (*) (void*);
    using ExitFunction = bool (*)();
    using FactoryFunction = Steinberg::IPluginFactory* (*)();

    juce::String hex (const Steinberg::TUID cid)
    {
        return juce::String::toHexString (cid, sizeof (Steinberg::TUID), 0).toUpperCase();
    }
}

Vst3Module Vst3Module::read (const juce::File& sharedObject)
{
    const auto failure = [&] (const juce::String& why) { fail (Failure::fileError, sharedObject.getFullPathName() + ": " + why); };
    juce::DynamicLibrary library;

    if (! library.open (sharedObject.getFullPathName()))
        failure ("cannot be loaded");

    // A Linux VST3 module is entered before its factory is asked for, and left after.
    auto entry = (EntryFunction) library.getFunction ("ModuleEntry");
    auto exit = (ExitFunction) library.getFunction ("ModuleExit");
    auto getFactory = (FactoryFunction) library.getFunction ("GetPluginFactory");

    if (entry == nullptr || exit == nullptr || getFactory == nullptr || ! entry (library.getNativeHandle()))
        failure ("is not a VST3 module");

    Vst3Module module;

    if (auto* factory = getFactory())
    {
        Steinberg::PFactoryInfo factoryInfo;
        factory->getFactoryInfo (&factoryInfo);
        module.vendor = factoryInfo.vendor;

        for (Steinberg::int32 i = 0; i < factory->countClasses() && module.classId.isEmpty(); ++i)
        {
            Steinberg::PClassInfo info;

            if (factory->getClassInfo (i, &info) == Steinberg::kResultOk
                && juce::String (info.category) == kVstAudioEffectClass)
            {
                module.name = info.name;
                module.classId = hex (info.cid);
            }
        }

        factory->release();
    }

    exit();

    if (module.classId.isEmpty())
        failure ("has no audio effect");

    return module;
}
