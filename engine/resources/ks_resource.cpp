/*
 * Makes resource records from paths and frees the object a loaded record holds once no user
 * references it, then resets the record to an unloaded, typeless, empty state so it can be loaded
 * again.
 */
#include "engine/resources/ks_resource.h"

#include "engine/core/kc_assert.h"
#include "engine/resources/kc_file_system.h"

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

KS_RESOURCE* KS_RESOURCE::fCreate(const std::string& path)
{
    return new KS_RESOURCE(path);
}

void KS_RESOURCE::fRelease(KS_RESOURCE* resource)
{
    KC_ASSERT(resource);
    // Nothing happens while any user remains or when the record is not loaded, so releasing a
    // record twice does nothing the second time.
    if (resource->m_references > 0 || !resource->m_loaded)
        return;
    if (resource->m_release)
        resource->m_release(resource);
    else
        KC_FILE_SYSTEM::fFreeBuffer(resource);
    resource->m_release = nullptr;
    resource->m_type = KC_RESOURCE_NONE;
    resource->m_size = 0;
    resource->m_references = 0;
    resource->m_loaded = false;
}

bool KS_RESOURCE::fDropReference(KS_RESOURCE* resource)
{
    --resource->m_references;
    // A count that drops below zero still reports that nobody is left.
    return resource->m_references <= 0;
}
} // namespace KEL
