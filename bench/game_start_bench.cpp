// Starts the real program several times under the display and measures what a
// player waits for and what the program costs the machine: the time from start
// to the first frame, the time to the title screen, the memory (resident set)
// on the title and in the largest shipped level, the processor time while the
// title sits idle, and the processor time per frame while that level is on
// screen untouched. A peer mahjong game from Debian (gnome-mahjongg), when
// installed, is measured alongside: time until its window is on screen, its
// memory and its idle processor time with its board shown (it opens on a game).
// Not a Google Benchmark: each sample is a whole process.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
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
constexpr int kcFRAMES_PER_SECOND = 60; // the game's draw limit (FPS_LIMIT in consts.xml)
// The largest shipped level (pk6lv17.xml, 138 tiles on five layers): pack 6,
// button 17 of the levels screen, whose buttons sit in rows of five, 150 apart
// across and 90 down, from 150 above the middle of the 1024 x 768 screen.
constexpr int kcLARGEST_PACK_KEY = XK_6;
constexpr int kcLARGEST_LEVEL = 17;
constexpr int kcLARGEST_LEVEL_X = 1024 / 2 + ((kcLARGEST_LEVEL - 1) % 5 - 2) * 150;
constexpr int kcLARGEST_LEVEL_Y = 768 / 2 - 150 + ((kcLARGEST_LEVEL - 1) / 5) * 90;
// The title's Play button, in the game's coordinates.
constexpr int kcPLAY_X = 384;
constexpr int kcPLAY_Y = 489;
constexpr int kcGAME_WIDTH = 1024;
constexpr int kcGAME_HEIGHT = 768;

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

CHILD fSpawn(const std::string& path, const std::vector<std::string>& extra_env)
{
    CHILD child;
    int out[2];
    if (pipe(out) != 0)
        return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry)
    {
        std::string text = *entry;
        if (text.rfind("HOME=", 0) != 0)
            env.push_back(text);
    }
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    child.out = out[0];
    return child;
}

// Waits for a line of the child's output; false after the given time.
bool fWaitForLine(CHILD& child, const std::string& wanted, int seconds = 30)
{
    auto deadline = CLOCK::now() + std::chrono::seconds(seconds);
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

void fEnd(CHILD& child)
{
    kill(child.pid, SIGTERM);
    auto deadline = CLOCK::now() + std::chrono::seconds(5);
    while (CLOCK::now() < deadline && waitpid(child.pid, nullptr, WNOHANG) != child.pid)
        usleep(20000);
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
    close(child.out);
}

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
        XWindowAttributes attributes;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) == Success &&
            data && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid &&
            XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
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
void fClickAt(Display* display, Window window, int x, int y)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.width <= 0)
        return;
    int root_x = 0, root_y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x * attributes.width / kcGAME_WIDTH,
                          y * attributes.height / kcGAME_HEIGHT, &root_x, &root_y, &child);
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
    std::vector<double> first_frame, title, rss_title, rss_level;
    std::vector<double> title_cpu, title_cpu_own, level_cpu, level_cpu_own;
};

// One step of the road from the title to the largest level: an input, then the trace's next screen.
enum class ROAD_INPUT
{
    PLAY_CLICK,
    PACK_KEY,
    LEVEL_CLICK,
    RETURN
};

struct ROAD_STEP
{
    ROAD_INPUT input;
    const char* state;
};

// Title -> packs (6) -> levels of pack 6 (12) -> start panel of level 17 (10) -> play (0).
constexpr ROAD_STEP kcROAD_TO_LARGEST_LEVEL[] = {{ROAD_INPUT::PLAY_CLICK, "state 6"},
                                                 {ROAD_INPUT::PACK_KEY, "state 12"},
                                                 {ROAD_INPUT::LEVEL_CLICK, "state 10"},
                                                 {ROAD_INPUT::RETURN, "state 0"}};

void fGiveInput(Display* display, Window window, ROAD_INPUT input)
{
    if (input == ROAD_INPUT::PLAY_CLICK)
        fClickAt(display, window, kcPLAY_X, kcPLAY_Y);
    else if (input == ROAD_INPUT::PACK_KEY)
        fPressKey(display, window, kcLARGEST_PACK_KEY);
    else if (input == ROAD_INPUT::LEVEL_CLICK)
        fClickAt(display, window, kcLARGEST_LEVEL_X, kcLARGEST_LEVEL_Y);
    else
        fPressKey(display, window, XK_Return);
}

// A screen takes input only once it has slid in (the start panel also waits
// for the tiles' fly-in), so an input that came too early is given again.
bool fWalkToLargestLevel(Display* display, Window window, CHILD& child)
{
    constexpr int kcTRIES = 10, kcSECONDS_PER_TRY = 2;
    for (const ROAD_STEP& step : kcROAD_TO_LARGEST_LEVEL)
    {
        bool reached = false;
        for (int attempt = 0; attempt < kcTRIES && !reached; ++attempt)
        {
            usleep(600000);
            fGiveInput(display, window, step.input);
            reached = fWaitForLine(child, step.state, kcSECONDS_PER_TRY);
        }
        if (!reached)
        {
            std::fprintf(stderr, "vavadid: no \"%s\" on the way to the largest level\n", step.state);
            return false;
        }
    }
    return true;
}

