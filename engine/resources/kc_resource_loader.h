#pragma once
// The one path by which the engine and the game obtain resources by name: the
// main repository (the files directly inside Resources), named repositories
// (folders or ZIP archives under Resources, most with a password), and what the
// records become: images, XML documents and byte buffers, counted by references.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/kc_xml_parse.h"

// The video operations live beside the video player (engine/sound).
#define KC_RESOURCE_LOADER_OPENS_VIDEOS

namespace KEL
{
class KC_REPOSITORY;
class KC_TEXTURE;
class KC_VIDEO;
class KS_RESOURCE;

class KC_RESOURCE_LOADER
{
  public:
    std::map<std::string, KS_RESOURCE*> m_main;
    std::vector<KC_REPOSITORY*> m_repositories;
    KS_RESOURCE* m_last = nullptr; // the record most recently created or found

    KC_RESOURCE_LOADER();
    // The game's loader lives until the process ends; a private one (tests, a
    // preloader) frees everything it made when it goes.
    ~KC_RESOURCE_LOADER();
    KC_RESOURCE_LOADER(const KC_RESOURCE_LOADER&) = delete;
    KC_RESOURCE_LOADER& operator=(const KC_RESOURCE_LOADER&) = delete;

    // Who tells of a resource that cannot be used. The loader tells with a
    // box (or its log, as each operation says), once a session for each
    // resource: a resource asked for again and again (a font by every screen
    // that draws with it) is told of at its first failure, never at the
    // repeats. A caller with its own words for the failure tells it itself,
    // and finds the loader's reason in fLastFailure.
    enum KC_TELLER
    {
        KC_LOADER_TELLS,
        KC_CALLER_TELLS,
    };
    // Why the last load that failed did, in words for a message: which file
    // or archive failed and why, or that no resource has the name.
    const std::string& fLastFailure() const { return m_last_failure; }
    // Tells of a resource the caller was given but cannot use (a picture too
    // small for what it is for) as the loader tells of one it cannot give:
    // its box, with the name and on a line of its own the reason, once a
    // session together with the loader's own failures of that resource.
    void fTellUnusable(const std::string& name, const std::string& why);
    // The same for the file whose document holds the node (a font's
    // description refused for its numbers, say). False, with nothing told,
    // when no document of this loader holds it: the caller says it its way.
    bool fTellUnusable(const pugi::xml_node& inside, const std::string& why);

    // Catalogue -----------------------------------------------------------------
    // 1 registered; -1 null name, nothing there, nothing listed; -110 already
    // registered with the same number of entries (nothing changes, the first
    // password stays). The empty name registers the main repository.
    int fAddRepository(const char* name, const char* password);
    KC_REPOSITORY* fFindRepository(const std::string& name) const;
    // Main repository first, then the repositories in registration order.
    KS_RESOURCE* fFindEntry(const std::string& name);
    // "name" looks everywhere; "repo name" (one blank) looks in that repository
    // alone, or everywhere for the whole text when no such repository exists;
    // two or more blanks find nothing.
    KS_RESOURCE* fResolveName(const std::string& name);
    // The loaded record holding the object (a released record never matches).
    KS_RESOURCE* fFindEntryByObject(const void* object);
    int fFreeUnreferenced();
    int fCountUnreferencedMain() const;
    int fMoveToMain(KC_REPOSITORY* repository);
    int fMoveRepository(const std::string& target, const std::string& source);

    // Images --------------------------------------------------------------------
    // The texture, or the renderer's default texture on any failure; adds one
    // reference when a record was found.
    KC_TEXTURE* fLoadImage(const std::string& name);
    KC_TEXTURE* fCreateImage(KS_RESOURCE* resource);
    // 0 already an image; 1 made now; -112 made now as the default texture; -1 no record.
    int fTestImage(const char* name);
    KC_TEXTURE* fGetLoadedImage(const char* name);
    // Drops one reference of the record holding the texture; false when none does.
    bool fReleaseImage(KC_TEXTURE* texture);
    bool fDropObjectReference(const void* object);
    // 1 freed; 0 not freed (unknown, not loaded, still referenced); -1 null.
    int fFreeImage(KC_TEXTURE* texture);

