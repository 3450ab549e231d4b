// Starts the real program under the test display, types and clicks into its
// window with XTest, reads what its update hook saw from its log, closes the
// window as a desktop would, and checks the exit status.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "started_program.h"
#include "support/test_support.h"

#include <unistd.h>

namespace
{
using CLOCK = std::chrono::steady_clock;
constexpr auto kcSTEP_TIMEOUT = STARTED_PROGRAM::kcSTEP_TIMEOUT;

// The top-level window that the process with this id owns, or 0.
Window fFindWindowOf(Display* display, Window parent, pid_t pid)
{
    Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return 0;
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
    {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) == Success &&
            data && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
            found = children[i];
        if (data)
            XFree(data);
        if (!found)
            found = fFindWindowOf(display, children[i], pid);
    }
    if (children)
        XFree(children);
    return found;
}

Window fWaitForWindow(Display* display, pid_t pid)
{
    auto deadline = CLOCK::now() + kcSTEP_TIMEOUT;
    while (CLOCK::now() < deadline)
    {
        if (Window window = fFindWindowOf(display, DefaultRootWindow(display), pid))
            return window;
        usleep(50000);
    }
    return 0;
}

void fRequestClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// The whole window as 0xAARRGGBB pixels, rows from the top, into a PNG; false when it cannot be read.
bool fSaveWindow(Display* display, Window window, int width, int height, const std::string& path)
{
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFFu);
    XDestroyImage(image);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return TEST_SUPPORT::fWritePng(path, pixels, width, height);
}

// The colour of one pixel of a window, as 0xRRGGBB, or -1 when it cannot be read.
long fPixel(Display* display, Window window, int x, int y)
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return -1;
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return static_cast<long>(pixel & 0xFFFFFF);
}

class ProgramTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            GTEST_SKIP() << "the end-to-end tests need an X display, and none can be opened (scripts/test "
                            "provides one)";
        int event, error, major, minor;
        ASSERT_TRUE(XTestQueryExtension(m_display, &event, &error, &major, &minor));
    }

    void TearDown() override
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    void fKey(KeySym key, bool down)
    {
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), down ? True : False, CurrentTime);
        XFlush(m_display);
    }

    void fButton(unsigned int button, bool down)
    {
        XTestFakeButtonEvent(m_display, button, down ? True : False, CurrentTime);
        XFlush(m_display);
    }

    // A press and its release sent together, as a touchpad's tap comes (and `xdotool click`).
    void fQuickClick(unsigned int button)
    {
        XTestFakeButtonEvent(m_display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_display, button, False, CurrentTime);
        XFlush(m_display);
    }

    // Moves the pointer to a point of the game's 1024 x 768 picture and waits until the game has
    // it. The window may be that size or cover the screen with the picture letterboxed in it.
    bool fMovePointer(STARTED_PROGRAM& program, Window window, int x, int y)
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes))
            return false;
        const double scale = std::min(attributes.width / 1024.0, attributes.height / 768.0);
        const double offsetX = (attributes.width - 1024.0 * scale) / 2.0;
        const double offsetY = (attributes.height - 768.0 * scale) / 2.0;
        int originX = 0, originY = 0;
        Window child;
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &originX, &originY,
                              &child);
        // Rounded up: the game truncates the way back.
        XTestFakeMotionEvent(m_display, -1, originX + static_cast<int>(std::ceil(offsetX + x * scale)),
                             originY + static_cast<int>(std::ceil(offsetY + y * scale)), CurrentTime);
        XFlush(m_display);
        return program.fWaitForLine("mouse " + std::to_string(x) + " " + std::to_string(y));
    }

    // Types one key into the focused window: down, then up once the game has seen it go down.
    bool fTypeKey(STARTED_PROGRAM& program, KeySym key, int code)
    {
        fKey(key, true);
        bool seen = program.fWaitForLine("key " + std::to_string(code) + " pressed");
        fKey(key, false);
        return seen && program.fWaitForLine("key " + std::to_string(code) + " released");
    }

    // Starts waiting for the program's first update tick and its window.
    Window fStartedWindow(STARTED_PROGRAM& program)
    {
        if (program.fPid() <= 0 || !program.fWaitForLine("ready"))
            return 0;
        return fWaitForWindow(m_display, program.fPid());
    }

    Display* m_display = nullptr;
};

