#pragma once

#include <string>
#include <vector>

#include <lv2/urid/urid.h>

/** The URI-to-number map that an LV2 host lends plug-ins and that lilv needs to save a
    state: each URI gets the next number, from 1, for as long as this object lives. */
class UridMap
{
public:
    LV2_URID operator() (const char* uri)
    {
        for (size_t i = 0; i < uris.size(); ++i)
            if (uris[i] == uri)
                return (LV2_URID) i + 1;

        uris.emplace_back (uri);
        return (LV2_URID) uris.size();
    }

    LV2_URID_Map map { this, [] (LV2_URID_Map_Handle self, const char* uri) { return (*static_cast<UridMap*> (self)) (uri); } };
    LV2_URID_Unmap unmap { this, [] (LV2_URID_Unmap_Handle self, LV2_URID urid)
    {
        auto& uris = static_cast<UridMap*> (self)->uris;
        return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
    } };

private:
    std::vector<std::string> uris;
};
