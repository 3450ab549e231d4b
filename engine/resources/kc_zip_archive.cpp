#include "engine/resources/kc_zip_archive.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <unzip.h>
#include <zlib.h>
// The traditional PKWARE routines (init_keys, zdecode) that minizip ships as a header.
#include <crypt.h>

#include "engine/core/kc_result.h"
#include "engine/platform/kc_platform.h"

namespace KEL
{
namespace
{
constexpr int kEncryptionHeaderSize = 12;
constexpr uLong kFlagEncrypted = 1;
constexpr uLong kFlagDataDescriptor = 8;
constexpr int kMethodStored = 0;
constexpr int kMethodDeflated = Z_DEFLATED;
// Deflate cannot expand data by more than about 1032 to 1; a member that
// claims more is damaged, and is refused before anything is allocated for it.
constexpr uint64_t kMaxDeflateRatio = 1032;
constexpr uint64_t kLargestMember = KC_ZIP_ARCHIVE::LARGEST_MEMBER;

// crypt.h wants the CRC table as unsigned long; zlib's entries are 32-bit.
const unsigned long* fCryptCrcTable()
{
    static const auto table = []
    {
        static unsigned long copy[256];
        const z_crc_t* source = get_crc_table();
        for (int i = 0; i < 256; ++i)
            copy[i] = source[i];
        return copy;
    }();
    return table;
}

bool fReadCurrentName(unzFile zip, unz_file_info64& info, std::string& name)
{
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    name.assign(info.size_filename, '\0');
    if (info.size_filename == 0)
        return true;
    return unzGetCurrentFileInfo64(zip, &info, name.data(), info.size_filename, nullptr, 0, nullptr, 0) ==
           UNZ_OK;
}

bool fSizesArePlausible(const unz_file_info64& info, uint64_t archiveSize)
{
    uint64_t header = (info.flag & kFlagEncrypted) ? kEncryptionHeaderSize : 0;
    if (info.compressed_size > archiveSize)
        return false;
    if (info.compressed_size < header)
        return false;
    uint64_t payload = info.compressed_size - header;
    if (info.compression_method == kMethodStored)
        return payload == info.uncompressed_size;
    if (info.compression_method == kMethodDeflated)
        return info.uncompressed_size <= payload * kMaxDeflateRatio + 1024;
    return false;
}

// The member's stored bytes as they lie in the archive: 1, -1 or -109.
int fReadRawMember(unzFile zip, std::vector<unsigned char>& raw)
{
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK)
        return KC_RESULT_FAIL;
    size_t filled = 0;
    int result = KC_RESULT_OK;
    while (filled < raw.size())
    {
        size_t wanted = std::min<size_t>(raw.size() - filled, 1u << 30);
        int got = unzReadCurrentFile(zip, raw.data() + filled, static_cast<unsigned>(wanted));
        if (got < 0)
        {
            result = KC_RESULT_FAIL;
            break;
        }
        if (got == 0)
        {
            result = KC_RESULT_SHORT_READ;
            break;
        }
        filled += static_cast<size_t>(got);
    }
    unzCloseCurrentFile(zip);
    return result;
}

// Decrypts in place and answers where the member's data starts, or -1 when the
// check byte of the encryption header says the password is wrong.
int fDecrypt(std::vector<unsigned char>& raw, const unz_file_info64& info, const std::string& password)
{
    const unsigned long* table = fCryptCrcTable();
    unsigned long keys[3];
    init_keys(password.c_str(), keys, table);
    for (unsigned char& byte : raw)
    {
        int c = byte;
        zdecode(keys, table, c);
        byte = static_cast<unsigned char>(c);
    }
    unsigned long check = (info.flag & kFlagDataDescriptor) ? (info.dosDate >> 8) : (info.crc >> 24);
    if (raw[kEncryptionHeaderSize - 1] != (check & 0xff))
        return KC_RESULT_FAIL;
    return kEncryptionHeaderSize;
}

// Inflates into the member's buffer, whose size is the declared size (within
// the bound) and one byte more: a stream that would give more than its header
// declares stops there, however far it would have gone, and is refused.
bool fInflateRaw(const unsigned char* data, size_t count, char* out, uint64_t expected)
{
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = const_cast<unsigned char*>(data);
    stream.avail_in = static_cast<uInt>(count);
    stream.next_out = reinterpret_cast<Bytef*>(out);
    stream.avail_out = static_cast<uInt>(expected + 1); // one spare byte tells an overlong stream
    int status = inflate(&stream, Z_FINISH);
    bool whole = status == Z_STREAM_END && stream.total_out == expected;
    inflateEnd(&stream);
    return whole;
}

// Turns the member's stored bytes into its content: 1, or -1 with the reason.
int fDecode(std::vector<unsigned char>& raw, const unz_file_info64& info, const std::string& password,
            char* out, std::string& reason)
{
    size_t start = 0;
    if (info.flag & kFlagEncrypted)
    {
        int decrypted = fDecrypt(raw, info, password);
        if (decrypted < 0)
        {
            reason = "wrong password";
            return KC_RESULT_FAIL;
        }
        start = static_cast<size_t>(decrypted);
    }
    const unsigned char* data = raw.data() + start;
    size_t count = raw.size() - start;
    if (info.compression_method == kMethodStored)
    {
        if (count > 0)
            std::memcpy(out, data, count);
    }
    else if (!fInflateRaw(data, count, out, info.uncompressed_size))
    {
        reason = (info.flag & kFlagEncrypted) ? "damaged data or wrong password" : "damaged data";
        return KC_RESULT_FAIL;
    }
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out), static_cast<uInt>(info.uncompressed_size));
    if (crc == info.crc)
        return KC_RESULT_OK;
    reason = (info.flag & kFlagEncrypted) ? "CRC mismatch (damaged data or wrong password)"
                                          : "CRC mismatch (damaged data)";
    return KC_RESULT_FAIL;
}

