#include "tools/presets/Vst3Presets.h"

#include "processor/Presets.h"
#include "tools/common/Failure.h"
#include "tools/presets/PresetState.h"
#include "tools/presets/Vst3Module.h"

namespace
{
    /*  The VST3 preset file: a header ("VST3", format version 1, the class ID as 32
        ASCII hex digits, where the chunk list starts), the chunks' data, and the chunk
        list ("List", the count, then per chunk its ID, offset and size). Numbers are
        little-endian, offsets and sizes 64 bits. One chunk, "Comp": the component state.
    */
    juce::MemoryBlock vstPresetFile (const juce::String& classId, const juce::MemoryBlock& componentState)
    {
        constexpr juce::int64 headerSize = 4 + 4 + 32 + 8;
        juce::MemoryOutputStream out;

        out.write ("VST3", 4);
        out.writeInt (1);
        out.write (classId.toRawUTF8(), 32);
        out.writeInt64 (headerSize + (juce::int64) componentState.getSize());
        out << componentState;
        out.write ("List", 4);
        out.writeInt (1);
        out.write ("Comp", 4);
        out.writeInt64 (headerSize);
        out.writeInt64 ((juce::int64) componentState.getSize());

        return out.getMemoryBlock();
    }
}

void writeVst3Presets (const juce::File& sharedObject, const juce::File& folder)
{
    const auto module = Vst3Module::read (sharedObject);
    jassert (module.classId.length() == 32);

    const auto presetFolder = folder.getChildFile (module.vendor).getChildFile (module.name);

    if (! folder.deleteRecursively() || ! presetFolder.createDirectory())
        fail (Failure::fileError, "cannot make " + presetFolder.getFullPathName());

    for (int id = 1; id <= (int) presets::table.size(); ++id)
    {
        const auto file = presetFolder.getChildFile (presets::title (id) + ".vstpreset");
        const auto bytes = vstPresetFile (module.classId, presetState (id));

        if (! file.replaceWithData (bytes.getData(), bytes.getSize()))
            fail (Failure::fileError, "cannot write " + file.getFullPathName());
    }
}
