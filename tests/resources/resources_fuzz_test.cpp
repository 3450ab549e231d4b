// Bounded random-mutation runs: damaged ZIP archives and XML documents go
// through the loader with a fixed seed and a fixed number of runs. Nothing may
// crash or read out of bounds (scripts/fuzz-asan runs this under AddressSanitizer),
// every answer must be one of the loader's codes, and whatever a damaged
// archive still hands out must pass its CRC, so it equals an original member.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include <pugixml.hpp>

#include "engine/core/kc_result.h"
#include "engine/resources/kc_repository.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/kc_string_table.h"
#include "engine/resources/ks_resource.h"
#include "resources_fixture.h"

using namespace KEL;
using namespace RESOURCES_TEST;

namespace
{
// A fixed seed makes every run replay the same mutations, so a failing run can be reproduced by
// its number.
constexpr unsigned kSeed = 20261212;
constexpr int kArchiveRuns = 400;
constexpr int kXmlRuns = 1000;

// Damages a byte string with between one and four random edits drawn from six kinds.
class MUTATOR
{
  public:
    explicit MUTATOR(unsigned seed) : m_random(seed) {}

    std::string fMutate(std::string bytes)
    {
        // fBelow(4) gives 0 to 3, hence 1 to 4 edits. The loop stops once the string is empty,
        // because fEdit needs a position inside it.
        int edits = 1 + fBelow(4);
        for (int i = 0; i < edits && !bytes.empty(); ++i)
            fEdit(bytes);
        return bytes;
    }

  private:
    std::mt19937 m_random;

    // Returns 0 to bound - 1; bound must be positive.
    int fBelow(int bound) { return static_cast<int>(m_random() % static_cast<unsigned>(bound)); }
    char fByte() { return static_cast<char>(m_random() & 0xFF); }

    void fEdit(std::string& bytes)
    {
        // A position from 0 to size - 1, used by every kind of edit.
        size_t at = static_cast<size_t>(fBelow(static_cast<int>(bytes.size())));
        switch (fBelow(6))
        {
        case 0: // flip one bit
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << fBelow(8)));
            break;
        case 1: // a random byte
            bytes[at] = fByte();
            break;
        case 2: // an extreme 32-bit value, the usual poison for sizes and offsets
            // Near the end fewer than four bytes are written, so the string never grows here.
            for (int i = 0; i < 4 && at + i < bytes.size(); ++i)
                bytes[at + i] = fBelow(2) ? '\xFF' : '\x00';
            break;
        case 3: // cut the end off
            // Keeps the first at bytes; at 0 empties the string, which ends the edits in fMutate.
            bytes.resize(at);
            break;
        case 4: // insert junk
            bytes.insert(at, static_cast<size_t>(1 + fBelow(16)), fByte());
            break;
        default: // repeat a slice elsewhere
        {
            // At least one byte, since at < size, and at most 64 or what remains after at.
            size_t length = std::min<size_t>(bytes.size() - at, static_cast<size_t>(1 + fBelow(64)));
            std::string slice = bytes.substr(at, length);
            // The insertion point is drawn from the size before the slice goes in.
            bytes.insert(static_cast<size_t>(fBelow(static_cast<int>(bytes.size()))), slice);
        }
        }
    }
};

class RESOURCES_FUZZ : public RESOURCES_FIXTURE
{
};

