/*
 * Parses XML text into pugixml documents and says, beyond pugixml's own result, whether the text
 * was parsed to its end. fParse and fParseOwned both end in fChecked, which turns a syntax error,
 * a NUL byte found before parsing, or nesting deeper than the limit into a failed status with a
 * message in m_failure. Only when none of these applies is m_whole set. fParseFile reads the file
 * within a byte bound and gives the bytes to the document; when the read fails, fUnread words the
 * failure.
 */
#include "engine/resources/kc_xml_parse.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/platform/kc_platform.h"

namespace KEL
{
namespace
{
// Text whose characters hold zero bytes: a UTF-16 or UTF-32 byte order mark,
// or a first character with a zero byte, as pugixml's own detection sees them.
bool fIsWideText(const unsigned char* bytes, size_t size)
{
    // A UTF-16 mark in either byte order; a UTF-32 little-endian mark begins with FF FE too.
    if (size >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE)))
        return true;
    // ASCII "<a" has no zero byte, while UTF-16LE "<" is 3C 00 and so counts as wide.
    return size >= 2 && (bytes[0] == 0 || bytes[1] == 0);
}

KEL::KC_XML_PARSE::KC_PARSED fFailed(const std::string& failure)
{
    KEL::KC_XML_PARSE::KC_PARSED result;
    // Marks the result as failed; callers that know better set a more exact status.
    result.m_parsed.status = pugi::status_io_error;
    result.m_failure = failure;
    return result;
}

// The reason alone: the caller names the file in its own words.
std::string fWithoutPath(const std::string& why, const std::string& path)
{
    // Strips a leading "path " only: with path "a.xml", the text "a.xml is too large" becomes "is
    // too large"; any other text is kept unchanged.
    return why.compare(0, path.size() + 1, path + " ") == 0 ? why.substr(path.size() + 1) : why;
}
} // namespace

size_t KC_XML_PARSE::fFindInnerNul(const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    // In wide text, zero bytes are parts of characters, so there is nothing to find.
    if (!bytes || fIsWideText(bytes, size))
        return std::string::npos;
    size_t end = size;
    // NUL padding at the end is ignored: "<a/>\0\0" finds nothing, but "<a>\0</a>" answers 3.
    while (end > 0 && bytes[end - 1] == 0)
        --end;
    const void* found = std::memchr(bytes, 0, end);
    return found ? static_cast<size_t>(static_cast<const unsigned char*>(found) - bytes) : std::string::npos;
}

// An iterative walk in document order that counts only elements. For "<a><b/></a>", a is at depth
// 1 and b at depth 2, so the answer is 2.
size_t KC_XML_PARSE::fDepth(const pugi::xml_node& root)
{
    size_t deepest = 0;
    size_t depth = 0;
    pugi::xml_node node = root.first_child();
    while (node)
    {
        if (node.type() == pugi::node_element)
        {
            ++depth;
            deepest = std::max(deepest, depth);
            if (node.first_child())
            {
                node = node.first_child();
                continue;
            }
            --depth;
        }
        // Climbs until an ancestor has a next sibling, stopping at the root's own children so the
        // walk never leaves the tree.
        while (node && !node.next_sibling() && node.parent() != root)
        {
            node = node.parent();
            --depth; // only elements have children
        }
        node = node ? node.next_sibling() : node;
    }
    return deepest;
}

KC_XML_PARSE::KC_PARSED KC_XML_PARSE::fParse(pugi::xml_document& document, const void* bytes, size_t size,
                                             size_t depthLimit)
{
    return fChecked(document, document.load_buffer(bytes, size, pugi::parse_default, pugi::encoding_auto),
                    fFindInnerNul(bytes, size), depthLimit);
}

KC_XML_PARSE::KC_PARSED KC_XML_PARSE::fParseOwned(pugi::xml_document& document, void* bytes, size_t size,
                                                  size_t depthLimit)
{
    // Looked for before the parse, which writes its own NUL bytes into the text.
    const size_t nul = fFindInnerNul(bytes, size);
    return fChecked(document,
                    document.load_buffer_inplace_own(bytes, size, pugi::parse_default, pugi::encoding_auto),
                    nul, depthLimit);
}

KC_XML_PARSE::KC_PARSED KC_XML_PARSE::fChecked(const pugi::xml_document& document,
                                               const pugi::xml_parse_result& parsed, size_t nul,
                                               size_t depthLimit)
{
    KC_PARSED result;
    result.m_parsed = parsed;
    // A syntax error keeps pugixml's status and offset, and the document keeps what was parsed
    // before the error.
    if (!result.m_parsed)
    {
        result.m_failure = std::string(result.m_parsed.description()) + " at offset " +
                           std::to_string(result.m_parsed.offset);
        return result;
    }
    // A parse that pugixml accepted is still failed here, so the result tests false at the NUL's
    // offset.
    if (nul != std::string::npos)
    {
        result.m_parsed.status = pugi::status_bad_pcdata;
        result.m_parsed.offset = static_cast<ptrdiff_t>(nul);
        result.m_failure = "a NUL byte at offset " + std::to_string(nul) + " ends the text early";
        return result;
    }
    // The walk runs only when a limit is given.
    if (depthLimit != UNLIMITED_DEPTH && fDepth(document) > depthLimit)
    {
        result.m_parsed.status = pugi::status_bad_start_element;
        result.m_failure = "elements nested deeper than " + std::to_string(depthLimit) + " levels";
        return result;
    }
    result.m_whole = true;
    return result;
}

KC_XML_PARSE::KC_PARSED KC_XML_PARSE::fParseFile(pugi::xml_document& document, const std::string& path,
                                                 size_t depthLimit, uint64_t largest)
{
    document.reset();
    char* bytes = nullptr;
    size_t size = 0;
    std::string why;
    bool tooLarge = false;
    // A file too big for memory is reported as out of memory rather than thrown.
    try
    {
        why = PLATFORM::fReadRegularFile(path, bytes, size, largest, &tooLarge);
    }
    catch (const std::bad_alloc&)
    {
        KC_PARSED result = fFailed("cannot be read: no memory for it");
        result.m_parsed.status = pugi::status_out_of_memory;
        return result;
    }
    if (!why.empty())
        return fUnread(path, why, tooLarge);
    // The document keeps the bytes it was parsed from: they are read once, never copied.
    return fParseOwned(document, bytes, size, depthLimit);
}

KC_XML_PARSE::KC_PARSED KC_XML_PARSE::fUnread(const std::string& path, const std::string& why, bool tooLarge)
{
    // A missing file is told as such; the path is looked at only now.
    struct stat status;
    // errno is read right after stat, so it describes stat's own failure; only ENOENT becomes
    // file-not-found, and every other reason stays an I/O error.
    if (!tooLarge && stat(path.c_str(), &status) != 0)
    {
        KC_PARSED result = fFailed("cannot be opened: " + std::string(std::strerror(errno)));
        if (errno == ENOENT)
            result.m_parsed.status = pugi::status_file_not_found;
        return result;
    }
    // The file exists, or it was refused for its size, so the platform's reason is used with the
    // path taken off.
    KC_PARSED result = fFailed(fWithoutPath(why, path));
    result.m_too_large = tooLarge;
    return result;
}
} // namespace KEL
