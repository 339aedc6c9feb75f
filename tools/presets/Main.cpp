// zerizazu-presets: a build step that makes the plug-ins' factory presets from the
// preset table, through the processor and the preset box's own handler.
//   zerizazu-presets lv2 BUNDLE URI          into the built LV2 bundle
//   zerizazu-presets vst3 SHARED_OBJECT DIR  .vstpreset files for the built VST3
#include "tools/common/Failure.h"
#include "tools/presets/PresetFiles.h"

int main (int argc, char* argv[])
{
    return runTool ("zerizazu-presets", [&]
    {
        const juce::StringArray args (argv + 1, argc - 1);

        if (args.size() == 3 && args[0] == "lv2")
            writeLv2Presets (juce::File (args[1]), args[2]);
        else if (args.size() == 3 && args[0] == "vst3")
            writeVst3Presets (juce::File (args[1]), juce::File (args[2]));
        else
            fail (Failure::badCommandLine, "usage: zerizazu-presets lv2 BUNDLE URI | vst3 SHARED_OBJECT DIR");

        return 0;
    });
}
