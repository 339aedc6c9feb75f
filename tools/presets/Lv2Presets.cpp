#include "tools/presets/Lv2Presets.h"

#include "processor/Presets.h"
#include "tools/common/Failure.h"
#include "tools/presets/PresetState.h"

namespace
{
    constexpr const char* presetClass = "<http://lv2plug.in/ns/ext/presets#Preset>";

    juce::String slug (int id)
    {
        return presets::title (id).toLowerCase().replaceCharacter (' ', '-');
    }

    juce::String presetUri (const juce::String& pluginUri, int id)
    {
        return pluginUri + "/presets/" + slug (id);
    }

    // A file of its own per preset, as hosts save presets: a damaged one costs only itself.
    juce::String presetFile (int id)
    {
        return "presets/" + slug (id) + ".ttl";
    }

    void write (const juce::File& file, const juce::String& text)
    {
        if (! file.replaceWithText (text, false, false, "\n"))
            fail (Failure::fileError, "cannot write " + file.getFullPathName());
    }

    juce::String presetTtl (const juce::String& pluginUri, int id)
    {
        // JUCE's LV2 wrapper saves and restores the whole state under this key.
        const auto stateKey = pluginUri + ":StateString";

        return juce::String ("@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
                             "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
                             "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
                             "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n\n")
             + "<" + presetUri (pluginUri, id) + ">\n"
             + "\ta pset:Preset ;\n"
             + "\tlv2:appliesTo <" + pluginUri + "> ;\n"
             + "\trdfs:label \"" + presets::title (id) + "\" ;\n"
             + "\tstate:state [\n"
             + "\t\t<" + stateKey + "> \"" + presetState (id).toBase64Encoding() + "\"\n"
             + "\t] .\n";
    }

    /** The manifest without the presets it lists. JUCE's manifest has a blank line
        after each statement, so a statement is a block of lines. */
    juce::String manifestWithoutPresets (const juce::String& manifest)
    {
        juce::String kept, block;
        const auto keep = [&]
        {
            if (block.isNotEmpty() && ! block.contains ("pset:Preset") && ! block.contains (presetClass))
                kept << block << "\n";

            block.clear();
        };

        for (const auto& line : juce::StringArray::fromLines (manifest))
        {
            if (line.trim().isEmpty())
                keep();
            else
                block << line << "\n";
        }

        keep();
        return kept;
    }
}

void writeLv2Presets (const juce::File& bundle, const juce::String& pluginUri)
{
    const auto manifestFile = bundle.getChildFile ("manifest.ttl");
    const auto folder = bundle.getChildFile ("presets");

    if (! manifestFile.existsAsFile())
        fail (Failure::fileError, "no LV2 manifest in " + bundle.getFullPathName());

    if (! folder.deleteRecursively() || ! folder.createDirectory())
        fail (Failure::fileError, "cannot make " + folder.getFullPathName());

    // Every host reads the manifests at start: there each preset names its file.
    auto manifest = manifestWithoutPresets (manifestFile.loadFileAsString());

    for (int id = 1; id <= (int) presets::table.size(); ++id)
    {
        write (bundle.getChildFile (presetFile (id)), presetTtl (pluginUri, id));
        manifest << "<" << presetUri (pluginUri, id) << ">\n"
                 << "\ta " << presetClass << " ;\n"
                 << "\t<http://lv2plug.in/ns/lv2core#appliesTo> <" << pluginUri << "> ;\n"
                 << "\t<http://www.w3.org/2000/01/rdf-schema#seeAlso> <" << presetFile (id) << "> .\n\n";
    }

    write (manifestFile, manifest.trimEnd() + "\n");
}
