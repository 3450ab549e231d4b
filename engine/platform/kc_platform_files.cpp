#include "engine/platform/kc_platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace KEL
{
namespace PLATFORM
{
namespace
{
// What a path is when it is no regular file, in words for a message.
const char* fKindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "of another kind";
}

bool fRefuse(const std::string& path, const std::string& reason, std::string* why)
{
    if (why)
        *why = path + " " + reason;
    return false;
}

bool fCheckStatus(const std::string& path, const struct stat& status, std::string* why)
{
    if (S_ISREG(status.st_mode))
        return true;
    return fRefuse(path, std::string("is not a regular file (it is ") + fKindOf(status.st_mode) + ")", why);
}
} // namespace

bool fIsRegularFile(const std::string& path, std::string* why)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        return fRefuse(path, std::string("cannot be read: ") + std::strerror(errno), why);
    return fCheckStatus(path, status, why);
}

FILE* fOpenRegularFile(const std::string& path, std::string* why)
{
    if (!fIsRegularFile(path, why))
        return nullptr;
    // Without blocking: a pipe that took the file's place since the check
    // would otherwise hold the open until a writer came.
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
    {
        fRefuse(path, std::string("cannot be opened: ") + std::strerror(errno), why);
        return nullptr;
    }
    struct stat status;
    if (fstat(descriptor, &status) != 0)
        fRefuse(path, std::string("cannot be read: ") + std::strerror(errno), why);
    else if (fCheckStatus(path, status, why))
    {
        int flags = fcntl(descriptor, F_GETFL);
        if (flags >= 0)
            fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
        if (FILE* file = fdopen(descriptor, "rb"))
            return file;
        fRefuse(path, std::string("cannot be opened: ") + std::strerror(errno), why);
    }
    close(descriptor);
    return nullptr;
}
std::string fReadRegularFile(const std::string& path, std::vector<char>& bytes, uint64_t largest,
                             bool* tooLarge)
{
    bytes.clear();
    if (tooLarge)
        *tooLarge = false;
    std::string why;
    FILE* file = fOpenRegularFile(path, &why);
    if (!file)
        return why;
    struct FILE_CLOSER
    {
        FILE* file;
        ~FILE_CLOSER() { std::fclose(file); }
    } closer{file};
    auto refuseForSize = [&](uint64_t size, const char* how)
    {
        if (tooLarge)
            *tooLarge = true;
        return path + " holds " + std::to_string(size) + " bytes, more than the " + std::to_string(largest) +
               " allowed" + how;
    };
    struct stat status;
    if (fstat(fileno(file), &status) != 0)
        return path + " cannot be read: " + std::strerror(errno);
    const uint64_t size = static_cast<uint64_t>(status.st_size);
    if (size > largest)
        return refuseForSize(size, "");
    bytes.reserve(static_cast<size_t>(size));
    char chunk[65536];
    while (true)
    {
        const size_t wanted =
            static_cast<size_t>(std::min<uint64_t>(sizeof chunk, largest + 1 - bytes.size()));
        const size_t got = std::fread(chunk, 1, wanted, file);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (bytes.size() > largest)
            return refuseForSize(bytes.size(), " (it grew while it was read)");
        if (got < wanted)
            return std::ferror(file) ? path + " cannot be read: " + std::strerror(errno) : std::string();
    }
}
} // namespace PLATFORM
} // namespace KEL