TEST_F(RESOURCES_FUZZ, DamagedArchivesNeverCrashTheLoader)
{
    // Any member the loader hands out must equal one of these texts, the empty one included.
    std::set<std::string> originals = {fCompressibleText(3000), "short member", "", fCompressibleText(200)};
    fWrite("src/deflated.txt", fCompressibleText(3000));
    fWrite("src/stored.txt", "short member");
    fWrite("src/empty.txt", "");
    fWrite("src/plain/inner.txt", fCompressibleText(200));
    // The first three members are encrypted with password pw. plain/inner.txt is then added to the
    // same archive without a password, so the seed mixes both kinds. "../seed.zip" puts the
    // archive in the Resources folder.
    ASSERT_TRUE(fZip(fPath("src"), "../seed.zip", "-P pw", {"deflated.txt", "stored.txt", "empty.txt"}));
    ASSERT_TRUE(fZip(fPath("src"), "../seed.zip", "", {"plain/inner.txt"}));
    std::string seed = fReadFile(fPath("seed.zip"));

    MUTATOR mutator(kSeed);
    int readable = 0;
    for (int run = 0; run < kArchiveRuns; ++run)
    {
        // Each run overwrites damaged.zip and uses a fresh loader, so nothing carries over between
        // runs.
        fWrite("damaged.zip", mutator.fMutate(seed));
        KC_RESOURCE_LOADER loader;
        // Giving "pw" lets encrypted members that survive the damage be decrypted.
        int added = loader.fAddRepository("damaged.zip", "pw");
        ASSERT_TRUE(added == KC_RESULT_OK || added == KC_RESULT_FAIL) << "run " << run;
        if (added != KC_RESULT_OK)
            continue;
        for (const auto& [name, record] : loader.fFindRepository("damaged.zip")->m_entries)
        {
            // Members are named as the repository name, a space, then the member name.
            int loaded = loader.fLoadByteBuffer("damaged.zip " + name);
            ASSERT_TRUE(loaded == KC_RESULT_OK || loaded == KC_RESULT_FAIL ||
                        loaded == KC_RESULT_ALREADY_LOADED)
                << "run " << run << " member " << name << " answered " << loaded;
            if (loaded != KC_RESULT_OK)
                continue;
            ++readable;
            // A loaded byte buffer is m_size bytes at m_object.
            std::string bytes(static_cast<char*>(record->m_object), static_cast<size_t>(record->m_size));
            EXPECT_EQ(originals.count(bytes), 1u) << "run " << run << " member " << name;
        }
    }
    // Guards against damage so heavy that no member ever loads and the content check never runs.
    EXPECT_GT(readable, 0) << "some damage leaves members readable";
}

TEST_F(RESOURCES_FUZZ, DamagedXmlNeverCrashesTheLoaderOrTheStringTable)
{
    // The seed covers entities, CDATA, an ss:Index cell, a comment and a processing instruction,
    // so mutations reach each of those parser paths.
    std::string seed =
        "<?xml version=\"1.0\"?>\n<Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">"
        "<Worksheet ss:Name=\"s\"><Table>"
        "<Row><Cell><Data ss:Type=\"String\">key</Data></Cell><Cell><Data>en &amp; &#233;</Data></Cell></Row>"
        "<Row><Cell><Data><![CDATA[<raw>]]></Data></Cell><Cell ss:Index=\"3\"><Data>x</Data></Cell></Row>"
        "<!-- comment --><?pi data?>"
        "</Table></Worksheet></Workbook>\n";
    MUTATOR mutator(kSeed + 1);
    for (int run = 0; run < kXmlRuns; ++run)
    {
        // Seven file names rotate under xml/, and each run rewrites one of them.
        std::string name = "doc" + std::to_string(run % 7) + ".xml";
        fWrite("xml/" + name, mutator.fMutate(seed));
        KC_RESOURCE_LOADER loader;
        // A plain folder is added as a repository, with or without a password on alternate runs,
        // and is expected to succeed either way.
        ASSERT_EQ(loader.fAddRepository("xml", run % 2 ? "pw" : ""), KC_RESULT_OK);
        pugi::xml_document* document = loader.fLoadXmlDoc(name);
        // Even a damaged document must come back as a document, never as null.
        ASSERT_NE(document, nullptr) << "run " << run;
        KC_STRING_TABLE table;
        // The column argument cycles through 1 to 3; any row count must be zero or more.
        int rows = table.fLoad(document, 1 + run % 3, 0);
        ASSERT_GE(rows, 0);
        table.fGetValue("key");
        // The row asked for has the index of the count returned, an edge value that must not
        // crash.
        table.fGetValueByRow(rows);
        // A name already loaded as XML is refused as a byte buffer.
        ASSERT_EQ(loader.fLoadByteBuffer(name), KC_RESULT_WRONG_TYPE);
    }
}
} // namespace