TEST_F(ProgramTest, InputReachesTheUpdateTickAndClosingTheWindowEndsTheProgramCleanly)
{
    STARTED_PROGRAM program({"KEL_LOG_INPUT=1", "KEL_NO_MESSAGE_BOX=1"}, {});
    Window window = fStartedWindow(program);
    ASSERT_NE(window, 0u) << program.fOutput() << program.fErrors();

    int originX = 0, originY = 0;
    Window child;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &originX, &originY, &child);
    XTestFakeMotionEvent(m_display, -1, originX + 100, originY + 50, CurrentTime);
    XFlush(m_display);
    EXPECT_TRUE(program.fWaitForLine("mouse 100 50")) << program.fOutput();

    // The pointer is inside, so the window gets the keys.
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XFlush(m_display);
    struct KEY
    {
        KeySym m_key;
        int m_code;
    };
    const KEY keys[] = {{XK_a, 'A'}, {XK_Return, 13}, {XK_space, 32}};
    for (const KEY& key : keys)
    {
        fKey(key.m_key, true);
        EXPECT_TRUE(program.fWaitForLine("key " + std::to_string(key.m_code) + " pressed"))
            << program.fOutput();
        fKey(key.m_key, false);
        EXPECT_TRUE(program.fWaitForLine("key " + std::to_string(key.m_code) + " released"))
            << program.fOutput();
    }
    const KEY buttons[] = {{1, 1}, {3, 2}, {2, 4}}; // X numbers left, middle, right as 1, 2, 3
    for (const KEY& button : buttons)
    {
        fButton(static_cast<unsigned int>(button.m_key), true);
        EXPECT_TRUE(program.fWaitForLine("key " + std::to_string(button.m_code) + " pressed"))
            << program.fOutput();
        fButton(static_cast<unsigned int>(button.m_key), false);
        EXPECT_TRUE(program.fWaitForLine("key " + std::to_string(button.m_code) + " released"))
            << program.fOutput();
    }

    fRequestClose(m_display, window);
    EXPECT_EQ(program.fWaitForExit(kcSTEP_TIMEOUT), 0) << program.fErrors();
}

// A start folder of its own: Resources/ holds links to everything the build
// generated, except the entries left out, plus the given files.
std::string fMakeStartFolder(const std::string& name, const std::vector<std::string>& left_out)
{
    namespace fs = std::filesystem;
    std::string folder = TEST_SUPPORT::fMakeTempFolder(name);
    fs::path resources = fs::path(folder) / "Resources";
    fs::create_directories(resources);
    for (const auto& entry : fs::directory_iterator(fs::path(VAVADID_TEST_BUILD_DIR) / "Resources"))
    {
        std::string entryName = entry.path().filename().string();
        bool skip = false;
        for (const std::string& gone : left_out)
            skip = skip || gone == entryName;
        if (!skip)
            fs::create_symlink(entry.path(), resources / entryName);
    }
    return folder;
}

// A one-colour JPEG picture of the game's size.
bool fWriteColourPicture(const std::string& path, unsigned char r, unsigned char g, unsigned char b)
{
    const int width = 1024, height = 768;
    std::vector<unsigned char> pixels(size_t(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); i += 3)
    {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
    }
    const std::vector<uint8_t> jpeg = TEST_SUPPORT::fEncodeJpeg(pixels.data(), width, height, 3, 95);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    return !jpeg.empty() && file.good();
}