// Opens the file with stdio's buffer and tells the archive its stream, so that
// the buffer can be dropped before each operation (see fMakeCurrent).
voidpf ZCALLBACK fOpenKept(voidpf opaque, const void* filename, int mode)
{
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ || !filename)
        return nullptr;
    FILE* file = PLATFORM::fOpenRegularFile(static_cast<const char*>(filename));
    *static_cast<FILE**>(opaque) = file;
    return file;
}
} // namespace

bool KC_ZIP_ARCHIVE::fIdentify(const std::string& path, KC_IDENTITY& identity)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    identity.m_device = status.st_dev;
    identity.m_inode = status.st_ino;
    identity.m_size = static_cast<uint64_t>(status.st_size);
    identity.m_modified_ns =
        static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return true;
}

KC_ZIP_ARCHIVE::KC_ZIP_ARCHIVE(const std::string& path) : m_path(path)
{
    KC_IDENTITY identity;
    if (!fIdentify(path, identity))
    {
        fFail(KC_RESULT_FAIL, "not a regular file that can be read");
        return;
    }
    m_readable = fOpen(identity);
}

KC_ZIP_ARCHIVE::~KC_ZIP_ARCHIVE()
{
    fClose();
}

bool KC_ZIP_ARCHIVE::fOpen(const KC_IDENTITY& identity)
{
    fClose();
    zlib_filefunc64_def functions;
    fill_fopen64_filefunc(&functions);
    functions.zopen64_file = &fOpenKept;
    functions.opaque = &m_stream;
    m_zip = unzOpen2_64(m_path.c_str(), &functions);
    ++m_open_count;
    m_identity = identity;
    if (!m_zip)
    {
        m_stream = nullptr; // minizip closed it
        fFail(KC_RESULT_FAIL, "not a ZIP archive, or its directory is damaged");
        return false;
    }
    m_failure.clear();
    return true;
}

void KC_ZIP_ARCHIVE::fClose()
{
    if (m_zip)
        unzClose(m_zip);
    m_zip = nullptr;
    m_stream = nullptr;
    m_index.clear();
    m_order.clear();
    m_indexed = false;
    m_index_complete = false;
}

bool KC_ZIP_ARCHIVE::fMakeCurrent(const KC_IDENTITY& now, bool& reopened)
{
    reopened = false;
    if (!m_zip || !(now == m_identity))
    {
        reopened = true;
        return fOpen(now);
    }
    // Bytes buffered by an earlier operation may predate a rewrite that kept
    // the file's identity: they go, and this operation reads the file as it is.
    if (m_stream)
        std::fflush(static_cast<FILE*>(m_stream));
    return true;
}

int KC_ZIP_ARCHIVE::fFail(int result, const std::string& reason)
{
    m_failure = reason;
    return result;
}

void KC_ZIP_ARCHIVE::fBuildIndex()
{
    m_indexed = true;
    if (unzGoToFirstFile(m_zip) != UNZ_OK)
        return;
    unz_file_info64 info;
    std::string name;
    while (true)
    {
        unz64_file_pos position;
        if (!fReadCurrentName(m_zip, info, name) || unzGetFilePos64(m_zip, &position) != UNZ_OK)
            return;
        m_index.emplace(name, std::make_pair(position.pos_in_zip_directory, position.num_of_file));
        m_order.push_back(name);
        int step = unzGoToNextFile(m_zip);
        if (step == UNZ_END_OF_LIST_OF_FILE)
            break;
        if (step != UNZ_OK)
            return;
    }
    m_index_complete = true;
}

