/* Loaded into zerizazu-presets (LD_PRELOAD) by the preset step's tests: lilv takes each
   state from an instance whose state interface is handed a store that refuses every
   value, as a store out of memory would. The step itself is left as it is built. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <string.h>

#include <lilv/lilv.h>
#include <lv2/state/state.h>

static const LV2_State_Interface* inner;
static const void* (*innerExtension) (const char*);

static LV2_State_Status refuse (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t type, uint32_t flags)
{
    (void) handle, (void) key, (void) value, (void) size, (void) type, (void) flags;
    return LV2_STATE_ERR_NO_SPACE;
}

static LV2_State_Status save (LV2_Handle instance, LV2_State_Store_Function store, LV2_State_Handle handle,
                              uint32_t flags, const LV2_Feature* const* features)
{
    (void) store;
    return inner->save (instance, refuse, handle, flags, features);
}

static const void* extension (const char* uri)
{
    static LV2_State_Interface refusing;
    const void* data = innerExtension (uri);

    if (data == NULL || strcmp (uri, LV2_STATE__interface) != 0)
        return data;

    inner = data;
    refusing = *inner;
    refusing.save = save;
    return &refusing;
}

LilvState* lilv_state_new_from_instance (const LilvPlugin* plugin, LilvInstance* instance, LV2_URID_Map* map,
                                         const char* scratch_dir, const char* copy_dir, const char* link_dir,
                                         const char* save_dir, LilvGetPortValueFunc get_value, void* user_data,
                                         uint32_t flags, const LV2_Feature* const* features)
{
    LilvState* (*lilvs) (const LilvPlugin*, LilvInstance*, LV2_URID_Map*, const char*, const char*, const char*,
                         const char*, LilvGetPortValueFunc, void*, uint32_t, const LV2_Feature* const*);
    *(void**) &lilvs = dlsym (RTLD_NEXT, "lilv_state_new_from_instance");

    LV2_Descriptor descriptor = *instance->lv2_descriptor;
    LilvInstance refusing = *instance;
    innerExtension = descriptor.extension_data;
    descriptor.extension_data = extension;
    refusing.lv2_descriptor = &descriptor;
    return lilvs (plugin, &refusing, map, scratch_dir, copy_dir, link_dir, save_dir, get_value, user_data, flags, features);
}
