/*
 * Opens and reads files only after the opened descriptor shows a regular file, and reads whole
 * files under a size bound that can be chosen by the name's ending. fOpenRegular is the base: it
 * opens without blocking, checks the type with fstat, and stats the path only when the open fails,
 * to word the refusal. fOpenRegularFile turns its descriptor into a blocking stdio stream.
 * fReadWhole reads through fReadUpTo into a buffer supplied by its caller's grow function, either
 * a vector or a malloc'd block with a 0 after the bytes. Every refusal puts the path in front of
 * its reason.
 */
#include "engine/platform/kc_platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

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
    // Any type not named above gets a generic phrase, so the message always names some kind.
    return "of another kind";
}

// Always answers false so a caller can return its result directly; with why null the reason is
// dropped.
bool fRefuse(const std::string& path, const std::string& reason, std::string* why)
{
    if (why)
        *why = path + " " + reason;
    return false;
}

// Only S_ISREG passes; any other type words its kind, e.g. "/tmp/p is not a regular file (it is a
// named pipe)".
bool fCheckStatus(const std::string& path, const struct stat& status, std::string* why)
{
    if (S_ISREG(status.st_mode))
        return true;
    return fRefuse(path, std::string("is not a regular file (it is ") + fKindOf(status.st_mode) + ")", why);
}
} // namespace

bool fIsRegularFile(const std::string& path, std::string* why)
{
    // Looks at the path with stat and opens nothing; when stat fails, errno's text is the reason.
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        return fRefuse(path, std::string("cannot be read: ") + std::strerror(errno), why);
    return fCheckStatus(path, status, why);
}

KC_REGULAR_FILE fOpenRegular(const std::string& path)
{
    KC_REGULAR_FILE opened;
    // Without blocking: a named pipe would otherwise hold the open until a
    // writer came. A socket cannot be opened at all.
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status;
    if (descriptor < 0)
    {
        // Why, in the words of what stands there; a stat costs only a failure.
        const int openError = errno;
        // openError is saved first because stat may overwrite errno; a regular file that open
        // refused reports that saved error, while any other type keeps fCheckStatus's reason and
        // only a folder counts as absent.
        if (stat(path.c_str(), &status) != 0)
        {
            // Nothing at the path, or a path part that is no folder, counts as absent; other stat
            // failures such as a denied permission do not.
            opened.m_absent = errno == ENOENT || errno == ENOTDIR;
            fRefuse(path, std::string("cannot be read: ") + std::strerror(errno), &opened.m_why);
        }
        else if (fCheckStatus(path, status, &opened.m_why))
            fRefuse(path, std::string("cannot be opened: ") + std::strerror(openError), &opened.m_why);
        else
            opened.m_absent = S_ISDIR(status.st_mode);
        return opened;
    }
    // A failed fstat or a non-regular type falls through to the close below, leaving m_descriptor
    // at -1 so callers see a refusal.
    if (fstat(descriptor, &status) != 0)
        fRefuse(path, std::string("cannot be read: ") + std::strerror(errno), &opened.m_why);
    else if (!fCheckStatus(path, status, &opened.m_why))
        opened.m_absent = S_ISDIR(status.st_mode);
    else
    {
        // The caller now owns the descriptor, which is still non-blocking.
        opened.m_descriptor = descriptor;
        // A size taken at open; the file may still grow, which the whole-file reader allows for.
        opened.m_size = static_cast<uint64_t>(status.st_size);
        return opened;
    }
    close(descriptor);
    return opened;
}

// Loops because read may return fewer bytes than asked: EINTR retries, 0 ends early at the file's
// end, and an error drops the count read so far and answers -1 with read's errno.
int64_t fReadUpTo(int descriptor, void* buffer, size_t count)
{
    char* into = static_cast<char*>(buffer);
    size_t got = 0;
    while (got < count)
    {
        const ssize_t read_now = read(descriptor, into + got, count - got);
        if (read_now < 0 && errno == EINTR)
            continue;
        if (read_now < 0)
            return -1;
        if (read_now == 0)
            break;
        got += static_cast<size_t>(read_now);
    }
    return static_cast<int64_t>(got);
}

FILE* fOpenRegularFile(const std::string& path, std::string* why)
{
    KC_REGULAR_FILE opened = fOpenRegular(path);
    if (opened.m_descriptor < 0)
    {
        if (why)
            *why = opened.m_why;
        return nullptr;
    }
    // A stream may be read for long: it blocks as a plain file does.
    int flags = fcntl(opened.m_descriptor, F_GETFL);
    // When F_GETFL fails, the descriptor keeps O_NONBLOCK.
    if (flags >= 0)
        fcntl(opened.m_descriptor, F_SETFL, flags & ~O_NONBLOCK);
    // On success the stream takes over the descriptor, so fclose closes it; on failure it is
    // closed below.
    if (FILE* file = fdopen(opened.m_descriptor, "rb"))
        return file;
    fRefuse(path, std::string("cannot be opened: ") + std::strerror(errno), why);
    close(opened.m_descriptor);
    return nullptr;
}

