// The game service's wiring of the file system and the resource loader, the
// forwarders that reach them, and the engine settings file config.xml.
#include <cstdio>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/kc_callback.h"
#include "engine/service/kc_game.h"
#include "engine/core/kc_result.h"
#include "engine/render/kc_render_device.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/ks_resource.h"

namespace KEL
{
namespace
{
// documents/company/game, or empty when the system gives no documents folder.
std::string fConfigFolder(const KC_GAME_SETTINGS& settings)
{
    const char* documents = KC_FILE_SYSTEM::fGetDocumentsFolder();
    if (!documents)
    {
        std::fprintf(stderr, "config.xml: there is no documents folder\n");
        return {};
    }
    return std::string(documents) + "/" + settings.m_company_name + "/" + settings.m_game_name;
}

pugi::xml_node fFirstElement(const pugi::xml_document& document)
{
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_element)
            return node;
    return {};
}
} // namespace

void KC_GAME::fCreateFileSystem() { kcGAME_FILE_SYSTEM = KC_FILE_SYSTEM::fGetFileSystem(); }

void KC_GAME::fCreateResourceServices()
{
    kcGAME_RESOURCE_LOADER = new KC_RESOURCE_LOADER;
    kcON_RELEASE_IMAGE = KC_CALLBACK::fCreate(&KC_GAME::fReleaseImageHook);
}

void KC_GAME::fReleaseImageHook(intptr_t image)
{
    auto* texture = reinterpret_cast<KC_TEXTURE*>(image);
    if (!texture || !kcGAME_RESOURCE_LOADER)
        return;
    // Every image that failed shares the default texture: no one record owns it.
    if (kcRENDERER && texture == kcRENDERER->fGetDefaultTexture())
        return;
    KS_RESOURCE* resource = kcGAME_RESOURCE_LOADER->fFindEntryByObject(texture);
    if (resource && resource->m_type == KC_RESOURCE_IMAGE)
        kcGAME_RESOURCE_LOADER->fReleaseImage(texture);
}

void KC_GAME::fSetResourcesFolder(const char* name)
{
    if (kcGAME_FILE_SYSTEM)
        kcGAME_FILE_SYSTEM->fSetResourcesFolder(kcGAME_FILE_SYSTEM->m_start_folder + (name ? name : ""));
}

int KC_GAME::fAddRepository(const char* name, const char* password)
{
    return kcGAME_RESOURCE_LOADER ? kcGAME_RESOURCE_LOADER->fAddRepository(name, password) : KC_RESULT_FAIL;
}

int KC_GAME::fAddPlainRepository(const char* name) { return fAddRepository(name, ""); }

KC_TEXTURE* KC_GAME::fLoadImage(const char* name)
{
    if (kcGAME_RESOURCE_LOADER && name)
        return kcGAME_RESOURCE_LOADER->fLoadImage(name);
    return kcRENDERER ? kcRENDERER->fGetDefaultTexture() : nullptr;
}

bool KC_GAME::fReleaseImage(KC_TEXTURE* image)
{
    if (kcGAME_RESOURCE_LOADER)
        kcGAME_RESOURCE_LOADER->fReleaseImage(image);
    return true;
}

pugi::xml_document* KC_GAME::fLoadXmlDoc(const char* name)
{
    return kcGAME_RESOURCE_LOADER && name ? kcGAME_RESOURCE_LOADER->fLoadXmlDoc(name) : nullptr;
}

bool KC_GAME::fXmlDocFree(pugi::xml_document* document)
{
    return kcGAME_RESOURCE_LOADER && kcGAME_RESOURCE_LOADER->fXmlDocFree(document) != 0;
}

int KC_GAME::fLoadByteBuffer(const char* name)
{
    return kcGAME_RESOURCE_LOADER && name ? kcGAME_RESOURCE_LOADER->fLoadByteBuffer(name) : KC_RESULT_FAIL;
}

int KC_GAME::fFileExists(const char* path) { return kcGAME_FILE_SYSTEM && path ? kcGAME_FILE_SYSTEM->fExists(path) : 0; }

int KC_GAME::fSaveConfig()
{
    std::string folder = fConfigFolder(*this);
    if (folder.empty())
        return KC_RESULT_FAIL;
    KC_FILE_SYSTEM* fileSystem = KC_FILE_SYSTEM::fGetFileSystem();
    if (fileSystem->fExists(folder) == 0)
        fileSystem->fCreateFolders(folder);

    pugi::xml_document document;
    pugi::xml_node root = document.append_child("vortane_settings");
    root.append_attribute("game_name") = m_game_name.c_str();
    root.append_attribute("company_name") = m_company_name.c_str();
    root.append_attribute("resolution") = m_resolution.fToString();
    std::ostringstream text;
    document.save(text, "\n", pugi::format_write_bom, pugi::encoding_auto);
    std::string bytes = text.str();
    int written = KC_FILE_SYSTEM::fWriteFileAtomically(folder + "/config.xml", bytes.data(), bytes.size());
    if (written != KC_RESULT_OK)
        std::fprintf(stderr, "config.xml: cannot write %s/config.xml\n", folder.c_str());
    return written;
}

int KC_GAME::fLoadConfig()
{
    std::string folder = fConfigFolder(*this);
    if (folder.empty())
        return KC_RESULT_FAIL;
    std::string path = folder + "/config.xml";
    if (KC_FILE_SYSTEM::fGetFileSystem()->fExists(path) == 0 && fSaveConfig() != KC_RESULT_OK)
        return KC_RESULT_FAIL;

    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed)
    {
        // A damaged file changes no setting and is left as it is.
        std::fprintf(stderr, "config.xml: %s cannot be read: %s\n", path.c_str(), parsed.description());
        return KC_RESULT_FAIL;
    }
    pugi::xml_node root = fFirstElement(document);
    m_game_name = root.attribute("game_name").value();
    m_company_name = root.attribute("company_name").value();
    m_resolution.fFromString(root.attribute("resolution").value());
    return KC_RESULT_OK;
}
} // namespace KEL
