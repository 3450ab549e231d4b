#pragma once
// One ZIP archive opened with minizip: listing its members and reading one
// member whole. Members with traditional ZIP encryption are read raw and
// decrypted here (the system's minizip is built without decryption), then
// inflated with zlib; every member read has its CRC checked.
#include <cstdint>
#include <string>
#include <vector>

namespace KEL
{
class KC_ZIP_ARCHIVE
{
  public:
    explicit KC_ZIP_ARCHIVE(const std::string& path);
    ~KC_ZIP_ARCHIVE();
    KC_ZIP_ARCHIVE(const KC_ZIP_ARCHIVE&) = delete;
    KC_ZIP_ARCHIVE& operator=(const KC_ZIP_ARCHIVE&) = delete;

    bool fIsOpen() const { return m_zip != nullptr; }

    // Appends the full name of every member (with its folders inside the archive,
    // folder members included) in the archive's order.
    void fListMembers(std::vector<std::string>& names);

    // Reads the member whose full name equals the name exactly into a new
    // malloc'd buffer of size + 1 bytes (a 0 follows the data but is not counted).
    // 1 read; -1 empty or damaged archive, unsupported method, wrong password,
    // bad CRC; -108 no such member; -109 the archive ends before the member's data.
    int fReadMember(const std::string& name, const std::string& password, char*& bytes, int32_t& size);

  private:
    void* m_zip = nullptr;
    uint64_t m_archive_size = 0;
};
} // namespace KEL
