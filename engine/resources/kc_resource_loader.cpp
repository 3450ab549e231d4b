/*
 * Turns resource names into loaded objects for the engine. Registering a repository lists a folder
 * or ZIP archive under Resources, and each listed name becomes a record that the loader owns. A
 * name is looked up in the main records first, then in each repository in registration order, or
 * in one repository when written as "repo name". A load reads the record's bytes through the file
 * system under a size bound matched by pattern, turns them into a texture, a parsed XML document
 * or a byte buffer, and counts one reference. A free finds the record by its object, drops
 * references and releases the object when none remain.
 */
#include "engine/resources/kc_resource_loader.h"

#include <cstdio>
#include <cstring>
#include <fnmatch.h>

#include <pugixml.hpp>

#include "engine/core/kc_result.h"
#include "engine/core/kc_text_utils.h"
#include "engine/platform/kc_platform.h"
#include "engine/render/kc_render_device.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_repository.h"
#include "engine/resources/ks_resource.h"

namespace KEL
{
namespace
{
// The caption of the boxes that report a free of nothing.
constexpr const char* kLoaderModule = "engine/resources/kc_resource_loader";
// Why a name that found no record cannot be loaded.
constexpr const char* kNoSuchResource = "no resource has this name";

// Cuts "repo name" at its one blank.
void fSplitAtBlank(const std::string& text, std::string& repository, std::string& name)
{
    // Callers split only after finding exactly one blank: "maps a.xml" gives repository "maps" and
    // name "a.xml".
    size_t blank = text.find(' ');
    repository = text.substr(0, blank);
    name = text.substr(blank + 1);
}

// The renderer's stand-in for every image that could not be made (null
// before there is a renderer).
KC_TEXTURE* fDefaultTexture()
{
    return kcRENDERER ? kcRENDERER->fGetDefaultTexture() : nullptr;
}

// The name goes into the renderer's message, so a broken image can be found.
KC_TEXTURE* fTextureFromBytes(const void* bytes, int32_t size, const std::string& name)
{
    if (!kcRENDERER)
        return nullptr;
    // Null when there is no renderer, the same value fDefaultTexture gives then.
    return kcRENDERER->fLoadTextureFromMemory(bytes, static_cast<size_t>(size), name.c_str());
}

bool fIsLoadedAs(const KS_RESOURCE* resource, int32_t type)
{
    // Null-safe, so callers may pass fResolveName's answer directly; an unloaded record or one of
    // another type answers false.
    return resource && resource->m_loaded && resource->m_type == type;
}

void fFreeDocumentOf(KS_RESOURCE* resource)
{
    // The document was made with new in fParseXml; fKeepConverted installs this as the release of
    // XML records.
    delete static_cast<pugi::xml_document*>(resource->m_object);
}

void fFreeTextureOf(KS_RESOURCE* resource)
{
    // The renderer never frees its default texture, which failed images share.
    if (kcRENDERER)
        kcRENDERER->fFreeTexture(static_cast<KC_TEXTURE*>(resource->m_object));
}

// The bytes just read have become the object: they go, the object stays, and
// the record learns how to free it.
void fKeepConverted(KS_RESOURCE* resource, void* object, int32_t type,
                    KS_RESOURCE::KC_RELEASE_FUNCTION release)
{
    // The caller has already built the object from these bytes, so freeing them now loses nothing;
    // for XML, fTakeBuffer has emptied the record and this finds nothing to free.
    KC_FILE_SYSTEM::fFreeBuffer(resource);
    resource->m_object = object;
    resource->m_type = type;
    resource->m_release = release;
    resource->m_loaded = true;
}

// A ZIP archive of no member is its end-of-central-directory record alone,
// which begins with its own signature, not with a member's.
bool fIsEmptyZipArchive(const std::string& place)
{
    static const unsigned char kEndRecord[4] = {'P', 'K', 5, 6};
    unsigned char head[sizeof kEndRecord] = {};
    FILE* file = PLATFORM::fOpenRegularFile(place);
    // A null answer from fOpenRegularFile answers false, and so does a file shorter than four
    // bytes.
    if (!file)
        return false;
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return got == sizeof head && std::memcmp(head, kEndRecord, sizeof head) == 0;
}

// Why a file registered as an archive lists nothing when the archive reader
// gave no reason: it does not begin with the ZIP signature, and may be
// another kind of file the name was mistaken for.
std::string fWhyNoZipArchive(const std::string& place)
{
    // A code other than PNG, RAR, ZIP or -1 goes to the default case; there fIsEmptyZipArchive
    // tells an archive of no member, which starts with its end record, from a file of another
    // kind.
    switch (KC_FILE_SYSTEM::fIsArchive(place))
    {
    case KC_FILE_SYSTEM::SIGNATURE_PNG:
        return "a PNG image, not a ZIP archive";
    case KC_FILE_SYSTEM::SIGNATURE_RAR:
        return "a RAR archive, not a ZIP archive";
    case KC_FILE_SYSTEM::SIGNATURE_ZIP:
        return "the archive holds no file";
    case -1:
        return "the file cannot be opened";
    default:
        return fIsEmptyZipArchive(place) ? "the archive holds no file"
                                         : "not a ZIP archive (no ZIP signature)";
    }
}

// The error hook's text for a document that did not parse, naming its repository too.
std::string fParseFailureText(const KS_RESOURCE* resource, const KC_XML_PARSE::KC_PARSED& parsed)
{
    // Example: folder "maps" and name "a.xml" give "Cant parse maps a.xml: " followed by the
    // parser's reason; a main record shows its name alone.
    std::string where =
        resource->m_folder.empty() ? resource->m_name : resource->m_folder + " " + resource->m_name;
    return "Cant parse " + where + ": " + parsed.m_failure;
}
} // namespace

KC_RESOURCE_LOADER::KC_RESOURCE_LOADER() = default;

KC_RESOURCE_LOADER::~KC_RESOURCE_LOADER()
{
    // Each owned record, main or in a repository, has its count zeroed and is released; the
    // repositories are deleted afterwards, and their maps only point at these records.
    for (auto& resource : m_owned)
    {
        resource->m_references = 0;
        KS_RESOURCE::fRelease(resource.get());
    }
    for (KC_REPOSITORY* repository : m_repositories)
        delete repository;
}

KS_RESOURCE* KC_RESOURCE_LOADER::fNewRecord(const std::string& path)
{
    // The loader owns every record it makes; m_last follows the newest, as the find functions set
    // it to the last one found.
    m_owned.emplace_back(KS_RESOURCE::fCreate(path));
    m_last = m_owned.back().get();
    return m_last;
}

int KC_RESOURCE_LOADER::fAddRepository(const char* name, const char* password)
{
    if (!name)
        return KC_RESULT_FAIL;
    // An empty name registers the Resources folder itself as the main repository.
    if (!*name)
        return fAddMainRepository();
    std::string key = password ? password : "";
    const KC_FILE_SYSTEM* fileSystem = KC_FILE_SYSTEM::fGetFileSystem();
    std::string place = fileSystem->m_resources_folder + name;
    std::vector<std::string> names;
    // 1 is a file, read as a ZIP archive; 2 is a folder, listed one level deep; when nothing is
    // there the call fails.
    switch (fileSystem->fExists(place))
    {
    case 1:
    {
        std::string failure;
        KC_FILE_SYSTEM::fListArchive(place, key, names, false, "*", &failure);
        // A damaged archive, or a file that is none, is told now, not only
        // later as its missing resources; once, however often it is registered.
        if (names.empty())
        {
            const std::string why = failure.empty() ? fWhyNoZipArchive(place) : failure;
            // The box shows once per archive name; the error hook fires on every registration.
            if (m_told_archives.insert(name).second)
                fTellCantLoad(name, why);
            fSignalError("Cant register archive " + std::string(name) + ": " + why);
        }
        break;
    }
    case 2:
        KC_FILE_SYSTEM::fListFolder(place, names, false, "*");
        break;
    default:
        return KC_RESULT_FAIL;
    }
    // An empty folder, or an archive that lists nothing, registers no repository.
    if (names.empty())
        return KC_RESULT_FAIL;

    KC_REPOSITORY* repository = fFindRepository(name);
    // A repository already registered with as many records as names listed is left alone. With
    // another count every name is added again: each new record replaces the old one of its name in
    // the map, and the old one stays owned in m_owned.
    if (repository && repository->m_entries.size() == names.size())
        return KC_RESULT_UNAVAILABLE;
    if (!repository)
    {
        repository = new KC_REPOSITORY(name, key);
        m_repositories.push_back(repository);
    }
    // Backwards, so that of two listed names giving one record name the first listed wins.
    for (auto listed = names.rbegin(); listed != names.rend(); ++listed)
    {
        KS_RESOURCE* resource = fNewRecord(*listed);
        resource->m_folder = name;
        // The records of a keyed archive keep the full listed name as their record name, and they
        // keep the key.
        if (!key.empty())
        {
            resource->m_name = *listed;
            resource->m_key = key;
        }
        repository->fAdd(resource);
    }
    return KC_RESULT_OK;
}

int KC_RESOURCE_LOADER::fAddMainRepository()
{
    std::vector<std::string> names;
    // Files directly inside Resources become main records, which fFindEntry finds before any
    // repository's.
    KC_FILE_SYSTEM::fListFolder(KC_FILE_SYSTEM::fGetFileSystem()->m_resources_folder, names, false, "*");
    if (names.empty())
        return KC_RESULT_FAIL;
    for (auto listed = names.rbegin(); listed != names.rend(); ++listed)
    {
        KS_RESOURCE* resource = fNewRecord(*listed);
        m_main[resource->m_name] = resource;
    }
    return KC_RESULT_OK;
}

KC_REPOSITORY* KC_RESOURCE_LOADER::fFindRepository(const std::string& name) const
{
    for (KC_REPOSITORY* repository : m_repositories)
        if (repository->m_name == name)
            return repository;
    return nullptr;
}

KS_RESOURCE* KC_RESOURCE_LOADER::fFindEntry(const std::string& name)
{
    // Main records come first, then repositories in registration order; a hit is also stored in
    // m_last.
    auto main = m_main.find(name);
    if (main != m_main.end())
        return m_last = main->second;
    for (KC_REPOSITORY* repository : m_repositories)
        if (KS_RESOURCE* resource = repository->fFind(name))
            return m_last = resource;
    return nullptr;
}

KS_RESOURCE* KC_RESOURCE_LOADER::fResolveName(const std::string& name)
{
    // With no blank, every record is searched; with more than one blank, nothing is found. With
    // one blank, "maps a.xml" looks only in repository "maps" when it exists; otherwise the whole
    // text, blank included, is looked up everywhere.
    int blanks = fCountBlanks(name);
    if (blanks == 0)
        return fFindEntry(name);
    if (blanks > 1)
        return nullptr;
    std::string repositoryName, entryName;
    fSplitAtBlank(name, repositoryName, entryName);
    if (KC_REPOSITORY* repository = fFindRepository(repositoryName))
        return repository->fFind(entryName);
    return fFindEntry(name);
}

KS_RESOURCE* KC_RESOURCE_LOADER::fFindEntryByObject(const void* object)
{
    // A linear scan over the main records, then over each repository; m_last is set on a hit.
    for (const auto& [name, resource] : m_main)
        if (resource->fHolds(object))
            return m_last = resource;
    for (KC_REPOSITORY* repository : m_repositories)
        if (KS_RESOURCE* resource = repository->fFindByObject(object))
            return m_last = resource;
    return nullptr;
}

int KC_RESOURCE_LOADER::fFreeUnreferenced()
{
    int released = 0;
    for (KC_REPOSITORY* repository : m_repositories)
        released += repository->fFreeUnreferenced();
    return released + fCountUnreferencedMain();
}

int KC_RESOURCE_LOADER::fCountUnreferencedMain() const
{
    int count = 0;
    for (const auto& [name, resource] : m_main)
        if (resource->m_loaded && resource->m_references <= 0)
            ++count;
    return count;
}

namespace
{
// Moves the records whose names the target lacks; the others stay behind.
void fMoveRecords(std::map<std::string, KS_RESOURCE*>& target, std::map<std::string, KS_RESOURCE*>& source)
{
    // erase answers the next entry, so the loop never steps from an erased one. Example: target
    // {a} and source {a, b} end as target {a, b} and source {a}.
    for (auto entry = source.begin(); entry != source.end();)
    {
        if (target.count(entry->first))
        {
            ++entry;
            continue;
        }
        target.insert(*entry);
        entry = source.erase(entry);
    }
}
} // namespace

int KC_RESOURCE_LOADER::fMoveToMain(KC_REPOSITORY* repository)
{
    if (repository)
        fMoveRecords(m_main, repository->m_entries);
    return KC_RESULT_FAIL;
}

int KC_RESOURCE_LOADER::fMoveRepository(const std::string& target, const std::string& source)
{
    KC_REPOSITORY* from = fFindRepository(source);
    if (!from)
        return KC_RESULT_FAIL;
    // An empty target means the main records; a target naming no repository leaves both maps
    // unchanged.
    if (target.empty())
        return fMoveToMain(from);
    if (KC_REPOSITORY* to = fFindRepository(target))
        fMoveRecords(to->m_entries, from->m_entries);
    return KC_RESULT_FAIL;
}

int KC_RESOURCE_LOADER::fFindToTest(const char* name, int32_t type, KS_RESOURCE*& resource)
{
    resource = name ? fResolveName(name) : nullptr;
    if (!resource)
        return KC_RESULT_FAIL;
    // 0 when the record already holds an object of this type, KC_RESULT_OK when it still needs
    // loading; the test functions go on only in the second case.
    return fIsLoadedAs(resource, type) ? 0 : KC_RESULT_OK;
}

// Images ------------------------------------------------------------------------

KC_TEXTURE* KC_RESOURCE_LOADER::fLoadImage(const std::string& name)
{
    KS_RESOURCE* resource = nullptr;
    // Unlike fResolveName, a one-blank name whose repository is unknown is not looked up whole: it
    // gets the default texture at once.
    int blanks = fCountBlanks(name);
    if (blanks == 0)
    {
        resource = fFindEntry(name);
        if (!resource)
        {
            // No reference is counted for a missing record; the box shows only when fFirstMissing
            // answers true.
            if (fFirstMissing(name))
                fMessageBox(name.c_str(), "No resource");
            return fDefaultTexture();
        }
    }
    else if (blanks == 1)
    {
        std::string repositoryName, entryName;
        fSplitAtBlank(name, repositoryName, entryName);
        KC_REPOSITORY* repository = fFindRepository(repositoryName);
        if (!repository)
            return fDefaultTexture();
        resource = repository->fFind(entryName);
        if (!resource)
        {
            if (fFirstMissing(name))
                fMessageBox(entryName.c_str(), "Not find");
            return fDefaultTexture();
        }
    }
    else
        return fDefaultTexture();

    // A loaded image is shared; otherwise fCreateImage reads and turns it into a texture. Either
    // way a reference is counted, to be given back through fReleaseImage.
    KC_TEXTURE* texture = fIsLoadedAs(resource, KC_RESOURCE_IMAGE)
                              ? static_cast<KC_TEXTURE*>(resource->m_object)
                              : fCreateImage(resource);
    ++resource->m_references;
    return texture;
}

KC_TEXTURE* KC_RESOURCE_LOADER::fCreateImage(KS_RESOURCE* resource)
{
    const KC_FILE_SYSTEM* fileSystem = KC_FILE_SYSTEM::fGetFileSystem();
    // On a failed read the record stays unloaded, so a later load goes to the disk again.
    if (fReadBounded(resource) != KC_RESULT_OK)
    {
        // The default texture stands in; the player is told which file failed and why.
        m_last_failure = fileSystem->fLastReadFailure();
        fTellOnce(resource, m_last_failure);
        return fDefaultTexture();
    }
    // The texture is built from the raw bytes before fKeepConverted frees them, and it becomes the
    // record's object, with fFreeTextureOf as its release.
    KC_TEXTURE* texture = fTextureFromBytes(resource->m_object, resource->m_size, resource->m_name);
    fKeepConverted(resource, texture, KC_RESOURCE_IMAGE, &fFreeTextureOf);
    return texture;
}

int KC_RESOURCE_LOADER::fTestImage(const char* name)
{
    KS_RESOURCE* resource = nullptr;
    int state = fFindToTest(name, KC_RESOURCE_IMAGE, resource);
    if (state != KC_RESULT_OK)
        return state;
    // A test leaves the image loaded without counting a reference. The image counts as bad when
    // the answer equals the default texture, which also holds when there is no renderer, as both
    // are null then.
    return fCreateImage(resource) == fDefaultTexture() ? KC_RESULT_BAD_DATA : KC_RESULT_OK;
}

KC_TEXTURE* KC_RESOURCE_LOADER::fGetLoadedImage(const char* name)
{
    // Takes no reference.
    KS_RESOURCE* resource = name ? fResolveName(name) : nullptr;
    if (fIsLoadedAs(resource, KC_RESOURCE_IMAGE))
        return static_cast<KC_TEXTURE*>(resource->m_object);
    return fDefaultTexture();
}

bool KC_RESOURCE_LOADER::fReleaseImage(KC_TEXTURE* texture)
{
    // Drops one reference only; the texture stays loaded until fFreeImage or a free of
    // unreferenced records releases it.
    KS_RESOURCE* resource = fFindEntryByObject(texture);
    if (!resource)
        return false;
    KS_RESOURCE::fDropReference(resource);
    return true;
}

bool KC_RESOURCE_LOADER::fDropObjectReference(const void* object)
{
    if (KS_RESOURCE* resource = fFindEntryByObject(object))
        KS_RESOURCE::fDropReference(resource);
    return false;
}

int KC_RESOURCE_LOADER::fFreeObject(const void* object, const char* method)
{
    // A null object opens a box that names the calling method, with the module as its caption.
    if (!object)
    {
        fMessageBox(method, kLoaderModule);
        return KC_RESULT_FAIL;
    }
    KS_RESOURCE* resource = fFindEntryByObject(object);
    // 0 when no loaded record holds the object or it is still referenced, so the caller's
    // references must be dropped first; 1 once it is released.
    if (!resource || !resource->m_loaded || resource->m_references > 0)
        return 0;
    KS_RESOURCE::fRelease(resource);
    return 1;
}

int KC_RESOURCE_LOADER::fFreeImage(KC_TEXTURE* texture)
{
    return fFreeObject(texture, "KC_RESOURCE_LOADER::fFreeImage");
}

// XML documents -------------------------------------------------------------------

pugi::xml_document* KC_RESOURCE_LOADER::fLoadXmlDoc(const std::string& name, KC_TELLER teller)
{
    KS_RESOURCE* resource = fResolveName(name);
    if (!resource)
    {
        m_last_failure = kNoSuchResource;
        // m_last_failure is set whatever the teller; the box needs KC_LOADER_TELLS and a true
        // answer from fFirstMissing.
        if (teller == KC_LOADER_TELLS && fFirstMissing(name))
            fMessageBox(name.c_str(), "Resource not found ");
        return nullptr;
    }
    // An already parsed document is shared; fParseXml fails only when the read fails.
    if (!fIsLoadedAs(resource, KC_RESOURCE_XML) && !fParseXml(resource, teller))
        return nullptr;
    ++resource->m_references;
    return static_cast<pugi::xml_document*>(resource->m_object);
}

pugi::xml_document* KC_RESOURCE_LOADER::fParseXml(KS_RESOURCE* resource, KC_TELLER teller)
{
    const KC_FILE_SYSTEM* fileSystem = KC_FILE_SYSTEM::fGetFileSystem();
    if (fReadBounded(resource) != KC_RESULT_OK)
    {
        m_last_failure = fileSystem->fLastReadFailure();
        if (teller == KC_LOADER_TELLS && fFirstFailureOf(resource))
            fTellCantLoad(resource->m_name, m_last_failure);
        return nullptr;
    }
    auto* document = new pugi::xml_document;
    // The document takes the bytes read and parses them where they lie.
    const auto size = static_cast<size_t>(resource->m_size);
    KC_XML_PARSE::KC_PARSED parsed =
        KC_XML_PARSE::fParseOwned(*document, KC_FILE_SYSTEM::fTakeBuffer(resource), size);
    // A document that does not parse fully is still kept and returned; its stored result lets
    // fIsWholeXmlDoc report it as partial.
    if (!parsed && teller == KC_LOADER_TELLS && fFirstFailureOf(resource))
    {
        // Kept as far as it parsed, but what follows the fault is lost to its users.
        fTellCantLoad(resource->m_name, "The document does not parse: " + parsed.m_failure);
        fSignalError(fParseFailureText(resource, parsed));
    }
    // Keyed by record, so a later parse of the same record replaces the stored result.
    m_parses[resource] = parsed;
    fKeepConverted(resource, document, KC_RESOURCE_XML, &fFreeDocumentOf);
    // Zeroed so that the reference fLoadXmlDoc adds afterwards leaves exactly 1; a test parse
    // leaves the record loaded with none.
    resource->m_references = 0;
    return document;
}

void KC_RESOURCE_LOADER::fTellCantLoad(const std::string& name, const std::string& why)
{
    // The name, then on a line of its own which file or archive failed and why.
    const std::string text = name + "\n" + why;
    fMessageBox(text.c_str(), "Cant load content ");
}

void KC_RESOURCE_LOADER::fTellOnce(const KS_RESOURCE* resource, const std::string& why)
{
    if (fFirstFailureOf(resource))
        fTellCantLoad(resource->m_name, why);
}

void KC_RESOURCE_LOADER::fTellUnusable(const std::string& name, const std::string& why)
{
    // A name that resolves to a record is told once per record; a name that resolves to nothing is
    // gated by fFirstMissing instead.
    if (const KS_RESOURCE* resource = fResolveName(name))
        fTellOnce(resource, why);
    else if (fFirstMissing(name))
        fTellCantLoad(name, why);
}

bool KC_RESOURCE_LOADER::fTellUnusable(const pugi::xml_node& inside, const std::string& why)
{
    // False when the node lies in no document this loader holds, so the caller reports the fault
    // another way.
    const KS_RESOURCE* resource = fFindDocumentHolding(inside);
    if (!resource)
        return false;
    fTellOnce(resource, why);
    return true;
}

KS_RESOURCE* KC_RESOURCE_LOADER::fFindDocumentHolding(const pugi::xml_node& node)
{
    // A node's root is its document node; a null node has a null root and finds nothing.
    const pugi::xml_node root = node.root();
    if (!root)
        return nullptr;
    // pugixml compares nodes by identity, so only the very document holding the node matches.
    auto holds = [&root](const KS_RESOURCE* resource)
    {
        return fIsLoadedAs(resource, KC_RESOURCE_XML) &&
               *static_cast<const pugi::xml_document*>(resource->m_object) == root;
    };
    for (const auto& [name, resource] : m_main)
        if (holds(resource))
            return resource;
    for (KC_REPOSITORY* repository : m_repositories)
        for (const auto& [name, resource] : repository->m_entries)
            if (holds(resource))
                return resource;
    return nullptr;
}

const KC_XML_PARSE::KC_PARSED* KC_RESOURCE_LOADER::fGetParseResult(const pugi::xml_document* document)
{
    // Null for a document that no loaded XML record holds, for example one already freed, and for
    // a record with no stored result.
    KS_RESOURCE* resource = document ? fFindEntryByObject(document) : nullptr;
    if (!fIsLoadedAs(resource, KC_RESOURCE_XML))
        return nullptr;
    auto parsed = m_parses.find(resource);
    return parsed == m_parses.end() ? nullptr : &parsed->second;
}

bool KC_RESOURCE_LOADER::fIsWholeXmlDoc(const pugi::xml_document* document)
{
    const KC_XML_PARSE::KC_PARSED* parsed = fGetParseResult(document);
    return parsed && parsed->m_whole;
}

int KC_RESOURCE_LOADER::fTestXmlDoc(const char* name)
{
    KS_RESOURCE* resource = nullptr;
    int state = fFindToTest(name, KC_RESOURCE_XML, resource);
    if (state != KC_RESULT_OK)
        return state;
    // Uses fParseXml's default teller and leaves the document loaded with 0 references; a document
    // that does not parse still passes, and only a failed read fails.
    return fParseXml(resource) ? KC_RESULT_OK : KC_RESULT_FAIL;
}

pugi::xml_document* KC_RESOURCE_LOADER::fGetLoadedXmlDoc(const char* name)
{
    KS_RESOURCE* resource = name ? fResolveName(name) : nullptr;
    // Takes no reference.
    return fIsLoadedAs(resource, KC_RESOURCE_XML) ? static_cast<pugi::xml_document*>(resource->m_object)
                                                  : nullptr;
}

int KC_RESOURCE_LOADER::fXmlDocFree(pugi::xml_document* document)
{
    // The caller gives back the reference its load took (one that dropped it
    // by hand has none left to give), so the document goes with its last holder.
    KS_RESOURCE* resource = document ? fFindEntryByObject(document) : nullptr;
    // Example: after two loads the count is 2. The first free drops it to 1, and fFreeObject
    // answers 0 with the document kept; the second drops it to 0, releases the document and
    // answers 1.
    if (fIsLoadedAs(resource, KC_RESOURCE_XML) && resource->m_references > 0)
        KS_RESOURCE::fDropReference(resource);
    return fFreeObject(document, "KC_RESOURCE_LOADER::fXmlDocFree");
}

// Bounds --------------------------------------------------------------------------

void KC_RESOURCE_LOADER::fSetLargest(const std::string& pattern, uint64_t bytes)
{
    // A pattern set again keeps its place and takes the new bound; a new pattern goes to the end.
    for (auto& bound : m_largest)
        if (bound.first == pattern)
        {
            bound.second = bytes;
            return;
        }
    m_largest.emplace_back(pattern, bytes);
}

uint64_t KC_RESOURCE_LOADER::fLargestFor(const std::string& name) const
{
    // The first match in insertion order wins, using fnmatch with flags 0, so '*' also matches
    // '/'. Example: "*.png" at 1 MiB set before "big*" at 8 MiB gives "big.png" 1 MiB. 0 when no
    // pattern matches.
    for (const auto& [pattern, bytes] : m_largest)
        if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0)
            return bytes;
    return 0;
}

