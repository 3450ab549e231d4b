// Starts the real program several times under the display and measures what a
// player waits for and what the program costs the machine: the time from start
// to its window on screen, to the first frame and to the title screen, the
// memory (resident set) on the title and in the largest shipped level, the
// processor time while the title sits idle, and the processor time per frame
// while that level is on screen untouched. The level is reached as a player
// reaches it, by clicks on the screens' buttons; a run that does not get there
// fails the benchmark. Mahjong games from Debian that are installed are
// measured alongside: time until the window is on screen, memory and idle
// processor time with their board shown (they open on a game).
// Not a Google Benchmark: each sample is a whole process.
//
//     game_start_bench [samples]      the measurement (5 samples by default)
//     game_start_bench --peer-packages  the peers' Debian packages, one a line
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
using CLOCK = std::chrono::steady_clock;
constexpr int kcDEFAULT_SAMPLES = 5;
constexpr int kcIDLE_SECONDS = 10;
constexpr int kcLEVEL_SECONDS = 5;
constexpr int kcPEER_SETTLE_SECONDS = 3;  // a peer's board is drawn by then
constexpr double kcWINDOW_TIMEOUT = 60.0; // seconds a program may take to show its window
constexpr int kcFRAMES_PER_SECOND = 60;   // the game's draw limit (FPS_LIMIT in consts.xml)
constexpr int kcGAME_WIDTH = 1024;
constexpr int kcGAME_HEIGHT = 768;

// The largest shipped level: pk6lv17.xml, 138 tiles on five layers.
constexpr int kcLARGEST_PACK = 6;
constexpr int kcLARGEST_LEVEL = 17;

// Button centres in the game's 1024 x 768 coordinates, where the screens put them at rest.
struct POINT
{
    int x, y;
};
// The title's Play button: 213 below the panel's centre, which rests 128 left of the screen's
// centre and 276 down.
constexpr POINT kcPLAY_BUTTON{384, 489};
// Pack 6 on the packs screen: two columns 376 apart from x 450, rows 225 apart from y 161.
constexpr POINT kcPACK_BUTTON{450 + 376 * ((kcLARGEST_PACK - 1) % 2), 161 + 225 * ((kcLARGEST_PACK - 1) / 2)};
// Level 17 on the levels screen, which opens on page 2 since the player's next level (18) is there.
// A page holds rows of three 220 apart and 150 down; page 2's first button (level 11) stands at
// x = 396 (level 1's x of -0.55 of the width, and the page's 960), y = 130.
constexpr int kcLEVEL_ON_PAGE = (kcLARGEST_LEVEL - 1) % 10;
constexpr POINT kcLEVEL_BUTTON{396 + 220 * (kcLEVEL_ON_PAGE % 3), 130 + 150 * (kcLEVEL_ON_PAGE / 3)};

// Mahjong games from Debian measured beside the game; each opens straight on a board.
struct PEER
{
    const char* package;
    const char* program;
    const char* window_class; // the window's WM_CLASS instance name
    bool needs_session_bus;   // a KDE program ends at once without a D-Bus session
};
constexpr PEER kcPEERS[] = {
    {"gnome-mahjongg", "/usr/games/gnome-mahjongg", "gnome-mahjongg", false},
    {"kmahjongg", "/usr/games/kmahjongg", "kmahjongg", true},
    {"xmahjongg", "/usr/games/xmahjongg", "xmahjongg", false},
};

double fSecondsSince(CLOCK::time_point start)
{
    return std::chrono::duration<double>(CLOCK::now() - start).count();
}

struct CHILD
{
    pid_t pid = -1;
    int out = -1;
    std::string buffer;
};

// Starts the program with the given arguments, its standard output to a pipe, HOME replaced;
// its error output is ours, or dropped for a program whose warnings would bury the figures.
CHILD fSpawn(std::vector<std::string> arguments, const std::vector<std::string>& extra_env,
             bool drop_errors = false)
{
    CHILD child;
    int out[2];
    if (pipe(out) != 0)
        return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (drop_errors)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry)
    {
        std::string text = *entry;
        if (text.rfind("HOME=", 0) != 0)
            env.push_back(text);
    }
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    std::vector<char*> envp, argv;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    child.out = out[0];
    return child;
}