// A home whose players file holds one player who has seen the comics, turned
// the tutorial off and played pack 6 up to the largest level, so that Play
// leads straight to the packs and that level's button is open.
std::string fMakeHomeWithPlayer()
{
    char pattern[] = "/tmp/vavadid-bench-XXXXXX";
    const char* home = mkdtemp(pattern);
    if (!home)
        return "/tmp";
    std::string folder = std::string(home) + "/Documents/Vavadid/Vavadid Mahjong";
    std::filesystem::create_directories(folder);
    std::string levels;
    for (int level = 1; level <= kcLARGEST_LEVEL; ++level)
        levels += " lvl6" + std::to_string(level) + "=\"1\"";
    std::ofstream players(folder + "/player.xml");
    players << "<?xml version=\"1.0\"?>\n<lastplayer lpname=\"Bench\"/>\n"
               "<player name=\"Bench\" seen_start_comics=\"true\" seen_end_comics=\"true\" "
               "tutorial_show=\"false\" show_shop_msg=\"false\" full_screen=\"false\">\n"
               "\t<packs id1=\"\" id6=\"\"/>\n\t<levels"
            << levels << "/>\n</player>\n";
    return home;
}

bool fMeasureGame(Display* display, const std::string& home, GAME_FIGURES& figures)
{
    auto start = CLOCK::now();
    CHILD child = fSpawn("./vavadid", {"KEL_LOG_INPUT=1", "KEL_NO_MESSAGE_BOX=1", "HOME=" + home});
    bool ok = child.pid > 0 && fWaitForLine(child, "first frame");
    if (ok)
        figures.first_frame.push_back(fSecondsSince(start));
    ok = ok && fWaitForLine(child, "state 4");
    if (ok)
    {
        figures.title.push_back(fSecondsSince(start));
        usleep(1000000);
        figures.rss_title.push_back(fResidentMegabytes(child.pid));
        CPU_SHARE idle = fCpuShareOver(child.pid, kcIDLE_SECONDS);
        figures.title_cpu.push_back(idle.process);
        figures.title_cpu_own.push_back(idle.without_rasteriser);
    }
    Window window = ok ? fFindWindowOf(display, DefaultRootWindow(display), child.pid) : 0;
    if (window && fWalkToLargestLevel(display, window, child))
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

void fMeasurePeer(Display* display, const char* path, PEER_FIGURES& figures)
{
    auto start = CLOCK::now();
    CHILD child = fSpawn(path, {"HOME=" + std::string(std::getenv("HOME") ? std::getenv("HOME") : "/tmp")});
    if (child.pid <= 0)
        return;
    while (fSecondsSince(start) < 30.0 && !fFindWindowOf(display, DefaultRootWindow(display), child.pid))
        usleep(5000);
    figures.window.push_back(fSecondsSince(start));
    usleep(3000000);
    figures.rss.push_back(fResidentMegabytes(child.pid));
    figures.idle_cpu.push_back(fCpuShareOver(child.pid, kcIDLE_SECONDS).process);
    fEnd(child);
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
} // namespace

int main(int argc, char** argv)
{
    // An optional first argument sets the number of samples of each program (a quick check runs 1).
    const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : kcDEFAULT_SAMPLES;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "game_start_bench needs a display (scripts/bench runs it under Xvfb)\n");
        return 1;
    }
    fPrintLoadAverage("at the start");
    const std::string home = fMakeHomeWithPlayer();
    GAME_FIGURES figures;
    for (int i = 0; i < samples; ++i)
        fMeasureGame(display, home, figures);
    std::printf(
        "vavadid: start to first frame %.3f s, to title %.3f s, RSS on title %.1f MB (median of %zu)\n",
        fMedian(figures.first_frame), fMedian(figures.title), fMedian(figures.rss_title),
        figures.first_frame.size());
    std::printf("vavadid: idle on the title for %d s: CPU %.1f %% of a core, %.1f %% without the software "
                "rasteriser's threads (median of %zu)\n",
                kcIDLE_SECONDS, fMedian(figures.title_cpu), fMedian(figures.title_cpu_own),
                figures.title_cpu.size());
    const double level_cpu = fMedian(figures.level_cpu), level_own = fMedian(figures.level_cpu_own);
    std::printf("vavadid: largest level (pk6lv17) untouched for %d s: RSS %.1f MB, CPU %.1f %% of a core "
                "(%.2f ms per frame at %d frames per second), %.1f %% without the software rasteriser's "
                "threads (%.2f ms per frame) (median of %zu)\n",
                kcLEVEL_SECONDS, fMedian(figures.rss_level), level_cpu, fMillisecondsPerFrame(level_cpu),
                kcFRAMES_PER_SECOND, level_own, fMillisecondsPerFrame(level_own), figures.rss_level.size());
    const char* peer = "/usr/games/gnome-mahjongg";
    if (access(peer, X_OK) == 0)
    {
        PEER_FIGURES peer_figures;
        for (int i = 0; i < samples; ++i)
            fMeasurePeer(display, peer, peer_figures);
        std::printf("gnome-mahjongg: start to window on screen %.3f s, RSS after 3 s %.1f MB, "
                    "idle CPU with its board shown for %d s %.1f %% of a core (median of %zu)\n",
                    fMedian(peer_figures.window), fMedian(peer_figures.rss), kcIDLE_SECONDS,
                    fMedian(peer_figures.idle_cpu), peer_figures.window.size());
    }
    else
        std::printf("gnome-mahjongg: not installed, not measured (apt-get install gnome-mahjongg)\n");
    fPrintLoadAverage("at the end");
    if (home != "/tmp")
        std::filesystem::remove_all(home); // the players file the runs wrote
    XCloseDisplay(display);
    return 0;
}
