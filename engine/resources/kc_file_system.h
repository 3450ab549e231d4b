#pragma once
// The engine's one view of the disk. On first use it fixes the start folder and
// the Resources folder beneath it, creates Resources when missing and makes it
// the working folder, so every later relative path lies under Resources.
#include <cstdint>
#include <ios>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/platform/kc_platform.h"

namespace KEL
{
class KS_RESOURCE;
class KC_ZIP_ARCHIVE;

class KC_FILE_SYSTEM
{
  public:
    std::string m_start_folder;     // the start folder followed by '/'
    std::string m_resources_folder; // the start folder followed by "/Resources/"
    std::string m_current_folder;   // last folder read or set

    // Archive signature codes of fIsArchive: the first four bytes, little-endian.
    static constexpr int32_t SIGNATURE_ZIP = 0x04034B50;
    static constexpr int32_t SIGNATURE_RAR = 0x21726152;
    static constexpr int32_t SIGNATURE_PNG = 0x474E5089;
    static constexpr int32_t SIGNATURE_OTHER = 0x474E508A;

    static KC_FILE_SYSTEM* fGetFileSystem();

    // 0 nothing there, 1 a file (anything that is not a folder), 2 a folder.
    int fExists(const std::string& path) const;
    // Creates the Resources folder when missing; a failure is reported
    // through the error hook, and with the folder that could not be made and
    // the system's reason on stderr. True when it exists afterwards.
    static bool fCreateResourcesFolder(const std::string& folder);
    // Creates every missing folder along the path; true when it exists
    // afterwards. When a folder cannot be made, failure (when given) names it
    // with the system's reason, and the folders after it are not tried.
    static bool fCreateFolders(const std::string& path, std::string* failure = nullptr);
    // One folder level that can be joined under another folder and stays
    // inside it: not empty, not "." or "..", no separator, no NUL, at most 255
    // bytes. Folder names read from data files must pass it.
    static bool fIsPlainFolderName(const std::string& name);
    // Creates the folders of the path's folder part, then truncates the file when
    // it exists; true only when an existing file was opened (a new file is not made).
    bool fCreateFile(const std::string& path) const;
    bool fTestFile(const std::string& /*path*/) const { return false; }

    const char* fGetCurrentFolder();
    void fSetCurrentFolder(const std::string& path);
    const char* fGetStartFolder() const { return m_start_folder.c_str(); }
    const char* fGetResourcesFolder() const { return m_resources_folder.c_str(); }
    // Only where repositories are looked for; the working folder stays.
    void fSetResourcesFolder(const std::string& folder) { m_resources_folder = folder; }

    // The user's documents folder, or null when the system gives none.
    static const char* fGetDocumentsFolder();

    // The signature of the file's first four bytes; -1 when it is no regular
    // file or cannot be opened (why, when given, says which and why).
    static int32_t fIsArchive(const std::string& path, std::string* why = nullptr);
    // Appends the full names of all members of a ZIP archive; a file that is not
    // one lists nothing. Password, flag and mask are not used. When a file that
    // starts as a ZIP archive lists nothing, failure (when given) says why.
    static void fListArchive(const std::string& archive, const std::string& password,
                             std::vector<std::string>& names, bool folders, const std::string& mask,
                             std::string* failure = nullptr);
    // Appends the names directly inside the folder: only sub-folders when the flag
    // is true, only other entries when false; never "." or "..". The mask "*"
    // takes every name, another mask only names ending in "." + mask.
    static void fListFolder(const std::string& folder, std::vector<std::string>& names, bool folders,
                            const std::string& mask);

    // The most bytes any read takes: a size is kept in 32 bits with a 0 after it.
    static constexpr uint64_t LARGEST_READ = PLATFORM::LARGEST_READ;
    // What the record may take: its own bound (never more than LARGEST_READ)
    // when it has one, else the bound of its file's kind
    // (PLATFORM::fLargestReadOf: 4 MiB for a document, 16 MiB for a picture
    // or a sound, ...).
    static uint64_t fLargestRead(const KS_RESOURCE* resource);
    // The path of a name in a folder: the folder given with its '/' (the
    // Resources folder itself) gets no second one.
    static std::string fPathIn(const std::string& folder, const std::string& name);
    // "<path> holds N bytes, more than the M a file of its kind may hold".
    static std::string fTooLarge(const std::string& path, uint64_t size, uint64_t largest);

