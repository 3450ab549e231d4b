// The game service's wiring of the file system and the resource loader, the
// forwarders that reach them, and the engine settings file config.xml.
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_result.h"
#include "engine/platform/kc_platform.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_render_device.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/kc_xml_parse.h"
#include "engine/resources/ks_resource.h"
#include "engine/service/kc_game.h"

namespace KEL
{
namespace
{
constexpr const char* kConfigFile = "config.xml";
// Nothing this engine writes nests deeper; a deeper document is damaged.
constexpr size_t kConfigDepth = 4;
// The settings file holds one element of a dozen attributes, some 300 bytes;
// a larger one is no file of this engine's and is refused unread.
constexpr uint64_t kConfigLargest = 64u << 10;
// Far beyond any screen, and small enough that width x height x 4 fits 32 bits.
constexpr int kLargestResolution = 16384;

// documents/company/game, or empty (reported) when the system gives no
// documents folder or either name is no plain folder name.
std::string fConfigFolder(const KC_GAME_SETTINGS& settings)
{
    // A name that were no plain folder name would leave the documents folder or write into its root.
    if (!KC_FILE_SYSTEM::fIsPlainFolderName(settings.m_company_name) ||
        !KC_FILE_SYSTEM::fIsPlainFolderName(settings.m_game_name))
    {
        fRaiseError("config.xml: the company name \"" + settings.m_company_name + "\" and game name \"" +
                    settings.m_game_name + "\" must both be plain folder names");
        return {};
    }
    std::string failure;
    const std::string documents = PLATFORM::fDocumentsFolder(&failure);
    if (documents.empty())
    {
        fRaiseError("config.xml: there is no documents folder (" + failure + ")");
        return {};
    }
    return documents + "/" + settings.m_company_name + "/" + settings.m_game_name;
}

pugi::xml_node fFirstElement(const pugi::xml_document& document)
{
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_element)
            return node;
    return {};
}

// The folder name read from the file, or the current one when the file's is
// missing or no plain folder name.
std::string fFolderNameOrKept(const pugi::xml_attribute& attribute, const std::string& kept)
{
    std::string read = attribute.value();
    return KC_FILE_SYSTEM::fIsPlainFolderName(read) ? read : kept;
}

// The resolution read from the file, or the current one when the file's has
// fewer than two parts or a side outside 1 .. kLargestResolution.
KC_POINT fResolutionOrKept(const pugi::xml_attribute& attribute, const KC_POINT& kept)
{
    KC_POINT read = kept;
    read.fFromString(attribute.value());
    bool fits = read.x >= 1 && read.y >= 1 && read.x <= kLargestResolution && read.y <= kLargestResolution;
    return fits ? read : kept;
}
// Who heard of refused fonts before the game's loader was there: it hears of
// those that no file of the loader describes.
KC_FONT::KC_REFUSAL_TELLER gTellFontRefusalElsewhere = nullptr;

// A font refused for its description is told as the loader tells of any
// resource it cannot use: once a session, naming the description's file,
// however many fonts are built from it.
void fTellRefusedFont(const pugi::xml_node& description, const std::string& text)
{
    if (kcGAME_RESOURCE_LOADER && kcGAME_RESOURCE_LOADER->fTellUnusable(description, text))
        return;
    if (gTellFontRefusalElsewhere)
        gTellFontRefusalElsewhere(description, text);
}
} // namespace

void KC_GAME::fCreateFileSystem()
{
    kcGAME_FILE_SYSTEM = KC_FILE_SYSTEM::fGetFileSystem();
}

void KC_GAME::fCreateResourceServices()
{
    kcGAME_RESOURCE_LOADER = new KC_RESOURCE_LOADER;
    kcON_RELEASE_IMAGE = KC_CALLBACK::fCreate(&KC_GAME::fReleaseImageHook);
    KC_FONT::KC_REFUSAL_TELLER replaced = KC_FONT::fSetRefusalTeller(&fTellRefusedFont);
    if (replaced != &fTellRefusedFont)
        gTellFontRefusalElsewhere = replaced;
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

int KC_GAME::fAddPlainRepository(const char* name)
{
    return fAddRepository(name, "");
}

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

bool KC_GAME::fIsWholeXmlDoc(const pugi::xml_document* document)
{
    return kcGAME_RESOURCE_LOADER && kcGAME_RESOURCE_LOADER->fIsWholeXmlDoc(document);
}

void KC_GAME::fTellUnusable(const std::string& name, const std::string& why)
{
    if (kcGAME_RESOURCE_LOADER)
        kcGAME_RESOURCE_LOADER->fTellUnusable(name, why);
}

bool KC_GAME::fXmlDocFree(pugi::xml_document* document)
{
    return kcGAME_RESOURCE_LOADER && kcGAME_RESOURCE_LOADER->fXmlDocFree(document) != 0;
}

int KC_GAME::fLoadByteBuffer(const char* name)
{
    return kcGAME_RESOURCE_LOADER && name ? kcGAME_RESOURCE_LOADER->fLoadByteBuffer(name) : KC_RESULT_FAIL;
}

int KC_GAME::fFileExists(const char* path)
{
    return kcGAME_FILE_SYSTEM && path ? kcGAME_FILE_SYSTEM->fExists(path) : 0;
}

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
    std::string path = folder + "/" + kConfigFile;
    std::string failure;
    int written = KC_FILE_SYSTEM::fWriteFileAtomically(path, bytes.data(), bytes.size(), &failure);
    if (written != KC_RESULT_OK)
        fRaiseError("Cant save " + path + ": " + failure);
    return written;
}

int KC_GAME::fLoadConfig()
{
    std::string folder = fConfigFolder(*this);
    if (folder.empty())
        return KC_RESULT_FAIL;
    std::string path = folder + "/" + kConfigFile;
    KC_FILE_SYSTEM::fRemoveStaleTemporaries(path);
    if (KC_FILE_SYSTEM::fGetFileSystem()->fExists(path) == 0 && fSaveConfig() != KC_RESULT_OK)
        return KC_RESULT_FAIL;

    pugi::xml_document document;
    KC_XML_PARSE::KC_PARSED parsed = KC_XML_PARSE::fParseFile(document, path, kConfigDepth, kConfigLargest);
    if (!parsed)
    {
        // A damaged file changes no setting and is left as it is.
        fRaiseError("Cant load " + path + ": " + parsed.m_failure);
        return KC_RESULT_FAIL;
    }
    pugi::xml_node root = fFirstElement(document);
    m_game_name = fFolderNameOrKept(root.attribute("game_name"), m_game_name);
    m_company_name = fFolderNameOrKept(root.attribute("company_name"), m_company_name);
    m_resolution = fResolutionOrKept(root.attribute("resolution"), m_resolution);
    return KC_RESULT_OK;
}
} // namespace KEL