// True when the colour is within a few steps of the wanted one in every channel (JPEG is lossy).
bool fNear(long colour, long wanted)
{
    if (colour < 0)
        return false;
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(((colour >> shift) & 0xFF) - ((wanted >> shift) & 0xFF)) > 12)
            return false;
    return true;
}

// Waits until the pixel is near the colour; the last colour read.
long fWaitForNearPixel(Display* display, Window window, int x, int y, long colour)
{
    auto deadline = CLOCK::now() + kcSTEP_TIMEOUT;
    long seen = fPixel(display, window, x, y);
    while (!fNear(seen, colour) && CLOCK::now() < deadline)
    {
        usleep(20000);
        seen = fPixel(display, window, x, y);
    }
    return seen;
}

TEST_F(ProgramTest, TheSplashShowsItsTwoPicturesInTurnAndTheGameArrivesOnTheTitle)
{
    std::string folder = fMakeStartFolder("splash_start", {"spl1.jpg", "spl2.jpg"});
    ASSERT_TRUE(fWriteColourPicture(folder + "/Resources/spl1.jpg", 200, 30, 30));
    ASSERT_TRUE(fWriteColourPicture(folder + "/Resources/spl2.jpg", 30, 30, 200));
    std::string home = TEST_SUPPORT::fMakeTempFolder("splash_home");
    STARTED_PROGRAM program({"KEL_LOG_INPUT=1", "KEL_NO_MESSAGE_BOX=1", "HOME=" + home}, {"XDG_CONFIG_HOME"},
                            folder);
    Window window = fStartedWindow(program);
    ASSERT_NE(window, 0u) << program.fErrors();
    EXPECT_TRUE(fNear(fWaitForNearPixel(m_display, window, 512, 384, 0xC81E1E), 0xC81E1E)) << "first picture";
    EXPECT_TRUE(fNear(fWaitForNearPixel(m_display, window, 512, 384, 0x1E1EC8), 0x1E1EC8))
        << "second picture";
    EXPECT_TRUE(program.fWaitForLine("loading done")) << program.fOutput();
    EXPECT_TRUE(program.fWaitForLine("state 4")) << program.fOutput();
    usleep(200000);
    EXPECT_FALSE(fNear(fPixel(m_display, window, 20, 20), 0x1E1EC8)) << "the splash is gone";
    fRequestClose(m_display, window);
    EXPECT_EQ(program.fWaitForExit(kcSTEP_TIMEOUT), 0) << program.fErrors();
}

TEST_F(ProgramTest, ThePlayersFileIsMadeAtTheFirstStartAndLeftByteForByteAtTheSecond)
{
    std::string home = TEST_SUPPORT::fMakeTempFolder("players_home");
    std::string playersFile = home + "/Documents/Vavadid/Vavadid Mahjong/player.xml";
    std::string first;
    for (int start = 1; start <= 2; ++start)
    {
        SCOPED_TRACE(testing::Message() << "start " << start);
        STARTED_PROGRAM program({"KEL_LOG_INPUT=1", "KEL_NO_MESSAGE_BOX=1", "HOME=" + home},
                                {"XDG_CONFIG_HOME"});
        Window window = fStartedWindow(program);
        ASSERT_NE(window, 0u) << program.fErrors();
        ASSERT_TRUE(program.fWaitForLine("state 4")) << program.fOutput() << program.fErrors();
        fRequestClose(m_display, window);
        EXPECT_EQ(program.fWaitForExit(kcSTEP_TIMEOUT), 0) << program.fErrors();
        std::string bytes = TEST_SUPPORT::fReadFile(playersFile);
        ASSERT_FALSE(bytes.empty()) << playersFile;
        if (start == 1)
            first = bytes;
        else
            EXPECT_EQ(bytes, first);
    }
}

