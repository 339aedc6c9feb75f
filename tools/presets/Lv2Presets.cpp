#include "tools/presets/PresetFiles.h"

#include <cstring>

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include "processor/Presets.h"
#include "tools/common/Failure.h"

namespace
{
    /** The URI-to-number map that an LV2 host lends plug-ins, and lilv needs to save a state. */
    struct UridMap
    {
        std::vector<std::string> uris;   // number n is uris[n - 1]

        LV2_URID operator() (const char* uri)
        {
            if (std::find (uris.begin(), uris.end(), uri) == uris.end())
                uris.push_back (uri);

            return (LV2_URID) (std::find (uris.begin(), uris.end(), uri) - uris.begin()) + 1;
        }

        LV2_URID_Map map { this, [] (LV2_URID_Map_Handle self, const char* uri) { return (*static_cast<UridMap*> (self)) (uri); } };
        LV2_URID_Unmap unmap { this, [] (LV2_URID_Unmap_Handle self, LV2_URID urid)
                               {
                                   const auto& uris = static_cast<UridMap*> (self)->uris;
                                   return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
                               } };
    };

    /*  lilv takes a state from a plug-in's state interface, and gives one back through
        it. This stand-in's interface holds what JUCE's LV2 wrapper stores for the
        preset's state: the base64 text under the plug-in's StateString key, as an
        atom:String. lilv only logs a save that failed: the stand-in keeps the store's
        answer, which the step reports in its own line. */
    struct StandIn
    {
        std::string text;
        LV2_URID key, type;
        LV2_State_Status stored = LV2_STATE_ERR_UNKNOWN;

        static LV2_State_Status save (LV2_Handle self, LV2_State_Store_Function store, LV2_State_Handle handle,
                                      uint32_t, const LV2_Feature* const*)
        {
            auto& s = *static_cast<StandIn*> (self);
            s.stored = store (handle, s.key, s.text.c_str(), s.text.size() + 1, s.type, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
            return LV2_STATE_SUCCESS;
        }

        static LV2_State_Status restore (LV2_Handle self, LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
                                         uint32_t, const LV2_Feature* const*)
        {
            auto& s = *static_cast<StandIn*> (self);
            size_t size = 0;
            uint32_t type = 0, flags = 0;
            const auto* value = static_cast<const char*> (retrieve (handle, s.key, &size, &type, &flags));
            s.text = value != nullptr && type == s.type && size > 0 ? std::string (value, strnlen (value, size)) : std::string();
            return LV2_STATE_SUCCESS;
        }

        static const void* extension (const char* uri)
        {
            static const LV2_State_Interface state { save, restore };
            return juce::String (uri) == LV2_STATE__interface ? &state : nullptr;
        }
    };

    /** A lilv world that has loaded the bundle, and the plug-in in it. */
    struct World
    {
        World (const juce::File& bundle, const juce::String& pluginUri)
        {
            auto* bundleUri = lilv_new_file_uri (world.get(), nullptr, (bundle.getFullPathName() + "/").toRawUTF8());
            auto* uri = lilv_new_uri (world.get(), pluginUri.toRawUTF8());
            lilv_world_load_bundle (world.get(), bundleUri);
            plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world.get()), uri);
            lilv_node_free (uri);
            lilv_node_free (bundleUri);

            if (plugin == nullptr)
                fail (Failure::fileError, bundle.getFullPathName() + " has no LV2 plug-in " + pluginUri);
        }