    // Reads the whole file of the record into a new buffer (m_type raw). A
    // file or member larger than the record's bound is refused unread (-1).
    // Only a regular file is read: a pipe, a device or a socket is refused.
    // From a folder a 0 byte follows the data and is counted in m_size; from an
    // archive it is not counted. 1 read; -1 nothing at the repository's place,
    // archive unreadable, no password, member refused or damaged; -108 file or
    // member missing; -109 short read. The record is unchanged on failure.
    int fReadFile(KS_RESOURCE* resource) const;
    // Why the last fReadFile that failed failed, in words for a message (which
    // archive or file, and the reason).
    const std::string& fLastReadFailure() const { return m_read_failure; }
    // How many times fReadFile was asked for a record of that name, in any
    // repository (what a program costs the disk: a file is read once).
    int fReadCount(const std::string& name) const
    {
        auto found = m_reads.find(name);
        return found == m_reads.end() ? 0 : found->second;
    }
    // Opens the record's file as a stream and measures it; archive members cannot
    // be streamed (-1). 1, -1 or -108.
    int fOpenFile(KS_RESOURCE* resource) const;
    static void fCloseFile(KS_RESOURCE* resource);
    // Frees the bytes of a raw or byte-buffer record and clears its type.
    static void fFreeBuffer(KS_RESOURCE* resource);
    // Hands the bytes of a raw or byte-buffer record (std::malloc's) to the
    // caller, who frees them; the record holds nothing then. Null for a
    // record of another type.
    static void* fTakeBuffer(KS_RESOURCE* resource);

    // Reads up to count bytes: 1 all read; -1 cannot open; -109 fewer than count.
    static int fReadBytes(const std::string& path, void* buffer, size_t count);
    // Writes count bytes: 1 written; -1 cannot write. Without the append mode the
    // file is replaced atomically, so a failed write leaves the old file whole.
    static int fWriteBytes(const std::string& path, const void* buffer, size_t count,
                           std::ios_base::openmode mode = std::ios_base::out | std::ios_base::binary);
    // The one writer of every file the program keeps (settings, players): it
    // writes the bytes to a temporary file "." + name + ".tmp-XXXXXX" in the
    // same folder, syncs it and renames it over the path (a link is followed
    // and its target replaced). 1, or -1 with the reason in failure; the old
    // file then stays as it was and no temporary file is left. Temporary files
    // of that name left by a save that was killed are removed first.
    static int fWriteFileAtomically(const std::string& path, const void* buffer, size_t count,
                                    std::string* failure = nullptr);
    // Removes the temporary files that a killed save of the path left behind
    // (only regular files named as this writer names them); answers how many.
    static int fRemoveStaleTemporaries(const std::string& path);

    // For tests: the system call that writes (null restores write()), and a
    // hook called with the temporary file's path just before the rename;
    // answering false abandons the write as a failure would.
    using KC_WRITE_FUNCTION = ssize_t (*)(int descriptor, const void* buffer, size_t count);
    static KC_WRITE_FUNCTION fSetWriteFunction(KC_WRITE_FUNCTION write);
    using KC_FAULT_HOOK = bool (*)(const std::string& temporary_path);
    static KC_FAULT_HOOK fSetFaultBeforeRename(KC_FAULT_HOOK hook);

  private:
    // Archives once read stay open with their member index; each checks before
    // a read that its file is unchanged on disk and opens it afresh otherwise.
    mutable std::map<std::string, std::unique_ptr<KC_ZIP_ARCHIVE>> m_archives;
    mutable std::string m_read_failure;
    mutable std::map<std::string, int> m_reads;

    KC_FILE_SYSTEM();
    ~KC_FILE_SYSTEM();
    KC_ZIP_ARCHIVE& fOpenArchive(const std::string& path) const;
    int fFailRead(int result, const std::string& reason) const;
    int fReadFrom(KS_RESOURCE* resource, const std::string& target) const;
    int fReadFromFolder(KS_RESOURCE* resource, const std::string& folder) const;
    int fReadFromArchive(KS_RESOURCE* resource, const std::string& archive) const;
};

// Writes the text to the log and into kcMESSAGE, and fires kcON_ERROR.
void fRaiseError(const std::string& text);
// The same without the log line, for a failure the player has been told of
// in a box (a box is logged as it is shown).
void fSignalError(const std::string& text);
} // namespace KEL

extern KEL::KC_FILE_SYSTEM* kcFILE_SYSTEM;
