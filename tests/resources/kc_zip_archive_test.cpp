#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <random>

#include <crypt.h>
#include <zlib.h>

#include "engine/core/kc_result.h"
#include "engine/resources/kc_zip_archive.h"
#include "resources_fixture.h"

using namespace KEL;
using namespace RESOURCES_TEST;

namespace
{
class ZIP_ARCHIVE : public RESOURCES_FIXTURE
{
  protected:
    // Reads one member; the bytes come back as a string, the result in result.
    std::string fRead(const std::string& archive, const std::string& member, const std::string& password,
                      int& result)
    {
        KC_ZIP_ARCHIVE zip(fPath(archive));
        char* bytes = nullptr;
        int32_t size = -1;
        result = zip.fReadMember(member, password, bytes, size);
        if (result != KC_RESULT_OK)
        {
            EXPECT_EQ(bytes, nullptr);
            return {};
        }
        EXPECT_EQ(bytes[size], 0) << "a 0 follows the data";
        std::string content(bytes, static_cast<size_t>(size));
        std::free(bytes);
        return content;
    }

    std::string fReadOk(const std::string& archive, const std::string& member, const std::string& password)
    {
        int result = 0;
        std::string content = fRead(archive, member, password, result);
        EXPECT_EQ(result, KC_RESULT_OK) << archive << " " << member;
        return content;
    }

    int fResult(const std::string& archive, const std::string& member, const std::string& password)
    {
        int result = 0;
        fRead(archive, member, password, result);
        return result;
    }

    // Flips one byte of the file at the offset from its start.
    void fDamage(const std::string& relative, size_t offset)
    {
        std::string bytes = fReadFile(fPath(relative));
        ASSERT_LT(offset, bytes.size());
        bytes[offset] = static_cast<char>(bytes[offset] ^ 0x5A);
        fWrite(relative, bytes);
    }

