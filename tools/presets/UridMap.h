#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <lv2/urid/urid.h>

/** The URI-to-number map that an LV2 host lends plug-ins, and lilv needs to save a state. */
class UridMap
{
public:
    LV2_URID operator() (const char* uri)
    {
        auto found = std::find (uris.begin(), uris.end(), uri);

        if (found == uris.end())
            found = uris.insert (found, uri);

        return (LV2_URID) (found - uris.begin()) + 1;
    }

    LV2_URID_Map map { this, [] (LV2_URID_Map_Handle self, const char* uri) { return (*static_cast<UridMap*> (self)) (uri); } };
    LV2_URID_Unmap unmap { this, [] (LV2_URID_Unmap_Handle self, LV2_URID urid)
                           {
                               const auto& uris = static_cast<UridMap*> (self)->uris;
                               return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
                           } };

private:
    std::vector<std::string> uris;   // number n is uris[n - 1]
};
