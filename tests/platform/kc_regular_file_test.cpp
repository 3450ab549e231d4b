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
#include <cstdlib>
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
    const char* m_reason;  // empty: a regular file, read
    bool m_absent = false; // no file stands there: nothing, or a folder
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
        {"a folder", folder + "/folder", " is not a regular file (it is a folder)", true},
        {"a device", "/dev/zero", " is not a regular file (it is a device)"},
        {"a socket", folder + "/socket", " is not a regular file (it is a socket)"},
        {"nothing", folder + "/absent", " cannot be read: No such file or directory", true},
    };
    for (const PLACE& place : places)
    {
        SCOPED_TRACE(place.m_what);
        std::string why = "unchanged";
        const bool regular = KEL::PLATFORM::fIsRegularFile(place.m_path, &why);
        FILE* file = KEL::PLATFORM::fOpenRegularFile(place.m_path, &why);
        EXPECT_EQ(regular, file != nullptr);
        // Opened once and looked at on the descriptor, with the same words.
        KEL::PLATFORM::KC_REGULAR_FILE opened = KEL::PLATFORM::fOpenRegular(place.m_path);
        EXPECT_EQ(opened.m_descriptor >= 0, regular);
        EXPECT_EQ(opened.m_absent, place.m_absent);
        if (opened.m_descriptor >= 0)
        {
            EXPECT_EQ(opened.m_size, 5u);
            char bytes[8] = {};
            EXPECT_EQ(KEL::PLATFORM::fReadUpTo(opened.m_descriptor, bytes, sizeof bytes), 5);
            close(opened.m_descriptor);
        }
        else
            EXPECT_EQ(opened.m_why, place.m_path + place.m_reason);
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

// Every kind of file that is read whole has a bound, known by the name's
// ending in any case, far below the 2 GiB a size may reach; so has a name of
// no kind.
TEST(RegularFileTest, EveryKindOfFileHasABoundFarBelowTwoGigabytes)
{
    using namespace KEL::PLATFORM;
    struct KIND
    {
        const char* m_name;
        uint64_t m_largest;
    };
    const KIND kinds[] = {
        {"title_screen_logo.xml", LARGEST_XML},
        {"XML/levels/PK1LV1.XML", LARGEST_XML},
        {"font_big.fnt", LARGEST_FONT},
        {"Board.png", LARGEST_PICTURE},
        {"spl1.jpg", LARGEST_PICTURE},
        {"photo.JPEG", LARGEST_PICTURE},
        {"button_click.ogg", LARGEST_SOUND},
        {"chime.wav", LARGEST_SOUND},
        {"intro.ogv", LARGEST_VIDEO},
        {"clip.ogm", LARGEST_VIDEO},
        {"notes.txt", LARGEST_OTHER},
        {"audio", LARGEST_OTHER},
        {"xml", LARGEST_OTHER},
        {"", LARGEST_OTHER},
    };
    for (const KIND& kind : kinds)
    {
        SCOPED_TRACE(kind.m_name);
        EXPECT_EQ(fLargestReadOf(kind.m_name), kind.m_largest);
        EXPECT_LE(kind.m_largest * 8, uint64_t(2) << 30);
    }
}

// A whole read by path that names no bound of its own is held to its kind's:
// a sparse picture of 2 GB is refused on its size, unread. The read into a
// buffer of malloc's gives the bytes with a 0 after them.
TEST(RegularFileTest, AWholeReadByPathIsHeldToItsKindsBound)
{
    const std::string folder = TEST_SUPPORT::fMakeTempFolder("kind_bound");
    const std::string huge = folder + "/huge.png";
    std::ofstream(huge) << "";
    ASSERT_EQ(truncate(huge.c_str(), 2000000000), 0);
    std::vector<char> bytes;
    EXPECT_EQ(KEL::PLATFORM::fReadRegularFile(huge, bytes),
              huge + " holds 2000000000 bytes, more than the " +
                  std::to_string(KEL::PLATFORM::LARGEST_PICTURE) + " allowed");
    EXPECT_TRUE(bytes.empty());

    char* owned = nullptr;
    size_t size = 1;
    bool tooLarge = false;
    EXPECT_NE(KEL::PLATFORM::fReadRegularFile(huge, owned, size, 1 << 20, &tooLarge), "");
    EXPECT_TRUE(tooLarge);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(size, 0u);

    const std::string plain = folder + "/plain.xml";
    std::ofstream(plain) << "<a/>";
    EXPECT_EQ(KEL::PLATFORM::fReadRegularFile(plain, owned, size, 4, &tooLarge), "");
    EXPECT_FALSE(tooLarge);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(std::string(owned, size + 1), std::string("<a/>", 5));
    std::free(owned);
}
} // namespace
