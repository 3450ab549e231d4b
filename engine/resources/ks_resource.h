#pragma once
// The record of one named resource: where it lies, what it has become and how
// many users hold it. The loader owns every record for the life of the process.
#include <cstdint>
#include <string>

namespace KEL
{
enum KC_RESOURCE_TYPE : int32_t
{
    KC_RESOURCE_NONE = 0,
    KC_RESOURCE_RAW = 1,    // bytes just read, or a stream just opened, by the file system
    KC_RESOURCE_IMAGE = 2,  // a KC_TEXTURE made by the renderer
    KC_RESOURCE_XML = 4,    // a parsed pugi::xml_document
    KC_RESOURCE_BUFFER = 5, // bytes handed to callers unchanged (sound data)
    KC_RESOURCE_VIDEO = 6,  // a KC_VIDEO playing from the open file
};

class KS_RESOURCE
{
  public:
    // Frees the object a record holds; whoever converts the bytes into an
    // object sets the function that undoes it, so the record knows no object type.
    using KC_RELEASE_FUNCTION = void (*)(KS_RESOURCE* resource);

    std::string m_name;   // name inside its repository
    std::string m_folder; // the repository's name (empty for the main repository)
    std::string m_key;    // the archive password, empty when none
    int32_t m_size = 0;   // bytes in the loaded buffer, or length of the open file
    void* m_object = nullptr;
    int32_t m_references = 0;
    int32_t m_type = KC_RESOURCE_NONE;
    bool m_loaded = false;
    KC_RELEASE_FUNCTION m_release = nullptr; // null: m_object is the file system's bytes or stream
    // The most bytes a read of it may take, from a folder or an archive; a
    // larger file is refused before it is read. 0: the file system's own bound.
    uint64_t m_largest = 0;

    // Splits the path at its last '/': "ui/logo.png" gives the name logo.png and
    // the folder ui/; a path ending in '/' is all name.
    explicit KS_RESOURCE(const std::string& path);
    // Frees the strings only; the object belongs to whoever released it.
    ~KS_RESOURCE() = default;

    static KS_RESOURCE* fCreate(const std::string& path);

    // Frees the object with its release function (the file system's buffer or
    // stream when there is none) when nobody references it. m_object keeps its
    // old value, so it means something only while m_loaded is true.
    static void fRelease(KS_RESOURCE* resource);
    // One user fewer; true when nobody is left.
    static bool fDropReference(KS_RESOURCE* resource);
    static int32_t fGetReferences(const KS_RESOURCE* resource) { return resource->m_references; }
    static int32_t fGetType(const KS_RESOURCE* resource) { return resource->m_type; }
    static void* fGetObject(const KS_RESOURCE* resource) { return resource->m_object; }
    static bool fIsLoaded(const KS_RESOURCE* resource) { return resource->m_loaded; }
    static void fSetLoaded(KS_RESOURCE* resource, bool loaded) { resource->m_loaded = loaded; }

    // The record currently holds this live object (a released record's stale
    // pointer never matches, even when its memory was handed out again).
    bool fHolds(const void* object) const { return m_loaded && object && m_object == object; }
    // Loaded as a byte buffer: the only state in which m_object and m_size are sound data.
    bool fIsLoadedByteBuffer() const { return m_loaded && m_type == KC_RESOURCE_BUFFER; }
};
} // namespace KEL
