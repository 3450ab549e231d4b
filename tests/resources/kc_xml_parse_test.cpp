// A document read whole is parsed where its bytes lie: the bytes read are
// handed to the document, never copied once more, so that reading a
// document costs its size once. The checks of a whole document hold there too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <pugixml.hpp>

#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/kc_xml_parse.h"
#include "resources_fixture.h"

namespace
{
using namespace KEL;

// The bytes pugixml asks for while it is installed; pugixml frees with free(),
// as it frees the bytes a document was handed.
class PUGI_ALLOCATIONS
{
  public:
    PUGI_ALLOCATIONS()
        : m_allocate(pugi::get_memory_allocation_function()),
          m_deallocate(pugi::get_memory_deallocation_function())
    {
        gBytes = 0;
        pugi::set_memory_management_functions(&fAllocate, &std::free);
    }
    ~PUGI_ALLOCATIONS() { pugi::set_memory_management_functions(m_allocate, m_deallocate); }
    static size_t fBytes() { return gBytes; }

  private:
    static void* fAllocate(size_t size)
    {
        gBytes += size;
        return std::malloc(size);
    }
    static inline size_t gBytes = 0;
    pugi::allocation_function m_allocate;
    pugi::deallocation_function m_deallocate;
};

// One element holding a text of that many bytes: the document is as large.
std::string fLargeDocument(size_t bytes)
{
    return "<text>" + std::string(bytes, 'x') + "</text>";
}

class XML_PARSE : public RESOURCES_TEST::RESOURCES_FIXTURE
{
};

TEST_F(XML_PARSE, ADocumentReadWholeIsParsedWhereItsBytesWereReadWithoutACopy)
{
    constexpr size_t kcSIZE = 1u << 20;
    fWrite("docs/large.xml", fLargeDocument(kcSIZE));
    KC_RESOURCE_LOADER loader;
    ASSERT_EQ(loader.fAddRepository("docs", nullptr), 1);
    {
        PUGI_ALLOCATIONS allocations;
        pugi::xml_document* document = loader.fLoadXmlDoc("docs large.xml");
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(loader.fIsWholeXmlDoc(document));
        EXPECT_EQ(std::strlen(document->child("text").text().get()), kcSIZE);
        EXPECT_LT(PUGI_ALLOCATIONS::fBytes(), kcSIZE / 8) << "the text was copied";
        loader.fXmlDocFree(document);
    }
    {
        PUGI_ALLOCATIONS allocations;
        pugi::xml_document document;
        ASSERT_TRUE(KC_XML_PARSE::fParseFile(document, fPath("docs/large.xml")));
        EXPECT_EQ(std::strlen(document.child("text").text().get()), kcSIZE);
        EXPECT_LT(PUGI_ALLOCATIONS::fBytes(), kcSIZE / 8) << "the text was copied";
    }
}

// Handed bytes are checked as bytes given to read are: a NUL byte inside the
// text is damage, those after it are none, and the depth is held; the
// document frees them whether it is whole or not.
TEST_F(XML_PARSE, HandedBytesAreCheckedAsGivenOnesAre)
{
    struct CASE
    {
        const char* m_what;
        std::string m_text;
        size_t m_depth;
        bool m_whole;
        const char* m_failure;
    };
    const CASE cases[] = {
        {"whole", "<a><b/></a>", 2, true, ""},
        {"with the reader's 0 after it", std::string("<a><b/></a>\0", 12), 2, true, ""},
        {"a NUL inside", std::string("<a/>\0<b/>", 9), 2, false,
         "a NUL byte at offset 4 ends the text early"},
        {"too deep", "<a><b><c/></b></a>", 2, false, "elements nested deeper than 2 levels"},
        {"broken", "<a><b></a>", 2, false, "Start-end tags mismatch at offset 8"},
        {"nothing", "", 2, false, "No document element found at offset 0"},
    };
    for (const CASE& each : cases)
    {
        SCOPED_TRACE(each.m_what);
        void* bytes = std::malloc(each.m_text.size() + 1);
        std::memcpy(bytes, each.m_text.data(), each.m_text.size());
        pugi::xml_document handed;
        KC_XML_PARSE::KC_PARSED parsed =
            KC_XML_PARSE::fParseOwned(handed, bytes, each.m_text.size(), each.m_depth);
        pugi::xml_document given;
        KC_XML_PARSE::KC_PARSED same =
            KC_XML_PARSE::fParse(given, each.m_text.data(), each.m_text.size(), each.m_depth);
        EXPECT_EQ(bool(parsed), each.m_whole);
        EXPECT_EQ(parsed.m_failure, each.m_failure);
        EXPECT_EQ(same.m_failure, parsed.m_failure);
        EXPECT_EQ(same.m_parsed.status, parsed.m_parsed.status);
    }
}
} // namespace