// Moves to the member of that exact name: 1 found; -1 empty or unreadable
// archive; -108 no such member.
int KC_ZIP_ARCHIVE::fGoToMember(const std::string& name, unz_file_info64& info)
{
    if (!m_indexed)
        fBuildIndex();
    auto found = m_index.find(name);
    if (found == m_index.end())
    {
        if (m_index_complete && !m_index.empty())
            return fFail(KC_RESULT_NOT_FOUND, "no member named " + name);
        return fFail(KC_RESULT_FAIL, "the archive is empty or its directory is damaged");
    }
    unz64_file_pos position{found->second.first, found->second.second};
    std::string current;
    // The name is read again, so an entry that moved never stands in for another.
    if (unzGoToFilePos64(m_zip, &position) != UNZ_OK || !fReadCurrentName(m_zip, info, current) ||
        current != name)
        return fFail(KC_RESULT_FAIL, "the archive's directory is damaged");
    return KC_RESULT_OK;
}

void KC_ZIP_ARCHIVE::fListMembers(std::vector<std::string>& names)
{
    KC_IDENTITY now;
    // The index the archive holds is the listing: the file is opened afresh
    // only when it changed since, and the index is built once.
    bool reopened = false;
    if (!m_readable || !fIdentify(m_path, now) || !fMakeCurrent(now, reopened))
        return;
    if (!m_indexed)
        fBuildIndex();
    // A walk that stopped at a damaged entry lists those before it.
    names.insert(names.end(), m_order.begin(), m_order.end());
    if (m_order.empty())
        fFail(KC_RESULT_FAIL, "the archive has no members or its directory is damaged");
}

int KC_ZIP_ARCHIVE::fReadMember(const std::string& name, const std::string& password, char*& bytes,
                                int32_t& size, uint64_t largest)
{
    KC_IDENTITY now;
    if (!m_readable)
        return KC_RESULT_FAIL;
    if (!fIdentify(m_path, now))
        return fFail(KC_RESULT_FAIL, "the archive is gone or is no regular file");
    bool reopened = false;
    if (!fMakeCurrent(now, reopened))
        return KC_RESULT_FAIL;
    largest = largest == 0 ? kLargestMember : std::min(largest, kLargestMember);
    int result = fReadOpenMember(name, password, bytes, size, largest);
    // A file rewritten in place with its identity put back looks unchanged:
    // when the kept index no longer fits the file, it is opened afresh once
    // before the failure counts.
    if (result != KC_RESULT_OK && !reopened)
    {
        if (!fOpen(now))
            return KC_RESULT_FAIL;
        result = fReadOpenMember(name, password, bytes, size, largest);
    }
    return result;
}

int KC_ZIP_ARCHIVE::fReadOpenMember(const std::string& name, const std::string& password, char*& bytes,
                                    int32_t& size, uint64_t largest)
{
    unz_file_info64 info;
    int found = fGoToMember(name, info);
    if (found != KC_RESULT_OK)
        return found;
    // Nothing is allocated for a member larger than its kind may be; its
    // inflation is held to that size as well (see fInflateRaw).
    if (info.uncompressed_size > largest)
        return fFail(KC_RESULT_FAIL, "member " + name + " holds " + std::to_string(info.uncompressed_size) +
                                         " bytes, more than the " + std::to_string(largest) + " allowed");
    // Deflate stores a block it cannot shrink with a few bytes more, and its
    // fixed codes spend at most 9 bits on a byte: stored bytes past an eighth
    // more than the bound are no member of that size.
    if (info.compressed_size > largest + largest / 8 + 1024)
        return fFail(KC_RESULT_FAIL, "member " + name + " stores more bytes than its content may hold");
    if (!fSizesArePlausible(info, m_identity.m_size))
        return fFail(KC_RESULT_FAIL, "member " + name + " is damaged or uses an unsupported method");
    if ((info.flag & kFlagEncrypted) && password.empty())
        return fFail(KC_RESULT_FAIL, "member " + name + " is encrypted and no password was given");

    std::vector<unsigned char> raw(info.compressed_size);
    int read = fReadRawMember(m_zip, raw);
    if (read == KC_RESULT_SHORT_READ)
        return fFail(read, "the archive ends before the data of " + name);
    if (read != KC_RESULT_OK)
        return fFail(read, "the data of " + name + " cannot be read");
    char* content = static_cast<char*>(std::malloc(info.uncompressed_size + 1));
    if (!content)
        return fFail(KC_RESULT_FAIL, "no memory for " + name);
    std::string reason;
    if (fDecode(raw, info, password, content, reason) != KC_RESULT_OK)
    {
        std::free(content);
        return fFail(KC_RESULT_FAIL, "member " + name + ": " + reason);
    }
    content[info.uncompressed_size] = 0;
    bytes = content;
    size = static_cast<int32_t>(info.uncompressed_size);
    m_failure.clear();
    return KC_RESULT_OK;
}
} // namespace KEL
