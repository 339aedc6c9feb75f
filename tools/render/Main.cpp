// zerizazu-render: runs an audio file through the effect, offline, with the same
// Processor the app plays through. `zerizazu-render --help` shows the options.
#include "tools/common/Requests.h"
#include "tools/common/ToolMain.h"
#include "tools/render/Interrupt.h"
#include "tools/render/RenderFile.h"

int main (int argc, char* argv[])
{
    return runTool ("zerizazu-render", argc, argv, [] (const juce::StringArray& args)
    {
        const auto options = parseOptions (args);

        return answerOrWork (options.requests, usage(), [&options] (Processor& processor)
        {
            interrupt::watch();
            applyChanges (processor, options.changes);
            renderFile (processor, options);
            return 0;
        });
    });
}
