// zerizazu-snapshot: paints the whole editor, child controls included, into a
// PNG without opening a window. `zerizazu-snapshot --help` shows the options.
//
// Settings are read as zerizazu-render reads them (the same flags and value-box
// rules); the PNG replaces an earlier file only once it is complete.
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/Editor.h"
#include "tools/common/Configure.h"
#include "tools/common/Failure.h"
#include "tools/common/Numbers.h"
#include "tools/common/PngFile.h"
#include "tools/common/Requests.h"
#include "tools/common/ToolMain.h"

namespace
{
    juce::String usage()
    {
        return juce::String ("Usage: zerizazu-snapshot [options] OUTPUT.png\n"
                             "  or:  zerizazu-snapshot --list\n"
                             "\n"
                             "Paints the editor, as the app shows it, into a PNG.\n"
                             "\n")
             + settingsHelp
             + "  --meters L0,...,L6 the seven levels (input, delay A, delay B, filter, fold, space, output)\n"
               "  --time SECONDS     the editor's animation time (default 0)\n"
               "  --list             print the parameters and the presets\n"
               "\n"
               "Settings apply in order: later options override earlier ones.\n";
    }

    using Levels = std::array<float, Engine::numMeters>;

    struct Options
    {
        std::vector<Change> changes;
        Levels meters {};
        float time = 0.0f;
        juce::File output;
        Requests requests;
    };

    [[noreturn]] void fail (const juce::String& message)
    {
        ::fail (Failure::badCommandLine, message);
    }

    Levels metersFrom (const juce::String& text)
    {
        const auto levels = juce::StringArray::fromTokens (text, ",", {});
        Levels meters {};

        for (size_t k = 0; k < meters.size(); ++k)
        {
            const auto level = numbers::exact (levels[(int) k]);

            if (levels.size() != (int) meters.size() || ! level || *level < 0.0)
                fail ("--meters takes " + juce::String (meters.size()) + " levels from 0 up, separated by commas, not '" + text + "'");

            meters[k] = (float) *level;
        }

        return meters;
    }

    float timeFrom (const juce::String& text)
    {
        const auto seconds = numbers::exact (text);

        if (! seconds || *seconds < 0.0)
            fail ("--time takes a number of seconds from 0 up, not '" + text + "'");

        return (float) *seconds;
    }

    Options parseOptions (const juce::StringArray& args)
    {
        Options options;
        auto flags = settingsFlags (options.changes);

        flags.insert (flags.end(), {
            { "--meters", true,  [&options] (const juce::String& v) { options.meters = metersFrom (v); } },
            { "--time",   true,  [&options] (const juce::String& v) { options.time = timeFrom (v); } },
        });
        const auto requests = requestFlags (options.requests);
        flags.insert (flags.end(), requests.begin(), requests.end());

        const auto files = commandLine::read (args, flags);

        if (files.size() != 1 && ! options.requests.any())
            fail ("give one OUTPUT.png file (--help shows how)");

        options.output = files[0];
        return options;
    }
}

int main (int argc, char* argv[])
{
    return runTool ("zerizazu-snapshot", argc, argv, [] (const juce::StringArray& args)
    {
        const auto options = parseOptions (args);

        return answerOrWork (options.requests, usage(), [&options] (Processor& processor)
        {
            applyChanges (processor, options.changes);

            Engine::Meters levels {};
            for (size_t k = 0; k < options.meters.size(); ++k)
                levels[k].store (options.meters[k]);

            Editor editor (processor);
            editor.showLevels (levels);
            editor.setAnimationTime (options.time);

            replaceWithPng (options.output, editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f));
            return 0;
        });
    });
}