int KC_RESOURCE_LOADER::fReadBounded(KS_RESOURCE* resource) const
{
    // Set before every read, so a bound changed by fSetLargest applies to the next read; the
    // patterns are matched against the record's name only.
    resource->m_largest = fLargestFor(resource->m_name);
    return KC_FILE_SYSTEM::fGetFileSystem()->fReadFile(resource);
}

// Byte buffers --------------------------------------------------------------------

int KC_RESOURCE_LOADER::fLoadByteBuffer(const std::string& name)
{
    KS_RESOURCE* resource = fResolveName(name);
    if (!resource)
    {
        m_last_failure = kNoSuchResource;
        if (fFirstMissing(name))
            fRaiseError("No resource " + name);
        return KC_RESULT_FAIL;
    }
    // A buffer loaded before answers KC_RESULT_ALREADY_LOADED without adding a reference; a record
    // loaded as another type is refused.
    if (resource->m_loaded)
    {
        if (resource->m_type == KC_RESOURCE_BUFFER)
            return KC_RESULT_ALREADY_LOADED;
        fRaiseError("KC_RESOURCE_LOADER::fLoadByteBuffer error resource");
        return KC_RESULT_WRONG_TYPE;
    }
    const KC_FILE_SYSTEM* fileSystem = KC_FILE_SYSTEM::fGetFileSystem();
    if (fReadBounded(resource) != KC_RESULT_OK)
    {
        // A sound or a track that cannot be read would only be silent: the player is told.
        m_last_failure = fileSystem->fLastReadFailure();
        // The box and the error hook are both gated by fFirstFailureOf; m_last_failure is set on
        // every failure.
        if (fFirstFailureOf(resource))
        {
            fTellCantLoad(resource->m_name, m_last_failure);
            fSignalError("Cant load res " + name + ": " + m_last_failure);
        }
        return KC_RESULT_FAIL;
    }
    // The raw bytes read stay as the buffer, only retagged; for a file from a folder, m_size
    // counts the 0 byte that follows them.
    resource->m_type = KC_RESOURCE_BUFFER;
    resource->m_loaded = true;
    ++resource->m_references;
    return KC_RESULT_OK;
}

void* KC_RESOURCE_LOADER::fGetByteBuffer(const std::string& name)
{
    KS_RESOURCE* resource = fResolveName(name);
    if (!resource)
    {
        fRaiseError("No resource named " + name);
        return nullptr;
    }
    // Takes no reference; unlike the load, these errors are raised on every call.
    if (!resource->fIsLoadedByteBuffer())
    {
        fRaiseError("Res not loaded " + name);
        return nullptr;
    }
    return resource->m_object;
}
} // namespace KEL
