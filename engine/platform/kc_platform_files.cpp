#include "engine/platform/kc_platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
} // namespace PLATFORM
} // namespace KEL
