// Starts the real program several times under the display and measures what a
// player waits for: the time from start to the first frame, the time to the
// title screen, and the memory (resident set) on the title and in a level. A
// peer mahjong game from Debian (gnome-mahjongg), when installed, is measured
// alongside: time until its window is on screen, and its memory after 3 s.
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
#include <fstream>
#include <string>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
using CLOCK = std::chrono::steady_clock;
constexpr int kcSAMPLES = 5;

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

// Waits for a line of the child's output; false after 30 s.
bool fWaitForLine(CHILD& child, const std::string& wanted)
{
    auto deadline = CLOCK::now() + std::chrono::seconds(30);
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

void fPressReturn(Display* display, Window window)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Return), True, CurrentTime);
    XFlush(display);
    usleep(60000);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Return), False, CurrentTime);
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
};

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
    }
    Window window = ok ? fFindWindowOf(display, DefaultRootWindow(display), child.pid) : 0;
    const char* road[] = {"state 6", "state 12", "state 10", "state 0"};
    for (const char* state : road)
    {
        if (!window)
            break;
        usleep(600000); // the screens slide in before they take keys
        fPressReturn(display, window);
        if (!fWaitForLine(child, state))
        {
            window = 0;
            break;
        }
    }
    if (window)
    {
        usleep(1000000);
        figures.rss_level.push_back(fResidentMegabytes(child.pid));
    }
    if (child.pid > 0)
        fEnd(child);
    return ok;
}

void fMeasurePeer(Display* display, const char* path, std::vector<double>& window_times,
                  std::vector<double>& rss)
{
    auto start = CLOCK::now();
    CHILD child = fSpawn(path, {"HOME=" + std::string(std::getenv("HOME") ? std::getenv("HOME") : "/tmp")});
    if (child.pid <= 0)
        return;
    while (fSecondsSince(start) < 30.0 && !fFindWindowOf(display, DefaultRootWindow(display), child.pid))
        usleep(5000);
    window_times.push_back(fSecondsSince(start));
    usleep(3000000);
    rss.push_back(fResidentMegabytes(child.pid));
    fEnd(child);
}
} // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "game_start_bench needs a display (scripts/bench runs it under Xvfb)\n");
        return 1;
    }
    char pattern[] = "/tmp/vavadid-bench-XXXXXX";
    const char* home = mkdtemp(pattern);
    GAME_FIGURES figures;
    for (int i = 0; i < kcSAMPLES; ++i)
        fMeasureGame(display, home ? home : "/tmp", figures);
    std::printf(
        "vavadid: start to first frame %.3f s, to title %.3f s, RSS on title %.1f MB, in a level %.1f MB "
        "(median of %zu)\n",
        fMedian(figures.first_frame), fMedian(figures.title), fMedian(figures.rss_title),
        fMedian(figures.rss_level), figures.first_frame.size());
    const char* peer = "/usr/games/gnome-mahjongg";
    if (access(peer, X_OK) == 0)
    {
        std::vector<double> window_times, rss;
        for (int i = 0; i < kcSAMPLES; ++i)
            fMeasurePeer(display, peer, window_times, rss);
        std::printf(
            "gnome-mahjongg: start to window on screen %.3f s, RSS after 3 s %.1f MB (median of %zu)\n",
            fMedian(window_times), fMedian(rss), window_times.size());
    }
    else
        std::printf("gnome-mahjongg: not installed, not measured\n");
    XCloseDisplay(display);
    return 0;
}