// Waits for a line of the child's output; false after the given time.
bool fWaitForLine(CHILD& child, const std::string& wanted, double seconds = 30.0)
{
    auto deadline = CLOCK::now() + std::chrono::duration<double>(seconds);
    while (CLOCK::now() < deadline)
    {
        for (size_t end; (end = child.buffer.find('\n')) != std::string::npos;)
        {
            std::string line = child.buffer.substr(0, end);
            child.buffer.erase(0, end + 1);
            if (line == wanted)
                return true;
        }
        pollfd poller{child.out, POLLIN, 0};
        if (poll(&poller, 1, 50) > 0)
        {
            char chunk[4096];
            ssize_t count = read(child.out, chunk, sizeof chunk);
            if (count <= 0)
                return false;
            child.buffer.append(chunk, static_cast<size_t>(count));
        }
    }
    return false;
}

double fResidentMegabytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key)
    {
        if (key == "VmRSS:")
        {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0.0;
}

// Processor time (user and system) of a /proc stat file, in seconds; its
// command name (between the parentheses) goes to `name` when asked for.
double fStatCpuSeconds(const std::string& path, std::string* name = nullptr)
{
    std::ifstream file(path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t name_start = text.find('('), name_end = text.rfind(')');
    if (name_start == std::string::npos || name_end == std::string::npos || name_end < name_start)
        return 0.0;
    if (name)
        *name = text.substr(name_start + 1, name_end - name_start - 1);
    // After the command's name: state (field 3) ... utime (14), stime (15).
    std::istringstream fields(text.substr(name_end + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index)
    {
        if (index == 14)
            user = std::stoull(field);
        else if (index == 15)
            system = std::stoull(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct CPU_SECONDS
{
    double process = 0.0;    // every thread, ended ones included
    double rasteriser = 0.0; // Mesa's software rasteriser threads ("llvmpipe-N")
};

CPU_SECONDS fCpuSeconds(pid_t pid)
{
    const std::string folder = "/proc/" + std::to_string(pid);
    CPU_SECONDS seconds;
    seconds.process = fStatCpuSeconds(folder + "/stat");
    if (DIR* tasks = opendir((folder + "/task").c_str()))
    {
        while (dirent* entry = readdir(tasks))
        {
            std::string name;
            double thread = entry->d_name[0] == '.'
                                ? 0.0
                                : fStatCpuSeconds(folder + "/task/" + entry->d_name + "/stat", &name);
            if (name.rfind("llvmpipe", 0) == 0)
                seconds.rasteriser += thread;
        }
        closedir(tasks);
    }
    return seconds;
}

// Shares of one core used over the given wall time, in per cent: the whole
// process, and the process without the software rasteriser's threads (what
// remains with a hardware OpenGL driver, which draws on the graphics card).
struct CPU_SHARE
{
    double process = 0.0;
    double without_rasteriser = 0.0;
};

CPU_SHARE fCpuShareOver(pid_t pid, int seconds)
{
    CPU_SECONDS before = fCpuSeconds(pid);
    auto start = CLOCK::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    CPU_SECONDS after = fCpuSeconds(pid);
    double wall = fSecondsSince(start);
    double process = after.process - before.process;
    double rasteriser = after.rasteriser - before.rasteriser;
    return {100.0 * process / wall, 100.0 * (process - rasteriser) / wall};
}

// Waits up to the given time for the process to end, and reaps it when it is our child (a
// grandchild, a peer under the session bus's launcher, is reaped by its parent). True once it ended.
bool fWaitForExit(pid_t pid, double seconds)
{
    auto deadline = CLOCK::now() + std::chrono::duration<double>(seconds);
    while (kill(pid, 0) == 0)
    {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return true;
        if (CLOCK::now() >= deadline)
            return false;
        usleep(20000);
    }
    return true;
}

// Ends the process: SIGTERM, then SIGKILL when it is still there after 5 s.
void fEndProcess(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    if (fWaitForExit(pid, 5.0))
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

void fEnd(CHILD& child)
{
    fEndProcess(child.pid);
    close(child.out);
}

// What a window is recognised by: the process that owns it (_NET_WM_PID), or its WM_CLASS
// instance name for a program that does not say its process (or runs under another one).
struct WINDOW_OWNER
{
    pid_t pid = 0;
    const char* window_class = nullptr;
};

pid_t fWindowPid(Display* display, Window window)
{
    Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return 0;
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data && items == 1)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

bool fWindowOwnedBy(Display* display, Window window, const WINDOW_OWNER& owner)
{
    if (owner.window_class)
    {
        XClassHint hint{nullptr, nullptr};
        if (!XGetClassHint(display, window, &hint))
            return false;
        const bool same = hint.res_name && std::strcmp(hint.res_name, owner.window_class) == 0;
        XFree(hint.res_name);
        XFree(hint.res_class);
        return same;
    }
    return fWindowPid(display, window) == owner.pid;
}

// The owner's first window that is on screen (mapped and viewable), or 0.
Window fFindWindow(Display* display, Window parent, const WINDOW_OWNER& owner)
{
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
    {
        XWindowAttributes attributes;
        if (fWindowOwnedBy(display, children[i], owner) &&
            XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            found = children[i];
        if (!found)
            found = fFindWindow(display, children[i], owner);
    }
    if (children)
        XFree(children);
    return found;
}

// Waits for the owner's window on screen; 0 when none came in time.
Window fWaitForWindow(Display* display, const WINDOW_OWNER& owner, CLOCK::time_point start)
{
    while (fSecondsSince(start) < kcWINDOW_TIMEOUT)
    {
        if (Window window = fFindWindow(display, DefaultRootWindow(display), owner))
            return window;
        usleep(5000);
    }
    return 0;
}

void fPressKey(Display* display, Window window, KeySym key)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
    XFlush(display);
    usleep(60000);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
    XFlush(display);
}

// Clicks a point given in the game's 1024 x 768 coordinates, scaled to the window's size.
void fClickAt(Display* display, Window window, POINT at)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.width <= 0)
        return;
    int root_x = 0, root_y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), at.x * attributes.width / kcGAME_WIDTH,
                          at.y * attributes.height / kcGAME_HEIGHT, &root_x, &root_y, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), root_x, root_y, CurrentTime);
    XFlush(display);
    usleep(150000); // the button sees the pointer over it before the press
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    usleep(60000);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

double fMedian(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct GAME_FIGURES
{
    std::vector<double> window, first_frame, title, rss_title, rss_level;
    std::vector<double> title_cpu, title_cpu_own, level_cpu, level_cpu_own;
};

// One step of the road from the title to the largest level: a click on a button
// (or Enter when there is no point), then the screen the trace names next.
struct ROAD_STEP
{
    const char* button;
    POINT at;
    bool enter;
    const char* state;
};

// Title -> packs (state 6) -> levels of pack 6 (12) -> start panel of level 17 (10) -> play (0).
constexpr ROAD_STEP kcROAD_TO_LARGEST_LEVEL[] = {
    {"Play on the title", kcPLAY_BUTTON, false, "state 6"},
    {"pack 6 on the packs screen", kcPACK_BUTTON, false, "state 12"},
    {"level 17 on the levels screen", kcLEVEL_BUTTON, false, "state 10"},
    {"Enter on the start panel", {0, 0}, true, "state 0"}};

// A screen takes input only once it has slid in (the start panel also waits
// for the tiles' fly-in), so an input that came too early is given again.
bool fWalkToLargestLevel(Display* display, Window window, CHILD& child)
{
    constexpr int kcTRIES = 6;
    constexpr double kcSECONDS_PER_TRY = 4.0;
    for (const ROAD_STEP& step : kcROAD_TO_LARGEST_LEVEL)
    {
        bool reached = false;
        for (int attempt = 0; attempt < kcTRIES && !reached; ++attempt)
        {
            usleep(600000);
            if (step.enter)
                fPressKey(display, window, XK_Return);
            else
                fClickAt(display, window, step.at);
            reached = fWaitForLine(child, step.state, kcSECONDS_PER_TRY);
        }
        if (!reached)
        {
            std::fprintf(stderr, "vavadid: %s led to no \"%s\" on the way to the largest level\n",
                         step.button, step.state);
            return false;
        }
    }
    return true;
}

std::string fPlayersFolder(const std::string& home)
{
    return home + "/Documents/Vavadid/Vavadid Mahjong";
}

// One player who has seen the comics, turned the tutorial off and won pack 6
// up to the largest level, so that Play leads straight to the packs, pack 6 is
// open and the levels screen opens on the page of that level, with its button
// open. Written afresh before every sample.
void fWritePlayersFile(const std::string& home)
{
    std::filesystem::create_directories(fPlayersFolder(home));
    std::string levels;
    for (int level = 1; level <= kcLARGEST_LEVEL; ++level)
        levels += " lvl" + std::to_string(kcLARGEST_PACK) + std::to_string(level) + "=\"1\"";
    std::ofstream players(fPlayersFolder(home) + "/player.xml");
    players << "<?xml version=\"1.0\"?>\n<lastplayer lpname=\"Bench\"/>\n"
               "<player name=\"Bench\" seen_start_comics=\"true\" seen_end_comics=\"true\" "
               "tutorial_show=\"false\" show_shop_msg=\"false\" full_screen=\"false\">\n"
               "\t<packs id1=\"\" id"
            << kcLARGEST_PACK << "=\"\"/>\n\t<levels" << levels << "/>\n</player>\n";
}

// The number of an attribute of the player's element in the players file, or -1.
int fPlayerAttribute(const std::string& home, const std::string& name)
{
    std::ifstream file(fPlayersFolder(home) + "/player.xml");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t player = text.find("<player ");
    const size_t at = text.find(" " + name + "=\"", player == std::string::npos ? 0 : player);
    if (player == std::string::npos || at == std::string::npos)
        return -1;
    return std::atoi(text.c_str() + at + name.size() + 3);
}

// The start panel's Enter saves the player with the level just started: the
// game says itself which level the clicks led to.
bool fInLargestLevel(const std::string& home)
{
    const int pack = fPlayerAttribute(home, "lastpack"), level = fPlayerAttribute(home, "lastlevel");
    if (pack == kcLARGEST_PACK && level == kcLARGEST_LEVEL)
        return true;
    std::fprintf(stderr, "vavadid: the clicks led to pack %d level %d, not pack %d level %d\n", pack, level,
                 kcLARGEST_PACK, kcLARGEST_LEVEL);
    return false;
}

// One start of the game: its window, first frame and title, the idle title,
// then the road to the largest level and that level untouched. False, with the
// reason on the error output, when it did not reach the title or that level.
bool fMeasureGame(Display* display, const std::string& home, GAME_FIGURES& figures)
{
    fWritePlayersFile(home);
    auto start = CLOCK::now();
    CHILD child = fSpawn({"./vavadid"}, {"KEL_LOG_INPUT=1", "KEL_NO_MESSAGE_BOX=1", "HOME=" + home});
    Window window = child.pid > 0 ? fWaitForWindow(display, {child.pid, nullptr}, start) : 0;
    if (window)
        figures.window.push_back(fSecondsSince(start));
    bool ok = window && fWaitForLine(child, "first frame");
    if (ok)
        figures.first_frame.push_back(fSecondsSince(start));
    ok = ok && fWaitForLine(child, "state 4");
    if (!ok)
        std::fprintf(stderr, "vavadid: no %s\n", window ? "title (state 4)" : "window on screen");
    if (ok)
    {
        figures.title.push_back(fSecondsSince(start));
        usleep(1000000);
        figures.rss_title.push_back(fResidentMegabytes(child.pid));
        CPU_SHARE idle = fCpuShareOver(child.pid, kcIDLE_SECONDS);
        figures.title_cpu.push_back(idle.process);
        figures.title_cpu_own.push_back(idle.without_rasteriser);
        ok = fWalkToLargestLevel(display, window, child) && fInLargestLevel(home);
    }
    if (ok)
    {
        usleep(2000000); // the tiles fly in first
        figures.rss_level.push_back(fResidentMegabytes(child.pid));
        CPU_SHARE level = fCpuShareOver(child.pid, kcLEVEL_SECONDS);
        figures.level_cpu.push_back(level.process);
        figures.level_cpu_own.push_back(level.without_rasteriser);
    }
    if (child.pid > 0)
        fEnd(child);
    return ok;
}

struct PEER_FIGURES
{
    std::vector<double> window, rss, idle_cpu;
};

// One start of a peer: the time to its window on screen, then its memory and
// idle processor time with its board shown. False when no window came.
bool fMeasurePeer(Display* display, const PEER& peer, const std::string& home, PEER_FIGURES& figures)
{
    std::vector<std::string> command{peer.program};
    if (peer.needs_session_bus && !std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        command = {"/usr/bin/dbus-run-session", "--", peer.program};
    auto start = CLOCK::now();
    CHILD child = fSpawn(command, {"HOME=" + home}, true);
    if (child.pid <= 0)
        return false;
    Window window = fWaitForWindow(display, {0, peer.window_class}, start);
    if (window)
    {
        figures.window.push_back(fSecondsSince(start));
        // The program itself, also when it runs under the session bus's launcher.
        const pid_t pid = fWindowPid(display, window) > 0 ? fWindowPid(display, window) : child.pid;
        std::this_thread::sleep_for(std::chrono::seconds(kcPEER_SETTLE_SECONDS));
        figures.rss.push_back(fResidentMegabytes(pid));
        figures.idle_cpu.push_back(fCpuShareOver(pid, kcIDLE_SECONDS).process);
        if (pid != child.pid)
        {
            fEndProcess(pid);
            fWaitForExit(child.pid, 5.0); // the launcher ends its bus when its program has ended
        }
    }
    else
        std::fprintf(stderr, "%s: no window on screen after %.0f s\n", peer.package, kcWINDOW_TIMEOUT);
    fEnd(child);
    return window != 0;
}

// Windows come and go while the tree is walked (a program's start-up windows, an ended sample's):
// asking about one that has gone is not an error of the benchmark.
int fIgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// Processor time per drawn frame, from a share of one core at the game's frame rate.
double fMillisecondsPerFrame(double cpu_percent)
{
    return cpu_percent / 100.0 * 1000.0 / kcFRAMES_PER_SECOND;
}

void fPrintLoadAverage(const char* when)
{
    char load[128] = "";
    if (FILE* file = std::fopen("/proc/loadavg", "r"))
    {
        if (std::fgets(load, sizeof load, file))
            std::printf("load average %s: %s", when, load);
        std::fclose(file);
    }
}

std::string fMakeHome()
{
    char pattern[] = "/tmp/vavadid-bench-XXXXXX";
    const char* home = mkdtemp(pattern);
    return home ? home : "";
}

// "x.xx" for game / peer, "-" when the peer's figure is zero.
std::string fRatio(double game, double peer)
{
    if (peer <= 0.0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", game / peer);
    return text;
}

void fPrintGame(const GAME_FIGURES& figures)
{
    std::printf("vavadid: start to window on screen %.3f s, to first frame %.3f s, to title %.3f s, "
                "RSS on title %.1f MB (median of %zu)\n",
                fMedian(figures.window), fMedian(figures.first_frame), fMedian(figures.title),
                fMedian(figures.rss_title), figures.title.size());
    std::printf("vavadid: idle on the title for %d s: CPU %.1f %% of a core, %.1f %% without the software "
                "rasteriser's threads (median of %zu)\n",
                kcIDLE_SECONDS, fMedian(figures.title_cpu), fMedian(figures.title_cpu_own),
                figures.title_cpu.size());
    const double level_cpu = fMedian(figures.level_cpu), level_own = fMedian(figures.level_cpu_own);
    std::printf("vavadid: largest level (pk%dlv%d) untouched for %d s: RSS %.1f MB, CPU %.1f %% of a core "
                "(%.2f ms per frame at %d frames per second), %.1f %% without the software rasteriser's "
                "threads (%.2f ms per frame) (median of %zu)\n",
                kcLARGEST_PACK, kcLARGEST_LEVEL, kcLEVEL_SECONDS, fMedian(figures.rss_level), level_cpu,
                fMillisecondsPerFrame(level_cpu), kcFRAMES_PER_SECOND, level_own,
                fMillisecondsPerFrame(level_own), figures.rss_level.size());
}

void fPrintPeer(const PEER& peer, const PEER_FIGURES& peer_figures, const GAME_FIGURES& figures)
{
    const double window = fMedian(peer_figures.window), rss = fMedian(peer_figures.rss),
                 cpu = fMedian(peer_figures.idle_cpu);
    std::printf("%s: start to window on screen %.3f s, RSS %d s later %.1f MB, idle CPU with its board "
                "shown for %d s %.1f %% of a core (median of %zu)\n",
                peer.package, window, kcPEER_SETTLE_SECONDS, rss, kcIDLE_SECONDS, cpu,
                peer_figures.window.size());
    std::printf(
        "ratio vavadid / %s: window %s, RSS on title %s, RSS in the largest level %s, "
        "CPU on the title %s, CPU in the level %s\n",
        peer.package, fRatio(fMedian(figures.window), window).c_str(),
        fRatio(fMedian(figures.rss_title), rss).c_str(), fRatio(fMedian(figures.rss_level), rss).c_str(),
        fRatio(fMedian(figures.title_cpu), cpu).c_str(), fRatio(fMedian(figures.level_cpu), cpu).c_str());
}
// Every installed peer, its figures and its ratios; false when one of them showed no window.
bool fMeasurePeers(Display* display, const std::string& home, int samples, const GAME_FIGURES& figures)
{
    bool complete = true;
    for (const PEER& peer : kcPEERS)
    {
        if (access(peer.program, X_OK) != 0)
        {
            std::printf("%s: not installed, not measured (scripts/bench --peers installs it)\n",
                        peer.package);
            continue;
        }
        PEER_FIGURES peer_figures;
        for (int i = 0; i < samples; ++i)
            complete = fMeasurePeer(display, peer, home, peer_figures) && complete;
        fPrintPeer(peer, peer_figures, figures);
    }
    return complete;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--peer-packages") == 0)
    {
        for (const PEER& peer : kcPEERS)
            std::printf("%s\n", peer.package);
        return 0;
    }
    // An optional first argument sets the number of samples of each program (a quick check runs 1).
    const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : kcDEFAULT_SAMPLES;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "game_start_bench needs a display (scripts/bench runs it under Xvfb)\n");
        return 1;
    }
    XSetErrorHandler(fIgnoreXError);
    const std::string home = fMakeHome();
    if (home.empty())
    {
        std::fprintf(stderr, "game_start_bench: no temporary home folder can be made in /tmp\n");
        return 1;
    }
    fPrintLoadAverage("at the start");
    GAME_FIGURES figures;
    bool complete = true;
    for (int i = 0; i < samples && complete; ++i)
        complete = fMeasureGame(display, home, figures);
    // Without the game's figures there is nothing to set the peers beside.
    if (complete)
    {
        fPrintGame(figures);
        complete = fMeasurePeers(display, home, samples, figures);
    }
    fPrintLoadAverage("at the end");
    std::filesystem::remove_all(home); // the players file the runs wrote, the peers' settings
    XCloseDisplay(display);
    if (!complete)
        std::fprintf(stderr, "game_start_bench: FAILED: a run did not get where it measures (see above)\n");
    return complete ? 0 : 1;
}
