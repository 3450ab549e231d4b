#pragma once
// One ZIP archive opened with minizip: listing its members and reading one
// member whole. Members with traditional ZIP encryption are read raw and
// decrypted here (the system's minizip is built without decryption), then
// inflated with zlib; every member read has its CRC checked.
//
// The archive stays open between reads with an index of its members. Before
// each read the file's identity (device, inode, size, modification time to the
// nanosecond) is compared with the one it had when opened, and the archive is
// opened afresh when it differs. The kept handle drops its read buffer before
// each operation (fflush of an input stream, as glibc does it), so the bytes
// always come from the file as it is now; a file rewritten in place with its
// identity put back fails the CRC check of the index it no longer fits, and is
// then opened afresh once: it is never read stale.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/kc_platform.h"

struct unz_file_info64_s;

namespace KEL
{
class KC_ZIP_ARCHIVE
{
  public:
    explicit KC_ZIP_ARCHIVE(const std::string& path);
    ~KC_ZIP_ARCHIVE();
    KC_ZIP_ARCHIVE(const KC_ZIP_ARCHIVE&) = delete;
    KC_ZIP_ARCHIVE& operator=(const KC_ZIP_ARCHIVE&) = delete;

    // The archive could be opened when this was made.
    bool fIsOpen() const { return m_readable; }
    // How many times the file was opened (by the constructor and by reads that
    // found it changed): reads of an unchanged archive share one opening.
    int fOpenCount() const { return m_open_count; }
    // Why the last failed operation failed, in words for a message; empty
    // after a success.
    const std::string& fLastFailure() const { return m_failure; }

    // Appends the full name of every member (with its folders inside the archive,
    // folder members included) in the archive's order, from the index the
    // archive holds (built once; the file is opened afresh only when it
    // changed); a damaged directory lists the members before the damage.
    void fListMembers(std::vector<std::string>& names);

    // Reads the member whose full name equals the name exactly into a new
    // malloc'd buffer of size + 1 bytes (a 0 follows the data but is not counted).
    // A member whose content is larger than largest bytes (0: LARGEST_MEMBER)
    // is refused on its declared size, and its inflation stops at it too.
    // 1 read; -1 empty or damaged archive, member too large, unsupported
    // method, wrong password, bad CRC; -108 no such member; -109 the archive
    // ends before the member's data.
    int fReadMember(const std::string& name, const std::string& password, char*& bytes, int32_t& size,
                    uint64_t largest = 0);

    // The most any member may hold: its size is kept in 32 bits with a 0 after it.
    static constexpr uint64_t LARGEST_MEMBER = PLATFORM::LARGEST_READ;

  private:
    struct KC_IDENTITY
    {
        uint64_t m_device = 0;
        uint64_t m_inode = 0;
        uint64_t m_size = 0;
        int64_t m_modified_ns = 0;
        bool operator==(const KC_IDENTITY&) const = default;
    };
    static bool fIdentify(const std::string& path, KC_IDENTITY& identity);

    std::string m_path;
    bool m_readable = false;
    KC_IDENTITY m_identity;
    void* m_zip = nullptr;    // the kept minizip handle
    void* m_stream = nullptr; // its FILE, whose buffer each operation drops first
    int m_open_count = 0;
    std::string m_failure;
    // Where each member's entry lies in the central directory, so that reading
    // one of many members does not walk all those before it. Of two members of
    // one name the first is kept, as a walk from the start would find it.
    std::unordered_map<std::string, std::pair<uint64_t, uint64_t>> m_index;
    std::vector<std::string> m_order; // every member name in the archive's order
    bool m_indexed = false;
    bool m_index_complete = false;

    bool fOpen(const KC_IDENTITY& identity);
    // Opens the file afresh when it changed, else drops what was buffered.
    bool fMakeCurrent(const KC_IDENTITY& now, bool& reopened);
    void fClose();
    int fFail(int result, const std::string& reason);
    void fBuildIndex();
    int fGoToMember(const std::string& name, unz_file_info64_s& info);
    int fReadOpenMember(const std::string& name, const std::string& password, char*& bytes, int32_t& size,
                        uint64_t largest);
};
} // namespace KEL
