// zerizazu-icon: writes the application's icon at one size as a PNG, for the build
// to install into the desktop's icon theme. Not installed itself.
//   zerizazu-icon SIZE OUTPUT.png
#include "editor/Icon.h"
#include "tools/common/Failure.h"
#include "tools/common/PngFile.h"

int main (int argc, char* argv[])
{
    return runTool ("zerizazu-icon", [&]
    {
        const juce::StringArray args (argv + 1, argc - 1);

        if (args.size() != 2)
            fail (Failure::badCommandLine, "usage: zerizazu-icon SIZE OUTPUT.png");

        const int size = args[0].getIntValue();

        if (juce::String (size) != args[0] || size < 1 || size > 1024)
            fail (Failure::badCommandLine, "SIZE takes a whole number of pixels from 1 to 1024, not '" + args[0] + "'");

        replaceWithPng (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]), icon::draw (size));
        return 0;
    });
}
