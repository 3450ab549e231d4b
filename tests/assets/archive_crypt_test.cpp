// The passworded repositories read the way the engine reads them: minizip lists the members and
// hands out their raw bytes, the routines of minizip's crypt.h decrypt them, zlib inflates them.
#include <gtest/gtest.h>

#include <minizip/unzip.h>
#include <zlib.h>

// crypt.h keeps its CRC table as unsigned long; zlib's own table has 32-bit entries.
#include <minizip/crypt.h>

#include "resource_tree.h"

using namespace RESOURCE_TREE;

namespace
{
// Builds the table on the first call only, by widening each of zlib's 256 CRC entries; every later
// call returns the same static array, so the two calls made for each decrypted byte cost no
// copying.
const unsigned long* fCrcTable()
{
    static unsigned long table[256];
    static bool made = false;
    if (!made)
    {
        const z_crc_t* zlibTable = get_crc_table();
        for (int i = 0; i < 256; ++i)
            table[i] = zlibTable[i];
        made = true;
    }
    return table;
}

struct MEMBER
{
    std::string name;
    bool ok = false; // the check byte and the CRC agree
    std::string contents;
};

// Reads every member of an archive raw and decrypts it with the password.
std::vector<MEMBER> fReadArchive(const std::string& path, const std::string& password)
{
    std::vector<MEMBER> members;
    unzFile archive = unzOpen64(path.c_str());
    // An archive that cannot be opened yields an empty list, which the first test reports as a
    // failure for that repository.
    if (!archive)
        return members;
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive))
    {
        char name[512];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        MEMBER member;
        member.name = name;
        int method = 0, level = 0;
        EXPECT_TRUE(info.flag & 1) << name << " is encrypted";
        // The last argument asks minizip for the stored bytes as they are, with no decryption or
        // inflation; method and level receive the member's compression method and level.
        EXPECT_EQ(unzOpenCurrentFile2(archive, &method, &level, 1), UNZ_OK);
        // For an encrypted member the compressed size also counts the 12-byte encryption header,
        // so this buffer holds the header and the deflate data.
        std::string raw(static_cast<size_t>(info.compressed_size), '\0');
        int got = unzReadCurrentFile(archive, raw.data(), static_cast<unsigned>(raw.size()));
        unzCloseCurrentFile(archive);
        EXPECT_EQ(got, static_cast<int>(raw.size()));

        unsigned long keys[3];
        // The keys start again from the password for each member, because each member's encryption
        // begins from that state.
        init_keys(password.c_str(), keys, fCrcTable());
        // The bytes must be decoded in order: zdecode decrypts the byte in place and then feeds
        // the plain byte back into the keys.
        for (char& c : raw)
        {
            int byte = static_cast<unsigned char>(c);
            zdecode(keys, fCrcTable(), byte);
            c = static_cast<char>(byte);
        }
        // Byte 11 of the decrypted header must equal the top byte of the member's CRC; for
        // example, a CRC of 0x1A2B3C4D needs 0x1A.
        bool checkByte = raw.size() >= 12 && static_cast<unsigned char>(raw[11]) == ((info.crc >> 24) & 0xFF);
        // A member that fails the check, or uses any method other than deflate, keeps ok false and
        // empty contents.
        if (checkByte && method == Z_DEFLATED)
        {
            member.contents.resize(static_cast<size_t>(info.uncompressed_size));
            z_stream stream{};
            // Negative window bits select raw deflate with no zlib header, the form zip members
            // store.
            inflateInit2(&stream, -MAX_WBITS);
            // Inflation starts after the 12-byte header.
            stream.next_in = reinterpret_cast<Bytef*>(raw.data() + 12);
            stream.avail_in = static_cast<uInt>(raw.size() - 12);
            stream.next_out = reinterpret_cast<Bytef*>(member.contents.data());
            stream.avail_out = static_cast<uInt>(member.contents.size());
            // One call with Z_FINISH must consume everything into a buffer of exactly the recorded
            // size; a larger output stops short of Z_STREAM_END and leaves ok false.
            int result = inflate(&stream, Z_FINISH);
            inflateEnd(&stream);
            unsigned long crc = crc32(0, reinterpret_cast<const Bytef*>(member.contents.data()),
                                      static_cast<uInt>(member.contents.size()));
            member.ok = result == Z_STREAM_END && crc == info.crc;
        }
        members.push_back(member);
    }
    unzClose(archive);
    return members;
}
} // namespace

TEST(ArchiveCrypt, EngineRoutinesReadEveryMemberWithTheRepositoryPassword)
{
    for (const REPOSITORY& repository : fRepositories())
    {
        // Repositories without a password are skipped.
        if (repository.m_password.empty())
            continue;
        std::string archive = fResourcesFolder() + "/" + repository.m_name;
        std::vector<MEMBER> members = fReadArchive(archive, repository.m_password);
        EXPECT_FALSE(members.empty()) << repository.m_name;
        for (const MEMBER& member : members)
        {
            EXPECT_TRUE(member.ok) << repository.m_name << " " << member.name;
            // Each decrypted member must match, byte for byte, the file of the same name in the
            // repository's unpacked folder.
            EXPECT_EQ(member.contents, fReadFile(fFilesOf(repository.m_name) + "/" + member.name))
                << "the same bytes as unzip gives";
        }
    }
}

TEST(ArchiveCrypt, AWrongPasswordFailsTheCheckOfEveryMember)
{
    std::string archive = fResourcesFolder() + "/XML/config";
    // A wrong password can still pass the one-byte check by chance, so a member counts as failed
    // only if inflation or the CRC comparison also fails.
    std::vector<MEMBER> members = fReadArchive(archive, "k3-wQZ571-902tanfe86pol3");
    ASSERT_FALSE(members.empty());
    for (const MEMBER& member : members)
        EXPECT_FALSE(member.ok) << member.name;
}