TEST_F(ProgramTest, WithoutGameXmlTheProgramNamesTheFolderItLookedInAndExitsWithMinusOne)
{
    std::string folder = fMakeStartFolder("no_game_xml", {"game.xml"});
    STARTED_PROGRAM program(
        {"KEL_NO_MESSAGE_BOX=1", "HOME=" + TEST_SUPPORT::fMakeTempFolder("no_game_xml_home")},
        {"XDG_CONFIG_HOME"}, folder);
    ASSERT_GT(program.fPid(), 0);
    EXPECT_EQ(program.fWaitForExit(kcSTEP_TIMEOUT), 255); // exit(-1)
    EXPECT_NE(program.fErrors().find(folder + "/Resources/"), std::string::npos) << program.fErrors();
    EXPECT_NE(program.fErrors().find("game.xml"), std::string::npos) << program.fErrors();
}

// Without the resource tree (never generated, or its folder emptied) the start shows one message,
// not one per file it could not read: it names the folder and says how to make the tree, with a
// display (a box) or without one (a line), and the program ends with -1.
TEST_F(ProgramTest, WithoutTheResourceTreeOneMessageNamesTheFolderAndHowToMakeIt)
{
    struct START
    {
        const char* m_name;
        bool m_empty_folder; // an empty Resources/ rather than none
        bool m_display;
    };
    const START starts[] = {
        {"no_resources_folder", false, true},
        {"empty_resources_folder", true, true},
        {"empty_resources_folder_no_display", true, false},
    };
    for (const START& start : starts)
    {
        SCOPED_TRACE(start.m_name);
        const std::string folder = TEST_SUPPORT::fMakeTempFolder(start.m_name);
        if (start.m_empty_folder)
            std::filesystem::create_directories(folder + "/Resources");
        std::vector<std::string> removed = {"XDG_CONFIG_HOME"};
        if (!start.m_display)
            removed.insert(removed.end(), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
        STARTED_PROGRAM program({"KEL_NO_MESSAGE_BOX=1", "HOME=" + TEST_SUPPORT::fMakeTempFolder(
                                                                       std::string(start.m_name) + "_home")},
                                removed, folder);
        ASSERT_GT(program.fPid(), 0);
        EXPECT_EQ(program.fWaitForExit(kcSTEP_TIMEOUT), 255); // exit(-1)
        // Each message is one line "[caption] text" on stderr.
        const std::string errors = "\n" + program.fErrors();
        size_t messages = 0;
        for (size_t at = errors.find("\n["); at != std::string::npos; at = errors.find("\n[", at + 1))
            ++messages;
        EXPECT_EQ(messages, 1u) << program.fErrors();
        for (const std::string& mentioned : {folder + "/Resources/", std::string("scripts/play"),
                                             std::string("cmake --build build --target resources")})
            EXPECT_NE(errors.find(mentioned), std::string::npos) << mentioned << " in:\n"
                                                                 << program.fErrors();
    }
}

TEST_F(ProgramTest, LosingTheFocusMutesTheSoundAndRegainingItRestoresThePlayersVolumes)
{
    std::string home = TEST_SUPPORT::fMakeTempFolder("focus_home");
    STARTED_PROGRAM program({"KEL_LOG_INPUT=1", "KEL_NO_MESSAGE_BOX=1", "HOME=" + home}, {"XDG_CONFIG_HOME"});
    Window window = fStartedWindow(program);
    ASSERT_NE(window, 0u) << program.fErrors();
    ASSERT_TRUE(program.fWaitForLine("state 4")) << program.fOutput();
    Window other = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 50, 50, 0, 0, 0);
    XMapWindow(m_display, other);
    XSync(m_display, False);
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XSync(m_display, False);
    usleep(300000);
    XSetInputFocus(m_display, other, RevertToParent, CurrentTime);
    XSync(m_display, False);
    EXPECT_TRUE(program.fWaitForLine("volume sound 0.00 music 0.00")) << program.fOutput();
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XSync(m_display, False);
    std::string restored = program.fWaitForLineMatching(
        [](const std::string& line)
        { return line.rfind("volume sound", 0) == 0 && line != "volume sound 0.00 music 0.00"; });
    EXPECT_EQ(restored, "volume sound 0.50 music 0.50") << program.fOutput(); // a new player's volumes
    XDestroyWindow(m_display, other);
    fRequestClose(m_display, window);
    EXPECT_EQ(program.fWaitForExit(kcSTEP_TIMEOUT), 0) << program.fErrors();
}

