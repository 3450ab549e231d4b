#include "engine/resources/ks_resource.h"

#include <cstdio>
#include <cstdlib>

#include <pugixml.hpp>

#include "engine/render/kc_render_device.h"
#include "engine/resources/kc_file_system.h"
#include "engine/sound/kc_video.h"

namespace KEL
{
KS_RESOURCE::KS_RESOURCE(const std::string& path)
{
    size_t slash = path.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (nameStart == path.size())
    {
        m_name = path;
        return;
    }
    m_name = path.substr(nameStart);
    m_folder = path.substr(0, nameStart);
}

KS_RESOURCE* KS_RESOURCE::fCreate(const std::string& path) { return new KS_RESOURCE(path); }

void KS_RESOURCE::fRelease(KS_RESOURCE* resource)
{
    if (!resource)
    {
        std::fprintf(stderr, "engine/resources/ks_resource: assertion failed: res\n");
        std::abort();
    }
    if (resource->m_references > 0 || !resource->m_loaded)
        return;
    switch (resource->m_type)
    {
    case KC_RESOURCE_XML:
        delete static_cast<pugi::xml_document*>(resource->m_object);
        break;
    case KC_RESOURCE_VIDEO:
    {
        auto* video = static_cast<KC_VIDEO*>(resource->m_object);
        video->fClose(); // closes its file too
        delete video;
        break;
    }
    case KC_RESOURCE_IMAGE:
        // The renderer never frees its default texture, which failed images share.
        if (kcRENDERER)
            kcRENDERER->fFreeTexture(static_cast<KC_TEXTURE*>(resource->m_object));
        break;
    default:
        KC_FILE_SYSTEM::fFreeBuffer(resource);
        break;
    }
    resource->m_type = KC_RESOURCE_NONE;
    resource->m_size = 0;
    resource->m_references = 0;
    resource->m_loaded = false;
}

bool KS_RESOURCE::fDropReference(KS_RESOURCE* resource)
{
    --resource->m_references;
    return resource->m_references <= 0;
}
} // namespace KEL
