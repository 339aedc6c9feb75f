#include "tools/presets/Vst3Presets.h"

#include <public.sdk/source/common/memorystream.h>
#include <public.sdk/source/vst/vstpresetfile.h>

#include "processor/Presets.h"
#include "tools/common/Failure.h"
#include "tools/presets/PresetState.h"
#include "tools/presets/Vst3Module.h"

void writeVst3Presets (const juce::File& sharedObject, const juce::File& folder)
{
    using namespace Steinberg;
    const auto module = Vst3Module::read (sharedObject);
    const auto presetFolder = folder.getChildFile (module.vendor).getChildFile (module.name);

    if (! folder.deleteRecursively() || ! presetFolder.createDirectory())
        fail (Failure::fileError, "cannot make " + presetFolder.getFullPathName());

    for (int id = 1; id <= (int) presets::table.size(); ++id)
    {
        // The SDK's preset file, with the state as the component's chunk.
        auto state = presetState (id);
        IPtr<MemoryStream> component (new MemoryStream (state.getData(), (TSize) state.getSize()), false);
        IPtr<MemoryStream> preset (new MemoryStream(), false);
        const auto file = presetFolder.getChildFile (presets::title (id) + ".vstpreset");

        if (! Vst::PresetFile::savePreset (preset, module.classId, component)
            || ! file.replaceWithData (preset->getData(), (size_t) preset->getSize()))
            fail (Failure::fileError, "cannot write " + file.getFullPathName());
    }
}