TEST_F(ProgramTest, QuitOnTheTitleAndOkEndTheProgramWithStatusZeroAndThePlayersFileWhole)
{
    std::string home = TEST_SUPPORT::fMakeTempFolder("quit_home");
    std::string folder = home + "/Documents/Vavadid/Vavadid Mahjong";
    std::filesystem::create_directories(folder);
    const std::string players =
        "<?xml version=\"1.0\"?>\n<lastplayer lpname=\"Ann\"/>\n<player name=\"Ann\" money=\"12\"/>\n";
    {
        FILE* file = std::fopen((folder + "/player.xml").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(players.data(), 1, players.size(), file);
        std::fclose(file);
    }
    STARTED_PROGRAM program({"KEL_LOG_INPUT=1", "KEL_NO_MESSAGE_BOX=1", "HOME=" + home}, {"XDG_CONFIG_HOME"});
    Window window = fStartedWindow(program);
    ASSERT_NE(window, 0u) << program.fErrors();
    ASSERT_TRUE(program.fWaitForLine("state 4")) << program.fOutput();
    usleep(1500000); // the title's panel slides into place
    int originX = 0, originY = 0;
    Window child;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &originX, &originY, &child);
    XTestFakeMotionEvent(m_display, -1, originX + 950, originY + 50, CurrentTime); // the Quit button
    XFlush(m_display);
    ASSERT_TRUE(program.fWaitForLine("mouse 950 50")) << program.fOutput();
    fButton(1, true);
    ASSERT_TRUE(program.fWaitForLine("key 1 pressed")) << program.fOutput();
    fButton(1, false);
    ASSERT_TRUE(program.fWaitForLine("key 1 released")) << program.fOutput();
    usleep(1000000); // the question slides in
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XFlush(m_display);
    fKey(XK_Return, true);
    ASSERT_TRUE(program.fWaitForLine("key 13 pressed")) << program.fOutput();
    fKey(XK_Return, false);
    EXPECT_EQ(program.fWaitForExit(kcSTEP_TIMEOUT), 0) << program.fErrors();
    EXPECT_EQ(TEST_SUPPORT::fReadFile(folder + "/player.xml"), players);
}

// A first start: Play asks for a name. The click comes as a tap does, its press
// and release at once, and must open the prompt as a slow click does.
TEST_F(ProgramTest, AQuickClickOnPlayOpensTheNamePrompt)
{
    std::string home = TEST_SUPPORT::fMakeTempFolder("quick_click_home");
    STARTED_PROGRAM program({"KEL_LOG_INPUT=1", "KEL_NO_MESSAGE_BOX=1", "HOME=" + home}, {"XDG_CONFIG_HOME"});
    Window window = fStartedWindow(program);
    ASSERT_NE(window, 0u) << program.fErrors();
    ASSERT_TRUE(program.fWaitForLine("state 4")) << program.fOutput();
    usleep(1500000); // the title's panel slides into place
    // Play's centre with the panel in place: the panel's centre stands at (384, 276), Play 213 below it.
    ASSERT_TRUE(fMovePointer(program, window, 384, 489)) << program.fOutput();
    usleep(200000); // the button lights up under the pointer
    fQuickClick(1);
    EXPECT_TRUE(program.fWaitForLine("key 1 pressed")) << program.fOutput();
    EXPECT_TRUE(program.fWaitForLine("key 1 released")) << program.fOutput();
    usleep(1500000); // the prompt slides in
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(m_display, window, &attributes));
    EXPECT_TRUE(
        fSaveWindow(m_display, window, attributes.width, attributes.height,
                    std::string(VAVADID_TEST_BUILD_DIR) + "/test_output/e2e/quick_click_name_prompt.png"));
    // The prompt takes a name; with it the new player goes on as after Play, to the start comics.
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XFlush(m_display);
    EXPECT_TRUE(fTypeKey(program, XK_a, 'A')) << program.fOutput();
    EXPECT_TRUE(fTypeKey(program, XK_n, 'N')) << program.fOutput();
    EXPECT_TRUE(fTypeKey(program, XK_Return, 13)) << program.fOutput();
    EXPECT_TRUE(program.fWaitForLine("state 1")) << program.fOutput();
    fRequestClose(m_display, window);
    EXPECT_EQ(program.fWaitForExit(kcSTEP_TIMEOUT), 0) << program.fErrors();
}

