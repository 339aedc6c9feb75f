/*
 * Loads a VST3 shared object, enters it, copies the vendor and the first audio effect's name and
 * class ID out of its factory, and leaves it again. The results are held by value, so they outlive
 * the library, which closes on return.
 */
#include "tools/presets/Vst3Module.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>

#include "tools/common/Failure.h"

Vst3Module Vst3Module::read (const juce::File& sharedObject)
{
    const auto failure = [&] (const juce::String& why) { fail (Failure::fileError, sharedObject.getFullPathName() + ": " + why); };
    juce::DynamicLibrary library;

    if (! library.open (sharedObject.getFullPathName()))
        failure ("cannot be loaded");

    // A Linux VST3 module is entered before its factory is asked for, and left after.
    auto entry = (bool (*) (void*)) library.getFunction ("ModuleEntry");
    auto exit = (bool (*)()) library.getFunction ("ModuleExit");
    auto getFactory = (Steinberg::IPluginFactory* (*)()) library.getFunction ("GetPluginFactory");

    // The entry call comes last, so a module lacking any of the three functions is never entered.
    if (entry == nullptr || exit == nullptr || getFactory == nullptr || ! entry (library.getNativeHandle()))
        failure ("is not a VST3 module");

    Vst3Module module;

    if (auto* factory = getFactory())
    {
        Steinberg::PFactoryInfo factoryInfo;
        factory->getFactoryInfo (&factoryInfo);
        module.vendor = factoryInfo.vendor;

        // The loop ends once a name is set, so the first audio effect wins.
        for (Steinberg::int32 i = 0; i < factory->countClasses() && module.name.isEmpty(); ++i)
        {
            Steinberg::PClassInfo info;

            if (factory->getClassInfo (i, &info) == Steinberg::kResultOk && juce::String (info.category) == kVstAudioEffectClass)
            {
                module.name = info.name;
                module.classId = Steinberg::FUID::fromTUID (info.cid);
            }
        }

        factory->release();
    }

    exit();

    // An absent factory also ends here, with the name still empty; the module has been left by
    // then.
    if (module.name.isEmpty())
        failure ("has no audio effect");

    return module;
}
