#include "tools/presets/PresetFiles.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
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

    /*  lilv takes a state from a plug-in's state interface. This stand-in's interface
        hands it what JUCE's LV2 wrapper stores for the preset's state: the base64 text
        under the plug-in's StateString key, as an atom:String. */
    struct StandIn
    {
        std::string text;
        LV2_URID key, type;

        static LV2_State_Status save (LV2_Handle self, LV2_State_Store_Function store, LV2_State_Handle handle,
                                      uint32_t, const LV2_Feature* const*)
        {
            auto& s = *static_cast<StandIn*> (self);
            const auto stored = store (handle, s.key, s.text.c_str(), s.text.size() + 1, s.type, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
            return stored == LV2_STATE_SUCCESS ? LV2_STATE_SUCCESS : LV2_STATE_ERR_UNKNOWN;
        }

        static const void* extension (const char* uri)
        {
            static const LV2_State_Interface state { save, nullptr };
            return juce::String (uri) == LV2_STATE__interface ? &state : nullptr;
        }
    };
}

void writeLv2Presets (const juce::File& bundle, const juce::String& pluginUri)
{
    for (const auto* name : { "manifest.ttl", "dsp.ttl" })
        rewriteBundleTurtle (bundle.getChildFile (name));

    const auto folder = bundle.getChildFile ("presets");

    if (! folder.deleteRecursively() || ! folder.createDirectory())
        fail (Failure::fileError, "cannot make " + folder.getFullPathName());

    std::unique_ptr<LilvWorld, void (*) (LilvWorld*)> world (lilv_world_new(), lilv_world_free);
    auto* bundleUri = lilv_new_file_uri (world.get(), nullptr, (bundle.getFullPathName() + "/").toRawUTF8());
    auto* uri = lilv_new_uri (world.get(), pluginUri.toRawUTF8());
    lilv_world_load_bundle (world.get(), bundleUri);
    const auto* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world.get()), uri);
    lilv_node_free (uri);
    lilv_node_free (bundleUri);

    if (plugin == nullptr)
        fail (Failure::fileError, bundle.getFullPathName() + " has no LV2 plug-in " + pluginUri);

    UridMap urids;
    const LV2_Descriptor descriptor { pluginUri.toRawUTF8(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, StandIn::extension };

    // A file of its own per preset, as hosts save presets; lilv names each in the manifest.
    for (int id = 1; id <= (int) presets::table.size(); ++id)
    {
        StandIn standIn { presetState (id).toBase64Encoding().toStdString(), urids ((pluginUri + ":StateString").toRawUTF8()),
                          urids (LV2_ATOM__String) };
        LilvInstance instance { &descriptor, &standIn, nullptr };
        std::unique_ptr<LilvState, void (*) (LilvState*)> state (
            lilv_state_new_from_instance (plugin, &instance, &urids.map, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr),
            lilv_state_free);
        lilv_state_set_label (state.get(), presets::title (id).toRawUTF8());
        const auto slug = presets::title (id).toLowerCase().replaceCharacter (' ', '-');
        const auto file = "presets/" + slug + ".ttl";

        if (lilv_state_save (world.get(), &urids.map, &urids.unmap, state.get(), (pluginUri + "/presets/" + slug).toRawUTF8(),
                             bundle.getFullPathName().toRawUTF8(), file.toRawUTF8()) != 0)
            fail (Failure::fileError, "cannot write " + bundle.getChildFile (file).getFullPathName());
    }
}