// Up to the title a start says one thing about sound at most: that there is none. The sound
// libraries keep their own complaints to themselves (ALSA's and OpenAL Soft's, nine lines on a
// machine without a sound card), and the end closes the device, which OpenAL Soft would otherwise
// name at exit as left open. With a sound card nothing is said.
TEST_F(ProgramTest, TheStartSaysAtMostThatThereIsNoSoundAndTheEndLeavesNoDeviceOpen)
{
    const std::string noSound = "no sound device: the game plays without sound\n";
    struct START
    {
        const char* m_name;
        std::vector<std::string> m_environment;
        bool m_may_lack_sound;
    };
    const START starts[] = {
        // OpenAL Soft's own choice among its outputs: none opens on a machine without a sound card.
        {"real_outputs", {}, true},
        // The null output always opens; from log level 1 OpenAL Soft names a device left open.
        {"null_output", {"ALSOFT_DRIVERS=null", "ALSOFT_LOGLEVEL=1"}, false},
    };
    for (const START& start : starts)
    {
        SCOPED_TRACE(start.m_name);
        std::vector<std::string> environment = {
            "KEL_LOG_INPUT=1", "KEL_NO_MESSAGE_BOX=1",
            "HOME=" + TEST_SUPPORT::fMakeTempFolder(std::string(start.m_name) + "_sound_home")};
        environment.insert(environment.end(), start.m_environment.begin(), start.m_environment.end());
        STARTED_PROGRAM program(environment, {"XDG_CONFIG_HOME", "ALSOFT_DRIVERS", "ALSOFT_LOGLEVEL"});
        Window window = fStartedWindow(program);
        ASSERT_NE(window, 0u) << program.fErrors();
        ASSERT_TRUE(program.fWaitForLine("state 4")) << program.fOutput() << program.fErrors();
        const std::string atTitle = program.fErrors();
        if (start.m_may_lack_sound && !atTitle.empty())
            EXPECT_EQ(atTitle, noSound);
        else
            EXPECT_EQ(atTitle, "");
        fRequestClose(m_display, window);
        EXPECT_EQ(program.fWaitForExit(kcSTEP_TIMEOUT), 0) << program.fErrors();
        EXPECT_EQ(program.fErrors(), atTitle) << "nothing more at the end";
    }
}

// The program's own line is the only one: no library may add its complaints (the Wayland
// library's about XDG_RUNTIME_DIR, which it prints on every try without a Wayland display).
TEST_F(ProgramTest, WithoutADisplayTheProgramSaysSoInOneLineAndFails)
{
    STARTED_PROGRAM program({"KEL_NO_MESSAGE_BOX=1"},
                            {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"});
    ASSERT_GT(program.fPid(), 0);
    int status = program.fWaitForExit(kcSTEP_TIMEOUT);
    EXPECT_NE(status, 0);
    EXPECT_NE(status, -1000) << "the program did not end on its own";
    const std::string& errors = program.fErrors();
    EXPECT_NE(errors.find("window cannot be created"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}
} // namespace