    static std::string fRandomBytes(size_t count, unsigned seed)
    {
        std::mt19937 random(seed);
        std::string bytes(count, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random() & 0xFF);
        return bytes;
    }
};

TEST_F(ZIP_ARCHIVE, PasswordMembersStoredAndDeflatedReadBack)
{
    std::string text = fCompressibleText(20000);
    std::string noise = fRandomBytes(3000, 7);
    fWrite("src/text.txt", text);
    fWrite("src/noise.bin", noise);
    fWrite("src/empty", "");
    ASSERT_TRUE(fZip(fPath("src"), "../deflated.zip", "-P secret", {"text.txt", "noise.bin", "empty"}));
    ASSERT_TRUE(fZip(fPath("src"), "../stored.zip", "-0 -P secret", {"text.txt", "noise.bin"}));
    // Written to a pipe, zip describes each member after its data.
    ASSERT_TRUE(
        std::system(("cd '" + fPath("src") + "' && zip -q -X -P secret - text.txt noise.bin > ../piped.zip")
                        .c_str()) == 0);
    for (const char* archive : {"deflated.zip", "stored.zip", "piped.zip"})
    {
        EXPECT_EQ(fReadOk(archive, "text.txt", "secret"), text) << archive;
        EXPECT_EQ(fReadOk(archive, "noise.bin", "secret"), noise) << archive;
    }
    EXPECT_EQ(fReadOk("deflated.zip", "empty", "secret"), "");
}

TEST_F(ZIP_ARCHIVE, WrongPasswordFailsInsteadOfGivingGarbage)
{
    fWrite("src/text.txt", fCompressibleText(5000));
    fWrite("src/small.txt", "tiny");
    ASSERT_TRUE(fZip(fPath("src"), "../pack.zip", "-P right", {"text.txt", "small.txt"}));
    // Some wrong passwords pass the one-byte header check; the CRC catches them.
    for (const char* wrong : {"wrong", "Right", "righ", "right ", "x", "0", "password", "secret"})
    {
        EXPECT_EQ(fResult("pack.zip", "text.txt", wrong), KC_RESULT_FAIL) << wrong;
        EXPECT_EQ(fResult("pack.zip", "small.txt", wrong), KC_RESULT_FAIL) << wrong;
    }
    EXPECT_EQ(fResult("pack.zip", "small.txt", ""), KC_RESULT_FAIL);
}

TEST_F(ZIP_ARCHIVE, UnencryptedMembersReadAsTheyAreWithAnyPassword)
{
    fWrite("src/plain.txt", fCompressibleText(4000));
    fWrite("src/secret.txt", "hidden");
    ASSERT_TRUE(fZip(fPath("src"), "../mixed.zip", "-P pw", {"secret.txt"}));
    ASSERT_TRUE(fZip(fPath("src"), "../mixed.zip", "", {"plain.txt"}));
    EXPECT_EQ(fReadOk("mixed.zip", "plain.txt", "pw"), fCompressibleText(4000));
    EXPECT_EQ(fReadOk("mixed.zip", "plain.txt", "anything"), fCompressibleText(4000));
    EXPECT_EQ(fReadOk("mixed.zip", "secret.txt", "pw"), "hidden");
}

TEST_F(ZIP_ARCHIVE, DamagedDataFailsTheCrc)
{
    std::string noise = fRandomBytes(2000, 3);
    fWrite("src/noise.bin", noise);
    ASSERT_TRUE(fZip(fPath("src"), "../plain.zip", "-0", {"noise.bin"}));
    ASSERT_TRUE(fZip(fPath("src"), "../locked.zip", "-0 -P pw", {"noise.bin"}));
    // The local header is 30 bytes and the name 9: damage the middle of the data.
    fDamage("plain.zip", 30 + 9 + 1000);
    fDamage("locked.zip", 30 + 9 + 1000);
    EXPECT_EQ(fResult("plain.zip", "noise.bin", "pw"), KC_RESULT_FAIL);
    EXPECT_EQ(fResult("locked.zip", "noise.bin", "pw"), KC_RESULT_FAIL);
}

TEST_F(ZIP_ARCHIVE, MissingMembersAndBrokenArchives)
{
    fWrite("src/a.txt", "a");
    ASSERT_TRUE(fZip(fPath("src"), "../pack.zip", "-P pw", {"a.txt"}));
    EXPECT_EQ(fResult("pack.zip", "b.txt", "pw"), KC_RESULT_NOT_FOUND);
    EXPECT_EQ(fResult("pack.zip", "A.txt", "pw"), KC_RESULT_NOT_FOUND);
    fWrite("junk.zip", "PK\x03\x04 but nothing after");
    EXPECT_EQ(fResult("junk.zip", "a.txt", "pw"), KC_RESULT_FAIL);
    EXPECT_EQ(fResult("none.zip", "a.txt", "pw"), KC_RESULT_FAIL);
    EXPECT_FALSE(KC_ZIP_ARCHIVE(fPath("none.zip")).fIsOpen());
}

// Other tools check an encrypted member against the CRC's high byte rather than
// the file time; zip always writes the time form, so this archive is made by hand.
std::string fLittleEndian(uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

std::string fHandMadeEncryptedZip(const std::string& name, const std::string& content, const char* password)
{
    static unsigned long table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = get_crc_table()[i];
    uint32_t crc =
        crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size()));
    unsigned long keys[3];
    init_keys(password, keys, table);
    std::string data;
    int t = 0;
    for (int i = 0; i < 12; ++i)
    {
        int plain = i == 11 ? static_cast<int>(crc >> 24) : 17 * i;
        data += static_cast<char>(zencode(keys, table, plain, t));
    }
    for (char c : content)
        data += static_cast<char>(zencode(keys, table, static_cast<unsigned char>(c), t));

    auto common = [&](void)
    {
        return fLittleEndian(20, 2) + fLittleEndian(1, 2) /* encrypted, no descriptor */ +
               fLittleEndian(0, 2) + fLittleEndian(0x5A210000, 4) + fLittleEndian(crc, 4) +
               fLittleEndian(static_cast<uint32_t>(data.size()), 4) +
               fLittleEndian(static_cast<uint32_t>(content.size()), 4) +
               fLittleEndian(static_cast<uint32_t>(name.size()), 2) + fLittleEndian(0, 2);
    };
    std::string local = fLittleEndian(0x04034B50, 4) + common() + name + data;
    std::string central = fLittleEndian(0x02014B50, 4) + fLittleEndian(20, 2) + common() +
                          fLittleEndian(0, 2) + fLittleEndian(0, 2) + fLittleEndian(0, 2) +
                          fLittleEndian(0, 4) + fLittleEndian(0, 4) + name;
    std::string end = fLittleEndian(0x06054B50, 4) + fLittleEndian(0, 2) + fLittleEndian(0, 2) +
                      fLittleEndian(1, 2) + fLittleEndian(1, 2) +
                      fLittleEndian(static_cast<uint32_t>(central.size()), 4) +
                      fLittleEndian(static_cast<uint32_t>(local.size()), 4) + fLittleEndian(0, 2);
    return local + central + end;
}

