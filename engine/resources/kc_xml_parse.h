#pragma once
// Parsing an XML document from bytes so that a damaged file is told apart from
// a whole one. pugixml stops at a NUL byte between two elements and answers
// success, so a disk error that leaves one would silently drop the rest of the
// file; here such a document counts as damaged. Deep nesting can be refused as
// well: the documents this program writes are a few levels deep, and a file
// nested a million levels would later exhaust the stack of recursive code.
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/platform/kc_platform.h"

namespace KEL
{
class KC_XML_PARSE
{
  public:
    // How a parse ended. Whole only when pugixml parsed the text to its end and
    // the document is no deeper than allowed.
    struct KC_PARSED
    {
        pugi::xml_parse_result m_parsed;
        bool m_whole = false;
        bool m_too_large = false; // refused unread: the file is larger than allowed
        std::string m_failure;    // in words, with the offset; empty when whole

        explicit operator bool() const { return m_whole; }
    };

    static constexpr size_t UNLIMITED_DEPTH = 0;

    // Parses size bytes with pugixml's default options and automatic encoding.
    // NUL bytes at the very end (a reader's terminator, a file padded with
    // zeros) are no damage; one before the text's end is. A depth limit other
    // than UNLIMITED_DEPTH refuses documents with elements nested deeper.
    static KC_PARSED fParse(pugi::xml_document& document, const void* bytes, size_t size,
                            size_t depthLimit = UNLIMITED_DEPTH);
    // The same with bytes of std::malloc's (size of them, a 0 byte after them
    // or not), which the document takes and parses in place: it frees them
    // with itself, whether the parse succeeds or not, and they are never copied.
    static KC_PARSED fParseOwned(pugi::xml_document& document, void* bytes, size_t size,
                                 size_t depthLimit = UNLIMITED_DEPTH);
    // The most bytes fParseFile reads unless told otherwise: that of a document.
    static constexpr uint64_t LARGEST_FILE = PLATFORM::LARGEST_XML;

    // Reads the file whole and parses it as above. The failure says when the
    // path is no regular file (a pipe, a folder: refused before it is opened
    // for reading) or cannot be read. A file larger than largest bytes is
    // refused (m_too_large) by its size before it is read, and by what the
    // read gives, which stops past largest bytes; no memory to read it fails
    // with pugixml's out-of-memory status.
    static KC_PARSED fParseFile(pugi::xml_document& document, const std::string& path,
                                size_t depthLimit = UNLIMITED_DEPTH, uint64_t largest = LARGEST_FILE);

    // Offset of the first NUL byte that stands before other bytes, or npos.
    // Text in UTF-16 or UTF-32 (whose characters hold zero bytes) has none.
    static size_t fFindInnerNul(const void* bytes, size_t size);
    // Levels of element nesting: 0 for a document without elements, 1 for a
    // lone root. Walks without recursion.
    static size_t fDepth(const pugi::xml_node& root);

  private:
    // The parse's outcome, with the inner NUL found before it (npos: none)
    // and the depth checked.
    static KC_PARSED fChecked(const pugi::xml_document& document, const pugi::xml_parse_result& parsed,
                              size_t nul, size_t depthLimit);
    // Why a file could not be read, in the reader's words.
    static KC_PARSED fUnread(const std::string& path, const std::string& why, bool tooLarge);
};
} // namespace KEL