// Endings are compared without case against the tail of the whole name, and the first match wins:
// "Title.PNG" gives LARGEST_PICTURE, "x.jpeg" matches only ".jpeg", and "a.xml.gz" gets
// LARGEST_OTHER.
uint64_t fLargestReadOf(const std::string& name)
{
    struct KIND
    {
        const char* m_ending;
        uint64_t m_largest;
    };
    static const KIND kinds[] = {
        {".xml", LARGEST_XML},     {".fnt", LARGEST_FONT},     {".png", LARGEST_PICTURE},
        {".jpg", LARGEST_PICTURE}, {".jpeg", LARGEST_PICTURE}, {".ogg", LARGEST_SOUND},
        {".wav", LARGEST_SOUND},   {".ogv", LARGEST_VIDEO},    {".ogm", LARGEST_VIDEO},
    };
    for (const KIND& kind : kinds)
    {
        const size_t length = std::strlen(kind.m_ending);
        if (name.size() >= length && strcasecmp(name.c_str() + name.size() - length, kind.m_ending) == 0)
            return kind.m_largest;
    }
    return LARGEST_OTHER;
}

namespace
{
// The whole file into a buffer that grow(bytes) gives room for (it keeps what
// was read); the bytes read, or -1 with why.
template <class GROW>
int64_t fReadWhole(const std::string& path, uint64_t largest, bool* tooLarge, std::string& why, GROW grow)
{
    // Reset first so it is true only after a size refusal.
    if (tooLarge)
        *tooLarge = false;
    KC_REGULAR_FILE opened = fOpenRegular(path);
    if (opened.m_descriptor < 0)
    {
        why = opened.m_why;
        return -1;
    }
    // Closes the descriptor on every return, including when grow throws.
    struct DESCRIPTOR_CLOSER
    {
        int descriptor;
        ~DESCRIPTOR_CLOSER() { close(descriptor); }
    } closer{opened.m_descriptor};
    // With largest 4194304, a 5000000-byte file gives "<path> holds 5000000 bytes, more than the
    // 4194304 allowed".
    auto refuseForSize = [&](uint64_t size, const char* how)
    {
        if (tooLarge)
            *tooLarge = true;
        why = path + " holds " + std::to_string(size) + " bytes, more than the " + std::to_string(largest) +
              " allowed" + how;
        return int64_t(-1);
    };
    if (opened.m_size > largest)
        return refuseForSize(opened.m_size, "");
    // One byte past the size, so that the file's end is seen in the same read
    // when it has not grown; never more than one past the bound.
    uint64_t room = opened.m_size + 1;
    uint64_t got = 0;
    // For a 100-byte file room is 101, and the read returns 100 and ends. If the file has grown to
    // 150, the first read fills 101, room doubles to 202, and the second read adds 49, ending at
    // 150.
    char* buffer = grow(static_cast<size_t>(room));
    while (true)
    {
        const int64_t read_now =
            fReadUpTo(opened.m_descriptor, buffer + got, static_cast<size_t>(room - got));
        if (read_now < 0)
        {
            why = path + " cannot be read: " + std::strerror(errno);
            return -1;
        }
        got += static_cast<uint64_t>(read_now);
        // room never exceeds largest + 1, so got above largest means the one extra byte arrived
        // and the file is past its bound.
        if (got > largest)
            return refuseForSize(got, " (it grew while it was read)");
        if (got < room)
            return static_cast<int64_t>(got);
        // It grew: room for as much again, up to one byte past the bound.
        room = std::min(room * 2, largest + 1);
        // grow must keep the bytes already read, since buffer is fetched again and reading goes on
        // at buffer + got.
        buffer = grow(static_cast<size_t>(room));
    }
}
} // namespace

std::string fReadRegularFile(const std::string& path, std::vector<char>& bytes, uint64_t largest,
                             bool* tooLarge)
{
    bytes.clear();
    std::string why;
    const int64_t got = fReadWhole(path, largest, tooLarge, why,
                                   [&](size_t room)
                                   {
                                       bytes.resize(room);
                                       return bytes.data();
                                   });
    // Drops the spare byte of room (101 down to 100), or empties the vector on any refusal.
    bytes.resize(got < 0 ? 0 : static_cast<size_t>(got));
    return why;
}

std::string fReadRegularFile(const std::string& path, std::vector<char>& bytes)
{
    // The bound comes from the path's ending; tooLarge is not reported by this form.
    return fReadRegularFile(path, bytes, fLargestReadOf(path));
}

std::string fReadRegularFile(const std::string& path, char*& bytes, size_t& size, uint64_t largest,
                             bool* tooLarge)
{
    // Frees the block on every exit unless the swap below emptied it, so a refusal or a throw from
    // grow leaves nothing allocated.
    struct BUFFER
    {
        char* bytes = nullptr;
        ~BUFFER() { std::free(bytes); }
    } buffer;
    std::string why;
    const int64_t got = fReadWhole(path, largest, tooLarge, why,
                                   [&](size_t room)
                                   {
                                       // One more for the 0 after the bytes.
                                       char* grown = static_cast<char*>(std::realloc(buffer.bytes, room + 1));
                                       // A failed realloc leaves the old block in buffer.bytes, so
                                       // BUFFER still frees it after the throw.
                                       if (!grown)
                                           throw std::bad_alloc();
                                       buffer.bytes = grown;
                                       return grown;
                                   });
    // Outputs are reset first, so a refusal gives null and size 0.
    bytes = nullptr;
    size = 0;
    if (got < 0)
        return why;
    // The block holds room + 1 bytes and got is below room on success, so the 0 always fits.
    buffer.bytes[got] = 0;
    size = static_cast<size_t>(got);
    // Hands the block to the caller and leaves BUFFER holding null, so its destructor frees
    // nothing.
    std::swap(bytes, buffer.bytes);
    return why;
}
} // namespace PLATFORM
} // namespace KEL
