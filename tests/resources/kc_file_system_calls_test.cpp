// What one read of a loose file costs the system: the file is opened once and
// looked at once, on the descriptor it is read from. The program's own open,
// stat, fstat and fcntl stand before the C library's (a program's symbols
// come first), and count the calls the engine makes while a test listens.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdarg>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/kc_result.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_xml_parse.h"
#include "engine/resources/ks_resource.h"
#include "resources_fixture.h"

namespace
{
struct CALL
{
    std::string m_function;
    std::string m_path; // empty for a call on a descriptor
};

bool gListening = false;
std::vector<CALL>& fCalls()
{
    static std::vector<CALL> calls;
    return calls;
}

void fHeard(const char* function, const char* path)
{
    if (gListening)
        fCalls().push_back({function, path ? path : ""});
}

template <class FUNCTION> FUNCTION fNext(const char* name)
{
    return reinterpret_cast<FUNCTION>(dlsym(RTLD_NEXT, name));
}

using OPEN = int (*)(const char*, int, ...);
int fHeardOpen(OPEN next, const char* path, int flags, va_list arguments)
{
    // The mode follows only when the open may make the file.
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(arguments, mode_t) : 0;
    fHeard("open", path);
    return next(path, flags, mode);
}

// The calls heard while the action ran.
template <class ACTION> std::vector<CALL> fCallsOf(ACTION action)
{
    fCalls().clear();
    gListening = true;
    action();
    gListening = false;
    return fCalls();
}

size_t fCount(const std::vector<CALL>& calls, const std::string& function, const char* path = nullptr)
{
    size_t count = 0;
    for (const CALL& call : calls)
        if (call.m_function.rfind(function, 0) == 0 && (!path || call.m_path == path))
            ++count;
    return count;
}

std::string fListed(const std::vector<CALL>& calls)
{
    std::string text;
    for (const CALL& call : calls)
        text += call.m_function + "(" + call.m_path + ") ";
    return text;
}
} // namespace

extern "C"
{
    int open(const char* path, int flags, ...)
    {
        static const OPEN next = fNext<OPEN>("open");
        va_list arguments;
        va_start(arguments, flags);
        const int descriptor = fHeardOpen(next, path, flags, arguments);
        va_end(arguments);
        return descriptor;
    }
    int stat(const char* __restrict path, struct stat* __restrict status) noexcept
    {
        fHeard("stat", path);
        static const auto next = fNext<int (*)(const char*, struct stat*)>("stat");
        return next(path, status);
    }
    int fstat(int descriptor, struct stat* status) noexcept
    {
        fHeard("fstat", nullptr);
        static const auto next = fNext<int (*)(int, struct stat*)>("fstat");
        return next(descriptor, status);
    }
    int fcntl(int descriptor, int command, ...)
    {
        va_list arguments;
        va_start(arguments, command);
        void* argument = va_arg(arguments, void*);
        va_end(arguments);
        fHeard("fcntl", nullptr);
        static const auto next = fNext<int (*)(int, int, ...)>("fcntl");
        return next(descriptor, command, argument);
    }
}

namespace
{
using namespace KEL;

class FILE_SYSTEM_CALLS : public RESOURCES_TEST::RESOURCES_FIXTURE
{
};

// From a folder repository and from the top folder alike: the repository's
// folder is looked at to know it for one; the file itself is opened once and
// measured once, with no stat of its path and no change of its flags.
TEST_F(FILE_SYSTEM_CALLS, ALooseFileIsReadWithOneOpenAndOneFstat)
{
    fWrite("data/button_click.ogg", "OggS and some bytes");
    fWrite("title_screen_logo.xml", "<logo/>");
    struct PLACE
    {
        const char* m_folder;
        const char* m_name;
        std::string m_path;
    };
    const PLACE places[] = {
        {"data", "button_click.ogg", fPath("data/button_click.ogg")},
        {"", "title_screen_logo.xml", fPath("title_screen_logo.xml")},
    };
    for (const PLACE& place : places)
    {
        SCOPED_TRACE(place.m_path);
        KS_RESOURCE record(place.m_name);
        record.m_folder = place.m_folder;
        int result = 0;
        const std::vector<CALL> calls =
            fCallsOf([&] { result = KC_FILE_SYSTEM::fGetFileSystem()->fReadFile(&record); });
        ASSERT_EQ(result, KC_RESULT_OK) << KC_FILE_SYSTEM::fGetFileSystem()->fLastReadFailure();
        KC_FILE_SYSTEM::fFreeBuffer(&record);
        EXPECT_EQ(fCount(calls, "open"), 1u) << fListed(calls);
        EXPECT_EQ(fCount(calls, "open", place.m_path.c_str()), 1u) << fListed(calls);
        EXPECT_EQ(fCount(calls, "fstat"), 1u) << fListed(calls);
        EXPECT_EQ(fCount(calls, "stat", place.m_path.c_str()), 0u) << fListed(calls);
        EXPECT_LE(fCount(calls, "stat"), 1u) << fListed(calls);
        EXPECT_EQ(fCount(calls, "fcntl"), 0u) << fListed(calls);
    }

    // A document read by its path costs the same, with no look at the folder.
    pugi::xml_document document;
    const std::string path = fPath("title_screen_logo.xml");
    const std::vector<CALL> calls = fCallsOf([&] { ASSERT_TRUE(KC_XML_PARSE::fParseFile(document, path)); });
    EXPECT_EQ(fCount(calls, "open", path.c_str()), 1u) << fListed(calls);
    EXPECT_EQ(fCount(calls, "fstat"), 1u) << fListed(calls);
    EXPECT_EQ(fCount(calls, "stat"), 0u) << fListed(calls);
    EXPECT_EQ(fCount(calls, "fcntl"), 0u) << fListed(calls);
}
} // namespace