TEST_F(ZIP_ARCHIVE, CrcCheckByteWhenNoDataDescriptor)
{
    fWrite("hand.zip", fHandMadeEncryptedZip("note.txt", "checked by the crc", "key"));
    EXPECT_EQ(fReadOk("hand.zip", "note.txt", "key"), "checked by the crc");
    EXPECT_EQ(fResult("hand.zip", "note.txt", "kex"), KC_RESULT_FAIL);
}
} // namespace

namespace
{
std::string fTake(KC_ZIP_ARCHIVE& zip, const std::string& member, const std::string& password, int& result)
{
    char* bytes = nullptr;
    int32_t size = 0;
    result = zip.fReadMember(member, password, bytes, size);
    if (result != KC_RESULT_OK)
        return {};
    std::string content(bytes, static_cast<size_t>(size));
    std::free(bytes);
    return content;
}

TEST_F(ZIP_ARCHIVE, ReadsOfAnUnchangedArchiveShareOneOpening)
{
    fWrite("src/a.txt", "alpha");
    fWrite("src/b.txt", "beta");
    ASSERT_TRUE(fZip(fPath("src"), "../kept.zip", "-P pw", {"a.txt", "b.txt"}));
    KC_ZIP_ARCHIVE zip(fPath("kept.zip"));
    int result = 0;
    for (int round = 0; round < 3; ++round)
    {
        EXPECT_EQ(fTake(zip, "a.txt", "pw", result), "alpha");
        EXPECT_EQ(fTake(zip, "b.txt", "pw", result), "beta");
    }
    EXPECT_EQ(zip.fOpenCount(), 1);

    // Only the modification time moves, by one nanosecond: the file counts as changed.
    struct stat status;
    ASSERT_EQ(stat(fPath("kept.zip").c_str(), &status), 0);
    struct timespec times[2] = {status.st_atim, status.st_mtim};
    times[1].tv_nsec = (times[1].tv_nsec + 1) % 1000000000;
    ASSERT_EQ(utimensat(AT_FDCWD, fPath("kept.zip").c_str(), times, 0), 0);
    EXPECT_EQ(fTake(zip, "a.txt", "pw", result), "alpha");
    EXPECT_EQ(zip.fOpenCount(), 2);
    EXPECT_EQ(fTake(zip, "b.txt", "pw", result), "beta");
    EXPECT_EQ(zip.fOpenCount(), 2);
}

TEST_F(ZIP_ARCHIVE, FailuresSayWhy)
{
    fWrite("src/a.txt", fCompressibleText(4000));
    ASSERT_TRUE(fZip(fPath("src"), "../locked.zip", "-P right", {"a.txt"}));
    fWrite("junk.zip", "this is no archive at all, just text long enough to look like a file");
    struct CASE
    {
        const char* m_archive;
        const char* m_member;
        const char* m_password;
        const char* m_reason;
    } cases[] = {
        {"locked.zip", "a.txt", "wrong", "wrong password"},
        {"locked.zip", "a.txt", "", "no password"},
        {"locked.zip", "b.txt", "right", "no member named b.txt"},
        {"junk.zip", "a.txt", "right", "not a ZIP archive"},
        {"absent.zip", "a.txt", "right", "not a regular file"},
    };
    for (const CASE& test : cases)
    {
        KC_ZIP_ARCHIVE zip(fPath(test.m_archive));
        int result = 0;
        fTake(zip, test.m_member, test.m_password, result);
        EXPECT_NE(result, KC_RESULT_OK) << test.m_archive;
        EXPECT_NE(zip.fLastFailure().find(test.m_reason), std::string::npos)
            << test.m_archive << ": " << zip.fLastFailure();
    }
}
} // namespace

// The most bytes one stream gave, of all that zlib inflated in this program:
// zlib's own inflate stands behind this one (the program's definition comes
// before the library's), so a test sees how far an archive let a stream run,
// however the archive drives it.
namespace
{
std::atomic<uint64_t> gLongestInflation{0};
}

extern "C" int inflate(z_streamp stream, int flush)
{
    using INFLATE = int (*)(z_streamp, int);
    static const auto zlibs = reinterpret_cast<INFLATE>(dlsym(RTLD_NEXT, "inflate"));
    const int status = zlibs(stream, flush);
    uint64_t longest = gLongestInflation;
    while (stream->total_out > longest &&
           !gLongestInflation.compare_exchange_weak(longest, stream->total_out))
    {
    }
    return status;
}

