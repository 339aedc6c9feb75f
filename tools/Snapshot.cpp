// zerizazu-snapshot: paints the whole editor, child controls included, into a
// PNG without opening a window. `zerizazu-snapshot --help` shows the options.
//
// Settings are read as zerizazu-render reads them (the same options and value-box
// rules); the PNG replaces an earlier file only once it is complete.
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/Editor.h"
#include "tools/common/CommandLine.h"
#include "tools/common/Failure.h"
#include "tools/common/PngFile.h"

namespace
{
    constexpr const char* head = "Usage: zerizazu-snapshot [options] OUTPUT.png\n"
                                 "  or:  zerizazu-snapshot --list\n"
                                 "\n"
                                 "Paints the editor, as the app shows it, into a PNG.\n"
                                 "\n";

    constexpr const char* ownOptions = "  --meters L0,...,L6 the seven levels (input, delay A, delay B, filter, fold, space, output)\n"
                                       "  --time SECONDS     the editor's animation time (default 0)\n";

    using Levels = std::array<float, Engine::numMeters>;

    std::optional<Levels> levelsFrom (const std::string& text)
    {
        const auto levels = juce::StringArray::fromTokens (juce::String (text), ",", {});
        Levels meters {};

        for (size_t k = 0; k < meters.size(); ++k)
        {
            const auto level = valueText::plainNumber (levels[(int) k]);

            if (levels.size() != (int) meters.size() || ! level || *level < 0.0)
                return std::nullopt;

            meters[k] = (float) *level;
        }

        return meters;
    }
}

int main (int argc, char* argv[])
{
    return runTool ("zerizazu-snapshot", [&]
    {
        Levels meters {};
        float time = 0.0f;
        CommandLine commandLine ("zerizazu-snapshot", head, ownOptions);
        commandLine.add<Levels> ("--meters", meters, levelsFrom, "7 levels from 0 up, separated by commas");
        commandLine.addNumber ("--time", time, 0.0, std::numeric_limits<double>::max(), "a number of seconds from 0 up");
        const auto files = commandLine.read (argc, argv);

        if (files.size() != 1 && ! commandLine.answersInstead())
            CommandLine::refuse ("give one OUTPUT.png file (--help shows how)");

        return commandLine.answerOrWork ([&] (Processor& processor)
        {
            Engine::Meters levels {};
            for (size_t k = 0; k < meters.size(); ++k)
                levels[k].store (meters[k]);

            Editor editor (processor);
            editor.showLevels (levels);
            editor.setAnimationTime (time);

            replaceWithPng (files[0], editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f));
            return 0;
        });
    });
}
