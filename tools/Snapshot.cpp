// zerizazu-snapshot: paints the whole editor, child controls included, into a
// PNG without opening a window.
//
//   zerizazu-snapshot [--set id=value]... [--meters l0,...,l6] [--time seconds] out.png
//
// --set takes a parameter ID and either a plain number in the parameter's own
// units ("mix=0.6", "rate=1.5") or a text with a unit read like a value box
// ("mix=60 %", "cutoff=2.5 kHz"); the switches take on/off or a number.
// --meters sets the engine's seven levels (input, delay A, delay B, filter,
// fold, space, output); --time the editor's animation time.
#include <iostream>

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/Editor.h"
#include "processor/Processor.h"
#include "processor/ValueText.h"

namespace
{
    struct Options
    {
        juce::StringPairArray values;
        juce::StringArray meters;
        float time = 0.0f;
        juce::File output;
    };

    constexpr const char* usage =
        "usage: zerizazu-snapshot [--set id=value]... [--meters l0,l1,l2,l3,l4,l5,l6] [--time seconds] out.png\n";

    bool parse (const juce::StringArray& args, Options& options)
    {
        for (int i = 0; i < args.size(); ++i)
        {
            const auto& arg = args[i];
            const bool hasValue = i + 1 < args.size();

            if (arg == "--set" && hasValue && args[i + 1].contains ("="))
            {
                const auto pair = args[++i];
                options.values.set (pair.upToFirstOccurrenceOf ("=", false, false).trim(),
                                    pair.fromFirstOccurrenceOf ("=", false, false).trim());
            }
            else if (arg == "--meters" && hasValue)
            {
                options.meters = juce::StringArray::fromTokens (args[++i], ",", {});
                if (options.meters.size() != Engine::numMeters)
                    return false;
            }
            else if (arg == "--time" && hasValue)
            {
                options.time = args[++i].getFloatValue();
            }
            else if (! arg.startsWith ("--") && options.output == juce::File())
            {
                options.output = juce::File::getCurrentWorkingDirectory().getChildFile (arg);
            }
            else
            {
                return false;
            }
        }

        return options.output != juce::File();
    }

    bool isPlainNumber (const juce::String& text)
    {
        return text.isNotEmpty() && text.containsOnly ("0123456789.-+eE");
    }

    /** The value in the parameter's own units: a plain number as it is, anything else by the value-box rule. */
    float valueFor (const juce::String& id, const juce::String& text)
    {
        if (text == "on" || text == "true")
            return 1.0f;
        if (text == "off" || text == "false")
            return 0.0f;

        const int index = juce::StringArray (ids, params::numFloats).indexOf (id);
        if (index < 0 || isPlainNumber (text))
            return text.getFloatValue();

        return (float) valueText::valueFromText (index, text);
    }

    bool apply (const juce::StringPairArray& values, Processor& processor)
    {
        for (const auto& id : values.getAllKeys())
        {
            auto* parameter = processor.tree.getParameter (id);
            if (parameter == nullptr)
            {
                std::cerr << "unknown parameter " << id << "\n";
                return false;
            }

            parameter->setValueNotifyingHost (parameter->convertTo0to1 (valueFor (id, values[id])));
        }

        return true;
    }

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }
}

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI gui;

    Options options;
    if (! parse (juce::StringArray (argv + 1, argc - 1), options))
    {
        std::cerr << usage;
        return 2;
    }

    Processor processor;
    if (! apply (options.values, processor))
        return 2;

    for (int k = 0; k < options.meters.size(); ++k)
        processor.engine.meters[k].store (options.meters[k].getFloatValue());

    Editor editor (processor);
    editor.setAnimationTime (options.time);

    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    if (! writePng (image, options.output))
    {
        std::cerr << "cannot write " << options.output.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