namespace
{
// Where a member's sizes lie: the local header's (offsets 18 and 22 from its
// signature) and the central directory's (20 and 24 from its own).
void fSetDeclaredSize(std::string& archive, uint32_t size)
{
    const auto put = [&archive](size_t at, uint32_t value)
    {
        for (int byte = 0; byte < 4; ++byte)
            archive[at + size_t(byte)] = char((value >> (8 * byte)) & 0xFF);
    };
    const size_t local = archive.find(std::string("PK\x03\x04", 4));
    const size_t central = archive.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(local, std::string::npos);
    ASSERT_NE(central, std::string::npos);
    put(local + 22, size);
    put(central + 24, size);
}

// A member is taken up to the bound its reader gives: past it, it is refused
// on the size its header declares, before anything is allocated or inflated
// for it; and a header that declares less than the member holds stops the
// inflation at what it declared, however far the data would go.
TEST_F(ZIP_ARCHIVE, AMemberIsHeldToItsBoundByItsDeclaredSizeAndWhileItInflates)
{
    constexpr uint64_t kcBOUND = 65536;
    const std::string blanks(8u << 20, ' ');
    fWrite("src/blanks.xml", blanks);
    ASSERT_TRUE(fZip(fPath("src"), "../bomb.zip", "-P pw", {"blanks.xml"}));
    ASSERT_LT(fReadFile(fPath("bomb.zip")).size(), 20000u) << "8 MiB packed small";

    KC_ZIP_ARCHIVE zip(fPath("bomb.zip"));
    char* bytes = nullptr;
    int32_t size = 0;
    EXPECT_EQ(zip.fReadMember("blanks.xml", "pw", bytes, size, kcBOUND), KC_RESULT_FAIL);
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(zip.fLastFailure(), "member blanks.xml holds 8388608 bytes, more than the 65536 allowed");
    ASSERT_EQ(zip.fReadMember("blanks.xml", "pw", bytes, size), KC_RESULT_OK) << "no bound: read whole";
    EXPECT_EQ(std::string(bytes, size_t(size)), blanks);
    std::free(bytes);

    // The same member whose headers say it holds the bound exactly: its
    // stream would give 128 times that, and stops one byte past what the
    // headers declared, with the bound or without one.
    std::string lying = fReadFile(fPath("bomb.zip"));
    ASSERT_NO_FATAL_FAILURE(fSetDeclaredSize(lying, uint32_t(kcBOUND)));
    fWrite("lying.zip", lying);
    KC_ZIP_ARCHIVE liar(fPath("lying.zip"));
    for (const uint64_t largest : {kcBOUND, uint64_t(0)})
    {
        SCOPED_TRACE(largest);
        bytes = nullptr;
        gLongestInflation = 0;
        EXPECT_EQ(liar.fReadMember("blanks.xml", "pw", bytes, size, largest), KC_RESULT_FAIL);
        EXPECT_EQ(bytes, nullptr);
        EXPECT_EQ(liar.fLastFailure(), "member blanks.xml: damaged data or wrong password");
        EXPECT_GT(gLongestInflation, 0u) << "the stream was inflated";
        EXPECT_LE(gLongestInflation, kcBOUND + 1) << "the stream ran past what its headers declared";
    }
}

// Listing an archive takes the index it holds: the file is opened once for
// the listing and every read after it, and afresh only when it changed.
TEST_F(ZIP_ARCHIVE, ListingUsesTheIndexTheArchiveHolds)
{
    fWrite("src/a.txt", "alpha");
    fWrite("src/b.txt", "beta");
    ASSERT_TRUE(fZip(fPath("src"), "../listed.zip", "-P pw", {"a.txt", "b.txt"}));
    KC_ZIP_ARCHIVE zip(fPath("listed.zip"));
    std::vector<std::string> names;
    zip.fListMembers(names);
    int result = 0;
    EXPECT_EQ(fTake(zip, "b.txt", "pw", result), "beta");
    zip.fListMembers(names);
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt", "a.txt", "b.txt"}));
    EXPECT_EQ(zip.fOpenCount(), 1);

    // A changed file is listed as it is now.
    fWrite("src/c.txt", "gamma");
    ASSERT_TRUE(fZip(fPath("src"), "../listed.zip", "-P pw", {"c.txt"}));
    names.clear();
    zip.fListMembers(names);
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(zip.fOpenCount(), 2);
}
} // namespace
