// Only regular files are read: a named pipe in the place of a file would hold
// the open (and the program) until a writer came, a device may never end, a
// folder reads as nothing. Each is refused by its name and what it is, before
// anything opens it for reading.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/platform/kc_platform.h"
#include "support/test_support.h"

namespace
{
struct PLACE
{
    const char* m_what;
    std::string m_path;
    const char* m_reason; // empty: a regular file, read
};

// A socket bound to the path, so that a socket file stands there.
bool fBindSocket(const std::string& path)
{
    int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (descriptor < 0 || path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    bool bound = bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(descriptor);
    return bound;
}

TEST(RegularFileTest, APipeAFolderADeviceOrASocketIsRefusedByItsNameAndWhatItIs)
{
    const std::string folder = TEST_SUPPORT::fMakeTempFolder("regular_file");
    std::ofstream(folder + "/plain") << "bytes";
    ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((folder + "/folder").c_str(), 0700), 0);
    ASSERT_TRUE(fBindSocket(folder + "/socket"));
    ASSERT_EQ(symlink((folder + "/pipe").c_str(), (folder + "/link_to_pipe").c_str()), 0);
    const PLACE places[] = {
        {"a regular file", folder + "/plain", ""},
        {"a named pipe", folder + "/pipe", " is not a regular file (it is a named pipe)"},
        {"a link to a named pipe", folder + "/link_to_pipe", " is not a regular file (it is a named pipe)"},
        {"a folder", folder + "/folder", " is not a regular file (it is a folder)"},
        {"a device", "/dev/zero", " is not a regular file (it is a device)"},
        {"a socket", folder + "/socket", " is not a regular file (it is a socket)"},
        {"nothing", folder + "/absent", " cannot be read: No such file or directory"},
    };
    for (const PLACE& place : places)
    {
        SCOPED_TRACE(place.m_what);
        std::string why = "unchanged";
        const bool regular = KEL::PLATFORM::fIsRegularFile(place.m_path, &why);
        FILE* file = KEL::PLATFORM::fOpenRegularFile(place.m_path, &why);
        EXPECT_EQ(regular, file != nullptr);
        if (!*place.m_reason)
        {
            ASSERT_NE(file, nullptr) << why;
            char bytes[8] = {};
            EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), 5u) << "read as a plain blocking file";
            std::fclose(file);
            continue;
        }
        EXPECT_EQ(file, nullptr);
        EXPECT_EQ(why, place.m_path + place.m_reason);
    }
}
} // namespace
