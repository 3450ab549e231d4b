// The resource loader's videos: a record of a folder repository (or of the
// main repository) opened as a file and played by a KC_VIDEO. Kept beside the
// player.
#include "engine/resources/kc_resource_loader.h"

#include <cstdio>

#include "engine/platform/kc_platform.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/ks_resource.h"
#include "engine/sound/kc_video.h"

namespace KEL
{
namespace
{
constexpr unsigned kcVIDEO_FRAMES_PER_SECOND = 30;

void fReportVideoNotFound(const std::string& name)
{
    fRaiseError(name);
    fMessageBox(name.c_str(), "Resource not found ");
}

void fReleaseVideo(KS_RESOURCE* resource)
{
    auto* video = static_cast<KC_VIDEO*>(resource->m_object);
    video->fClose(); // closes its file too
    delete video;
}
} // namespace

KC_VIDEO* KC_RESOURCE_LOADER::fOpenVideo(const std::string& name)
{
    KS_RESOURCE* resource = fResolveName(name);
    if (!resource)
    {
        // Told once a session, as every resource the loader cannot give.
        if (fFirstMissing(name))
        {
            fMessageBox(name.c_str(), "Resource not found ");
            fRaiseError(name);
        }
        return nullptr;
    }
    if (resource->m_loaded && resource->m_type == KC_RESOURCE_VIDEO)
    {
        ++resource->m_references;
        return static_cast<KC_VIDEO*>(resource->m_object);
    }
    if (resource->m_loaded)
    {
        // Loaded as something else (sound bytes, say) that its users still hold.
        fRaiseError(resource->m_name);
        return nullptr;
    }
    KC_VIDEO* video = fCreateVideo(resource);
    if (video)
        ++resource->m_references;
    return video;
}

KC_VIDEO* KC_RESOURCE_LOADER::fCreateVideo(KS_RESOURCE* resource)
{
    if (KC_FILE_SYSTEM::fGetFileSystem()->fOpenFile(resource) != 1)
    {
        if (fFirstFailureOf(resource))
            fReportVideoNotFound(resource->m_name);
        return nullptr;
    }
    KC_VIDEO* video = new KC_VIDEO(static_cast<FILE*>(resource->m_object), false, kcVIDEO_FRAMES_PER_SECOND);
    if (!video->fIsOpen())
    {
        // Not an Ogg Theora file, or cut short before its first frame: nothing to keep.
        delete video; // closes the file
        resource->m_object = nullptr;
        resource->m_type = KC_RESOURCE_NONE;
        resource->m_size = 0;
        if (fFirstFailureOf(resource))
            fReportVideoNotFound(resource->m_name);
        return nullptr;
    }
    resource->m_object = video;
    resource->m_loaded = true;
    resource->m_type = KC_RESOURCE_VIDEO;
    resource->m_release = &fReleaseVideo;
    resource->m_references = 0;
    return video;
}
} // namespace KEL
