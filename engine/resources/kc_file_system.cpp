#include "engine/resources/kc_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fnmatch.h>
#include <new>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_result.h"
#include "engine/core/kc_text_utils.h"
#include "engine/platform/kc_platform.h"
#include "engine/resources/kc_zip_archive.h"
#include "engine/resources/ks_resource.h"

KEL::KC_FILE_SYSTEM* kcFILE_SYSTEM = nullptr;

namespace KEL
{
namespace
{
std::string fNormalised(std::string path)
{
    fToForwardSlashes(path);
    return path;
}

bool fIsFolder(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool fIsThere(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// Makes one folder unless something is there already; false with the
// folder's name and the system's reason in failure (when given).
bool fMakeFolder(const std::string& folder, std::string* failure)
{
    if (fIsThere(folder) || mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST)
        return true;
    if (failure)
        *failure = "cannot make the folder " + folder + ": " + std::strerror(errno);
    return false;
}

constexpr size_t kLongestFolderName = 255;

bool fMatchesMask(const char* name, const std::string& mask)
{
    if (mask == "*")
        return true;
    std::string pattern = "*." + mask;
    return fnmatch(pattern.c_str(), name, 0) == 0;
}

KC_FILE_SYSTEM::KC_WRITE_FUNCTION gWrite = &::write;
KC_FILE_SYSTEM::KC_FAULT_HOOK gFaultBeforeRename = nullptr;

// 0 or the error. A write that takes nothing and gives no reason (a full
// device answering 0) would repeat for ever: it fails as an I/O error.
int fWriteAll(int descriptor, const void* buffer, size_t count)
{
    const char* bytes = static_cast<const char*>(buffer);
    while (count > 0)
    {
        ssize_t written = gWrite(descriptor, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return 0;
}

// The rename lives in the folder's entries: until they reach the disk a power
// loss may bring back the old file or none. A folder that cannot be synced is
// no failure: the file itself is whole.
void fSyncFolder(const std::string& folder)
{
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    fsync(descriptor);
    close(descriptor);
}

// The new file keeps the old one's permissions; a new file is readable by all.
mode_t fModeForReplacement(const std::string& path)
{
    struct stat status;
    if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    return 0644;
}

void fSplitPath(const std::string& path, std::string& folder, std::string& name)
{
    size_t slash = path.find_last_of('/');
    folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file that is a link is rewritten where the link points (the rename would
// replace the link itself with a file).
std::string fFollowLink(const std::string& path)
{
    char resolved[PATH_MAX];
    struct stat status;
    if (lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode) && realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

constexpr const char* kTemporaryMark = ".tmp-";
constexpr size_t kTemporaryRandom = 6; // the XXXXXX of mkstemp

// Hidden, named after the file it will replace, so that a leftover is known as ours.
std::string fTemporaryPrefix(const std::string& name)
{
    return "." + name + kTemporaryMark;
}

bool fIsTemporaryOf(const char* entry, const std::string& name)
{
    std::string prefix = fTemporaryPrefix(name);
    return std::strncmp(entry, prefix.c_str(), prefix.size()) == 0 &&
           std::strlen(entry) == prefix.size() + kTemporaryRandom;
}
// Why no temporary file could be made in the folder, said of the folder: a
// bare "No such file or directory" would read as if the file were meant.
std::string fTemporaryFailure(const std::string& folder, int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return "the folder " + folder + " does not exist";
    return "no file can be made in the folder " + folder + ": " + std::strerror(error);
}
} // namespace

void fRaiseError(const std::string& text)
{
    // The log gets every error too: a program without an error hook would
    // otherwise lose it, and a missing resource would go unexplained.
    std::fprintf(stderr, "%s\n", text.c_str());
    fSignalError(text);
}

void fSignalError(const std::string& text)
{
    kcMESSAGE = text;
    KC_CALLBACK::fCall(kcON_ERROR);
}

KC_FILE_SYSTEM::KC_FILE_SYSTEM()
{
    m_start_folder = fGetCurrentFolder();
    m_resources_folder = m_start_folder;
    m_start_folder = fNormalised(m_start_folder + "/");
    m_resources_folder = fNormalised(m_resources_folder + "/Resources/");
    fCreateResourcesFolder(m_resources_folder);
    fSetCurrentFolder(m_resources_folder);
    kcFILE_SYSTEM = this;
}

KC_FILE_SYSTEM::~KC_FILE_SYSTEM() = default;

bool KC_FILE_SYSTEM::fCreateResourcesFolder(const std::string& folder)
{
    std::string failure;
    if (fCreateFolders(folder, &failure))
        return true;
    // The file system is made before the game installs its error hook, so
    // the message is written where it is always seen as well.
    std::string text = "Cant create \"Resources\" directory";
    std::fprintf(stderr, "%s %s: %s\n", text.c_str(), folder.c_str(), failure.c_str());
    fRaiseError(text);
    return false;
}

KC_FILE_SYSTEM* KC_FILE_SYSTEM::fGetFileSystem()
{
    static KC_FILE_SYSTEM fileSystem;
    return &fileSystem;
}

int KC_FILE_SYSTEM::fExists(const std::string& path) const
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        return 0;
    return S_ISDIR(status.st_mode) ? 2 : 1;
}

bool KC_FILE_SYSTEM::fCreateFolders(const std::string& path, std::string* failure)
{
    std::string normalised = fNormalised(path);
    if (fIsThere(normalised))
        return true;
    // Each level in turn, from the top; the first that cannot be made is the
    // one whose reason counts (those below it would only say they have no parent).
    for (size_t slash = normalised.find('/'); slash != std::string::npos;
         slash = normalised.find('/', slash + 1))
        if (!fMakeFolder(normalised.substr(0, slash + 1), failure))
            return false;
    return fMakeFolder(normalised, failure);
}

bool KC_FILE_SYSTEM::fIsPlainFolderName(const std::string& name)
{
    return !name.empty() && name.size() <= kLongestFolderName && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

bool KC_FILE_SYSTEM::fCreateFile(const std::string& path) const
{
    std::string normalised = fNormalised(path);
    size_t slash = normalised.rfind('/');
    if (slash == std::string::npos)
        return false;
    fCreateFolders(normalised.substr(0, slash));
    int descriptor = open(normalised.c_str(), O_RDWR | O_TRUNC);
    if (descriptor < 0)
        return false;
    close(descriptor);
    return true;
}

const char* KC_FILE_SYSTEM::fGetCurrentFolder()
{
    char buffer[PATH_MAX];
    m_current_folder = getcwd(buffer, sizeof buffer) ? fNormalised(buffer) : std::string();
    return m_current_folder.c_str();
}

void KC_FILE_SYSTEM::fSetCurrentFolder(const std::string& path)
{
    if (chdir(path.c_str()) != 0)
        std::fprintf(stderr, "Cannot enter the folder %s: %s\n", path.c_str(), std::strerror(errno));
    m_current_folder = path;
}

const char* KC_FILE_SYSTEM::fGetDocumentsFolder()
{
    static std::string folder;
    folder = PLATFORM::fDocumentsFolder();
    return folder.empty() ? nullptr : folder.c_str();
}

int32_t KC_FILE_SYSTEM::fIsArchive(const std::string& path, std::string* why)
{
    FILE* file = PLATFORM::fOpenRegularFile(path, why);
    if (!file)
        return -1;
    unsigned char head[5] = {};
    size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (got < 4)
        return SIGNATURE_OTHER;
    int32_t signature =
        static_cast<int32_t>(static_cast<uint32_t>(head[0]) | static_cast<uint32_t>(head[1]) << 8 |
                             static_cast<uint32_t>(head[2]) << 16 | static_cast<uint32_t>(head[3]) << 24);
    if (signature == SIGNATURE_ZIP || signature == SIGNATURE_RAR || signature == SIGNATURE_PNG)
        return signature;
    return SIGNATURE_OTHER;
}

void KC_FILE_SYSTEM::fListArchive(const std::string& archive, const std::string& /*password*/,
                                  std::vector<std::string>& names, bool /*folders*/,
                                  const std::string& /*mask*/, std::string* failure)
{
    std::string why;
    if (fIsArchive(archive, &why) != SIGNATURE_ZIP)
    {
        if (failure && !why.empty())
            *failure = why;
        return;
    }
    // The archive kept for reading lists it, so its index serves the reads
    // after; before the file system exists, an archive of its own does.
    std::unique_ptr<KC_ZIP_ARCHIVE> alone;
    if (!kcFILE_SYSTEM)
        alone = std::make_unique<KC_ZIP_ARCHIVE>(archive);
    KC_ZIP_ARCHIVE& zip = alone ? *alone : kcFILE_SYSTEM->fOpenArchive(archive);
    size_t before = names.size();
    zip.fListMembers(names);
    if (failure && names.size() == before)
        *failure = zip.fLastFailure().empty() ? "the archive lists no members" : zip.fLastFailure();
}

void KC_FILE_SYSTEM::fListFolder(const std::string& folder, std::vector<std::string>& names, bool folders,
                                 const std::string& mask)
{
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return;
    std::vector<std::string> found;
    while (dirent* entry = readdir(directory))
    {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (fIsFolder(folder + "/" + name) != folders || !fMatchesMask(name, mask))
            continue;
        found.push_back(name);
    }
    closedir(directory);
    // Sorted, so that every run lists a folder the same way.
    std::sort(found.begin(), found.end());
    names.insert(names.end(), found.begin(), found.end());
}

int KC_FILE_SYSTEM::fReadFile(KS_RESOURCE* resource) const
{
    std::string target = m_resources_folder + resource->m_folder;
    ++m_reads[resource->m_name];
    // Reading is where a file's size becomes memory: a want of it fails this
    // read, as a damaged file would, and goes no further.
    try
    {
        return fReadFrom(resource, target);
    }
    catch (const std::bad_alloc&)
    {
        return fFailRead(KC_RESULT_FAIL, "no memory to read " + resource->m_name + " from " + target);
    }
}

int KC_FILE_SYSTEM::fReadFrom(KS_RESOURCE* resource, const std::string& target) const
{
    switch (fExists(target))
    {
    case 2:
        return fReadFromFolder(resource, target);
    case 1:
        return fReadFromArchive(resource, target);
    default:
        return fFailRead(KC_RESULT_FAIL, "no folder or archive " + target);
    }
}

int KC_FILE_SYSTEM::fReadFromFolder(KS_RESOURCE* resource, const std::string& folder) const
{
    const std::string path = fPathIn(folder, resource->m_name);
    // What is read is what was checked: one open, one fstat of the open file.
    PLATFORM::KC_REGULAR_FILE opened = PLATFORM::fOpenRegular(path);
    if (opened.m_absent)
        return fFailRead(KC_RESULT_NOT_FOUND, "no file " + path);
    if (opened.m_descriptor < 0)
        return fFailRead(KC_RESULT_FAIL, opened.m_why);
    struct DESCRIPTOR_CLOSER
    {
        int descriptor;
        ~DESCRIPTOR_CLOSER() { close(descriptor); }
    } closer{opened.m_descriptor};
    // Measured on the open file; only that many bytes are read, however far it grows meanwhile.
    const uint64_t largest = fLargestRead(resource);
    if (opened.m_size > largest)
        return fFailRead(KC_RESULT_FAIL, fTooLarge(path, opened.m_size, largest));
    const size_t size = static_cast<size_t>(opened.m_size);
    char* buffer = static_cast<char*>(std::malloc(size + 1));
    if (!buffer)
        return fFailRead(KC_RESULT_FAIL, "no memory to read " + path);
    const int64_t got = PLATFORM::fReadUpTo(opened.m_descriptor, buffer, size);
    if (got < static_cast<int64_t>(size))
    {
        const std::string why = got < 0 ? path + " cannot be read: " + std::strerror(errno)
                                        : path + " ended before its size was read";
        std::free(buffer);
        return fFailRead(KC_RESULT_SHORT_READ, why);
    }
    buffer[size] = 0;
    resource->m_size = static_cast<int32_t>(size + 1);
    resource->m_object = buffer;
    resource->m_type = KC_RESOURCE_RAW;
    return KC_RESULT_OK;
}

int KC_FILE_SYSTEM::fReadFromArchive(KS_RESOURCE* resource, const std::string& archive) const
{
    if (resource->m_key.empty() || resource->m_name.empty())
        return fFailRead(KC_RESULT_FAIL,
                         "archive " + archive + ": no password given for " + resource->m_name);
    KC_ZIP_ARCHIVE& zip = fOpenArchive(archive);
    char* bytes = nullptr;
    int32_t size = 0;
    int result = zip.fReadMember(resource->m_name, resource->m_key, bytes, size, fLargestRead(resource));
    if (result != KC_RESULT_OK)
        return fFailRead(result, "archive " + archive + ": " + zip.fLastFailure());
    resource->m_size = size;
    resource->m_object = bytes;
    resource->m_type = KC_RESOURCE_RAW;
    return KC_RESULT_OK;
}

KC_ZIP_ARCHIVE& KC_FILE_SYSTEM::fOpenArchive(const std::string& path) const
{
    std::unique_ptr<KC_ZIP_ARCHIVE>& archive = m_archives[path];
    // An archive that could not be opened is tried again: it may be there now.
    if (!archive || !archive->fIsOpen())
        archive = std::make_unique<KC_ZIP_ARCHIVE>(path);
    return *archive;
}

uint64_t KC_FILE_SYSTEM::fLargestRead(const KS_RESOURCE* resource)
{
    // A bound set for the record wins; else that of the file's kind, so that
    // a file no table names is bounded as well.
    if (resource->m_largest != 0)
        return std::min<uint64_t>(resource->m_largest, LARGEST_READ);
    return PLATFORM::fLargestReadOf(resource->m_name);
}

std::string KC_FILE_SYSTEM::fPathIn(const std::string& folder, const std::string& name)
{
    // The top folder is named with its '/' already (the Resources folder).
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string KC_FILE_SYSTEM::fTooLarge(const std::string& path, uint64_t size, uint64_t largest)
{
    return path + " holds " + std::to_string(size) + " bytes, more than the " + std::to_string(largest) +
           " a file of its kind may hold";
}

int KC_FILE_SYSTEM::fFailRead(int result, const std::string& reason) const
{
    m_read_failure = reason;
    return result;
}

int KC_FILE_SYSTEM::fOpenFile(KS_RESOURCE* resource) const
{
    std::string target = m_resources_folder + resource->m_folder;
    if (fExists(target) != 2)
        return KC_RESULT_FAIL;
    std::string path = fPathIn(target, resource->m_name);
    if (!fIsThere(path) || fIsFolder(path))
        return KC_RESULT_NOT_FOUND;
    FILE* file = PLATFORM::fOpenRegularFile(path, &m_read_failure);
    if (!file)
        return KC_RESULT_FAIL;
    std::fseek(file, 0, SEEK_END);
    long length = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    if (length < 0 || length > INT32_MAX)
    {
        std::fclose(file);
        return KC_RESULT_FAIL;
    }
    resource->m_size = static_cast<int32_t>(length);
    resource->m_object = file;
    resource->m_type = KC_RESOURCE_RAW;
    return KC_RESULT_OK;
}

void KC_FILE_SYSTEM::fCloseFile(KS_RESOURCE* resource)
{
    if (resource->m_object)
        std::fclose(static_cast<FILE*>(resource->m_object));
    resource->m_loaded = false;
    resource->m_size = 0;
    resource->m_references = 0;
}

void* KC_FILE_SYSTEM::fTakeBuffer(KS_RESOURCE* resource)
{
    if (resource->m_type != KC_RESOURCE_RAW && resource->m_type != KC_RESOURCE_BUFFER)
        return nullptr;
    void* bytes = resource->m_object;
    resource->m_object = nullptr;
    resource->m_type = KC_RESOURCE_NONE;
    return bytes;
}

void KC_FILE_SYSTEM::fFreeBuffer(KS_RESOURCE* resource)
{
    if (resource->m_type != KC_RESOURCE_RAW && resource->m_type != KC_RESOURCE_BUFFER)
        return;
    std::free(resource->m_object);
    resource->m_type = KC_RESOURCE_NONE;
}

int KC_FILE_SYSTEM::fReadBytes(const std::string& path, void* buffer, size_t count)
{
    FILE* file = PLATFORM::fOpenRegularFile(path);
    if (!file)
        return KC_RESULT_FAIL;
    size_t got = std::fread(buffer, 1, count, file);
    std::fclose(file);
    return got < count ? KC_RESULT_SHORT_READ : KC_RESULT_OK;
}

int KC_FILE_SYSTEM::fWriteBytes(const std::string& path, const void* buffer, size_t count,
                                std::ios_base::openmode mode)
{
    if (!(mode & std::ios_base::app))
        return fWriteFileAtomically(path, buffer, count);
    FILE* file = std::fopen(path.c_str(), "ab");
    if (!file)
        return KC_RESULT_FAIL;
    bool written = std::fwrite(buffer, 1, count, file) == count;
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    return written ? KC_RESULT_OK : KC_RESULT_FAIL;
}

int KC_FILE_SYSTEM::fWriteFileAtomically(const std::string& path, const void* buffer, size_t count,
                                         std::string* failure)
{
    auto fail = [failure](int error)
    {
        if (failure)
            *failure = std::strerror(error);
        return KC_RESULT_FAIL;
    };
    std::string target = fFollowLink(path);
    std::string folder, name;
    fSplitPath(target, folder, name);
    fRemoveStaleTemporaries(target);
    std::string temporary = folder + "/" + fTemporaryPrefix(name) + "XXXXXX";
    int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
    {
        // Said of the folder: the file itself was never reached.
        if (failure)
            *failure = fTemporaryFailure(folder, errno);
        return KC_RESULT_FAIL;
    }
    int error = fchmod(descriptor, fModeForReplacement(target)) == 0 ? 0 : errno;
    if (!error)
        error = fWriteAll(descriptor, buffer, count);
    if (!error && fsync(descriptor) != 0)
        error = errno;
    if (close(descriptor) != 0 && !error)
        error = errno;
    if (!error && gFaultBeforeRename && !gFaultBeforeRename(temporary))
        error = EIO;
    if (!error && std::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error)
    {
        unlink(temporary.c_str());
        return fail(error);
    }
    fSyncFolder(folder);
    if (failure)
        failure->clear();
    return KC_RESULT_OK;
}

int KC_FILE_SYSTEM::fRemoveStaleTemporaries(const std::string& path)
{
    std::string folder, name;
    fSplitPath(fFollowLink(path), folder, name);
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return 0;
    std::vector<std::string> stale;
    while (dirent* entry = readdir(directory))
        if (fIsTemporaryOf(entry->d_name, name))
            stale.push_back(folder + "/" + entry->d_name);
    closedir(directory);
    int removed = 0;
    for (const std::string& temporary : stale)
    {
        struct stat status;
        // Only files: a folder of that name is nobody's temporary file of ours.
        if (lstat(temporary.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            unlink(temporary.c_str()) == 0)
            ++removed;
    }
    return removed;
}

KC_FILE_SYSTEM::KC_WRITE_FUNCTION KC_FILE_SYSTEM::fSetWriteFunction(KC_WRITE_FUNCTION write)
{
    KC_WRITE_FUNCTION previous = gWrite;
    gWrite = write ? write : &::write;
    return previous;
}

KC_FILE_SYSTEM::KC_FAULT_HOOK KC_FILE_SYSTEM::fSetFaultBeforeRename(KC_FAULT_HOOK hook)
{
    KC_FAULT_HOOK previous = gFaultBeforeRename;
    gFaultBeforeRename = hook;
    return previous;
}
} // namespace KEL