    // XML documents ---------------------------------------------------------------
    // The parsed document with one reference more, or null. A document with a
    // syntax error (or cut short by a NUL byte) is reported and kept as far as
    // it was parsed: callers that must not use half a file ask fIsWholeXmlDoc.
    pugi::xml_document* fLoadXmlDoc(const std::string& name, KC_TELLER teller = KC_LOADER_TELLS);
    // How the document held by a loaded record was parsed; null when no
    // loaded record holds it.
    const KC_XML_PARSE::KC_PARSED* fGetParseResult(const pugi::xml_document* document);
    // The document is held by a loaded record and was parsed to its end.
    bool fIsWholeXmlDoc(const pugi::xml_document* document);
    pugi::xml_document* fParseXml(KS_RESOURCE* resource, KC_TELLER teller = KC_LOADER_TELLS);
    // 0 already a document; 1 parsed now; -1 no record or unreadable.
    int fTestXmlDoc(const char* name);
    pugi::xml_document* fGetLoadedXmlDoc(const char* name);
    // Gives back the reference the caller's fLoadXmlDoc took and frees the
    // document when nobody else holds it: 1 freed; 0 still held by another
    // load, or no loaded record holds it; -1 null.
    int fXmlDocFree(pugi::xml_document* document);

    // Byte buffers ----------------------------------------------------------------
    // 1 loaded (one reference more); -117 already a byte buffer; -118 loaded as
    // another type; -1 no record or unreadable.
    int fLoadByteBuffer(const std::string& name);
    // The bytes of a record loaded as a byte buffer, else null.
    void* fGetByteBuffer(const std::string& name);

    // Bounds --------------------------------------------------------------------------
    // The most bytes a read of every resource whose name (inside its
    // repository) matches the shell pattern may take ("pk*lv*.xml", "*.fnt",
    // "tiles.xml"), from a folder or an archive alike. A larger one is refused
    // unread, as a damaged file is. The first pattern set that matches counts;
    // setting a pattern again changes its bound. Names no pattern matches are
    // bounded by the file system alone.
    void fSetLargest(const std::string& pattern, uint64_t bytes);
    // The bound of that name; 0 when no pattern matches.
    uint64_t fLargestFor(const std::string& name) const;

    // Videos ------------------------------------------------------------------------
    // The record's player (made on first use) with one reference more, or null
    // after "Resource not found " and the error hook.
    KC_VIDEO* fOpenVideo(const std::string& name);
    // Opens the record's file (folders and the main repository only) and makes its player.
    KC_VIDEO* fCreateVideo(KS_RESOURCE* resource);

  private:
    std::vector<std::unique_ptr<KS_RESOURCE>> m_owned; // every record ever made, for the destructor
    // How each record's document was parsed, replaced at every parse.
    std::map<const KS_RESOURCE*, KC_XML_PARSE::KC_PARSED> m_parses;
    std::vector<std::pair<std::string, uint64_t>> m_largest; // pattern and bound, in the order set
    std::set<const KS_RESOURCE*> m_told;                     // records whose failure has been told
    std::set<std::string> m_told_missing;                    // names that found no record, told
    std::set<std::string> m_told_archives;                   // archives that could not be registered, told
    std::string m_last_failure;
    // True at the first failure of the record (or of the name that found
    // none) in this session, when it is to be told; false at every later one.
    bool fFirstFailureOf(const KS_RESOURCE* resource) { return m_told.insert(resource).second; }
    bool fFirstMissing(const std::string& name) { return m_told_missing.insert(name).second; }
    static void fTellCantLoad(const std::string& name, const std::string& why);
    // The loader's box for the record, at its first failure of the session.
    void fTellOnce(const KS_RESOURCE* resource, const std::string& why);
    // The loaded record whose document holds the node; null when none does.
    KS_RESOURCE* fFindDocumentHolding(const pugi::xml_node& node);
    // Reads the record's bytes through the file system, within its bound.
    int fReadBounded(KS_RESOURCE* resource) const;
    KS_RESOURCE* fNewRecord(const std::string& path);
    int fAddMainRepository();
    int fFreeObject(const void* object, const char* method);
    // For the test operations: -1 no record; 0 already loaded as that type; 1 to be made now.
    int fFindToTest(const char* name, int32_t type, KS_RESOURCE*& resource);
};
} // namespace KEL
