// zerizazu-snapshot: paints the whole editor, child controls included, into a
// PNG without opening a window. `zerizazu-snapshot --help` shows the options.
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/Editor.h"
#include "tools/common/CommandLine.h"
#include "tools/common/Failure.h"
#include "tools/common/PngFile.h"

int main (int argc, char* argv[])
{
    return runTool ("zerizazu-snapshot", [&]
    {
        std::array<float, Engine::numMeters> meters {};
        double time = 0.0;
        std::string output;

        CommandLine commandLine ("zerizazu-snapshot", "Paints the editor, as the app shows it, into a PNG.\n");
        auto& app = commandLine.app;
        // The comma splits one argument into levels, and the check sees each by itself: HUGE_VAL
        // leaves the top open, while a negative level or text that is no number is refused.
        app.add_option ("--meters", meters, "the seven levels, from 0 up, between commas:\ninput, delay A, delay B, filter, fold, space, output")
            ->delimiter (',')->check (CommandLine::between (0.0, HUGE_VAL))->type_name ("LEVEL");
        app.add_option ("--time", time, "the editor's animation time (default 0)")
            ->check (CommandLine::between (0.0, HUGE_VAL))->type_name ("SECONDS");
        app.add_option ("OUTPUT.png", output, "the picture to write")->required()->type_name ("");

        // Runs once parsing has filled the variables captured above and the state, preset and
        // parameter options have been applied to the processor; --help, --version and --list end
        // before it.
        return commandLine.run (argc, argv, [&] (Processor& processor)
        {
            // Parsed as plain floats, then stored one by one into the type the editor takes.
            // Declared ahead of the editor, so it is destroyed after it.
            Engine::Meters levels {};
            for (size_t k = 0; k < meters.size(); ++k)
                levels[k].store (meters[k]);

            Editor editor (processor);
            editor.showLevels (levels);
            editor.setAnimationTime ((float) time);

            // A relative path starts at the working directory, an absolute one is taken as it is.
            // Scale 1 gives one pixel per editor unit.
            replaceWithPng (juce::File::getCurrentWorkingDirectory().getChildFile (output),
                            editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f));
            return 0;
        });
    });
}