        std::unique_ptr<LilvWorld, void (*) (LilvWorld*)> world { lilv_world_new(), lilv_world_free };
        const LilvPlugin* plugin = nullptr;
    };

    using State = std::unique_ptr<LilvState, void (*) (LilvState*)>;

    juce::String fileOf (int id)   { return "presets/" + presets::title (id).toLowerCase().replaceCharacter (' ', '-') + ".ttl"; }
    juce::String uriOf (const juce::String& pluginUri, int id)   { return pluginUri + "/" + fileOf (id).upToLastOccurrenceOf (".", false, false); }

    /** Loads the bundle in a world of its own, as a host would, and checks that each
        preset is listed for the plug-in and restores its row of the table. */
    void checkLv2Presets (const juce::File& bundle, const juce::String& pluginUri, UridMap& urids, const LV2_Descriptor& descriptor)
    {
        World loaded (bundle, pluginUri);
        auto* presetClass = lilv_new_uri (loaded.world.get(), LV2_PRESETS__Preset);
        auto* listed = lilv_plugin_get_related (loaded.plugin, presetClass);
        lilv_node_free (presetClass);

        for (int id = 1; id <= (int) presets::table.size(); ++id)
        {
            const auto file = bundle.getChildFile (fileOf (id)).getFullPathName();
            const auto failure = [&] (const juce::String& why) { lilv_nodes_free (listed); fail (Failure::fileError, file + ": " + why); };
            auto* uri = lilv_new_uri (loaded.world.get(), uriOf (pluginUri, id).toRawUTF8());
            const bool found = lilv_nodes_contains (listed, uri) && lilv_world_load_resource (loaded.world.get(), uri) >= 0;
            State state (found ? lilv_state_new_from_world (loaded.world.get(), &urids.map, uri) : nullptr, lilv_state_free);
            lilv_node_free (uri);

            if (state == nullptr)
                failure ("the manifest does not list it as a preset of " + pluginUri + ", or lilv cannot read it");

            if (const auto* label = lilv_state_get_label (state.get()); label == nullptr || presets::title (id) != label)
                failure ("its label is not \"" + presets::title (id) + "\"");

            StandIn standIn { {}, urids ((pluginUri + ":StateString").toRawUTF8()), urids (LV2_ATOM__String) };
            LilvInstance instance { &descriptor, &standIn, nullptr };
            lilv_state_restore (state.get(), &instance, nullptr, nullptr, 0, nullptr);
            juce::MemoryBlock restored;

            if (standIn.text.empty() || ! restored.fromBase64Encoding (standIn.text))
                failure ("it restores no state");

            if (const auto why = presetMismatch (restored, id); why.isNotEmpty())
                failure ("it does not restore preset " + presets::title (id) + ": " + why);
        }

        lilv_nodes_free (listed);
    }
}

void writeLv2Presets (const juce::File& bundle, const juce::String& pluginUri)
{
    // Both Turtle files read strictly before lilv reads them, which it does leniently;
    // the manifest without presets, so that none of an earlier run's is read.
    const auto manifest = bundle.getChildFile ("manifest.ttl");
    rewriteBundleTurtle (manifest);
    rewriteBundleTurtle (bundle.getChildFile ("dsp.ttl"));

    const auto folder = bundle.getChildFile ("presets");

    if (! folder.deleteRecursively() || ! folder.createDirectory())
        fail (Failure::fileError, "cannot make " + folder.getFullPathName());

    World world (bundle, pluginUri);
    UridMap urids;
    const LV2_Descriptor descriptor { pluginUri.toRawUTF8(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, StandIn::extension };
    std::vector<ManifestPreset> listed;

    // A file of its own per preset, as hosts save presets: lilv saves each into a scratch
    // folder (its own writes and manifest go unchecked), and the step copies it with
    // checked writes. The bundle's manifest, written last, lists them.
    const auto scratch = juce::File::createTempFile ("zerizazu-presets");
    const juce::ScopeGuard removeScratch { [&] { scratch.deleteRecursively(); } };

    if (! scratch.createDirectory())
        fail (Failure::fileError, "cannot make " + scratch.getFullPathName());

    for (int id = 1; id <= (int) presets::table.size(); ++id)
    {
        const auto file = bundle.getChildFile (fileOf (id));
        StandIn standIn { presetState (id).toBase64Encoding().toStdString(), urids ((pluginUri + ":StateString").toRawUTF8()),
                          urids (LV2_ATOM__String) };
        LilvInstance instance { &descriptor, &standIn, nullptr };
        State state (lilv_state_new_from_instance (world.plugin, &instance, &urids.map, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, 0, nullptr),
                     lilv_state_free);

        if (state == nullptr || standIn.stored != LV2_STATE_SUCCESS || lilv_state_get_num_properties (state.get()) != 1)
            fail (Failure::fileError, "cannot write " + file.getFullPathName() + ": lilv could not store the state of preset "
                                          + presets::title (id));

        lilv_state_set_label (state.get(), presets::title (id).toRawUTF8());
        const auto uri = uriOf (pluginUri, id);
        const auto saved = scratch.getChildFile (file.getFileName());
        juce::MemoryBlock text;

        if (lilv_state_save (world.world.get(), &urids.map, &urids.unmap, state.get(), uri.toRawUTF8(),
                             scratch.getFullPathName().toRawUTF8(), saved.getFileName().toRawUTF8()) != 0
            || ! saved.loadFileAsData (text) || text.isEmpty())
            fail (Failure::fileError, "cannot write " + file.getFullPathName() + ": lilv could not save the state of preset "
                                          + presets::title (id));

        replaceFile (file, text.getData(), text.getSize());
        listed.push_back ({ uri, fileOf (id) });
    }

    rewriteBundleTurtle (manifest, pluginUri, listed);
    checkLv2Presets (bundle, pluginUri, urids, descriptor);
}
