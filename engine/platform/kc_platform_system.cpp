#include "engine/platform/kc_platform.h"

#include "engine/core/kc_clock.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace KEL
{
namespace
{
void fShowSdlMessageBox(const char* text, const char* caption)
{
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
    if (std::getenv("KEL_NO_MESSAGE_BOX"))
        return; // an automated run: nobody would press OK
    const std::string wrapped = fWrapMessageText(text ? text : "", kcMESSAGE_BOX_COLUMNS);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption ? caption : "", wrapped.c_str(), nullptr);
}

// Characters, not bytes: a UTF-8 continuation byte starts no character.
size_t fCountCharacters(const std::string& text)
{
    size_t count = 0;
    for (unsigned char byte : text)
        count += (byte & 0xC0) != 0x80;
    return count;
}

// The byte offset of the character after the first `characters` ones.
size_t fByteOffsetAfter(const std::string& text, size_t characters)
{
    size_t offset = 0;
    for (size_t seen = 0; offset < text.size(); ++offset)
    {
        if ((static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80 && seen++ == characters)
            break;
    }
    return offset;
}

// Cuts a word longer than a line into pieces that fit, each ending the line it
// is on; the rest of the word (which fits) is answered.
std::string fCutLongWord(std::string word, size_t columns, std::string& wrapped)
{
    while (fCountCharacters(word) > columns)
    {
        size_t cut = fByteOffsetAfter(word, columns);
        // After a '/' when one lies in the second half: a path then breaks between its folders.
        size_t slash = word.rfind('/', cut - 1);
        if (slash != std::string::npos && slash + 1 >= cut / 2)
            cut = slash + 1;
        wrapped += word.substr(0, cut) + '\n';
        word.erase(0, cut);
    }
    return word;
}

std::string fWrapLine(const std::string& line, size_t columns)
{
    std::string wrapped, current;
    size_t start = 0;
    while (start < line.size())
    {
        size_t end = line.find(' ', start);
        std::string word = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? line.size() : end + 1;
        if (word.empty())
            continue;
        if (!current.empty() && fCountCharacters(current) + 1 + fCountCharacters(word) <= columns)
        {
            current += ' ' + word;
            continue;
        }
        if (!current.empty())
            wrapped += current + '\n';
        current = fCutLongWord(word, columns, wrapped);
    }
    return wrapped + current;
}

std::atomic<KC_MESSAGE_BOX_HANDLER> gMessageBoxHandler{&fShowSdlMessageBox};

void fRealSleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0));
    if (milliseconds <= 0)
        std::this_thread::yield();
}

std::atomic<PLATFORM::KC_SLEEP_FUNCTION> gSleepFunction{&fRealSleep};

// Reads XDG_DOCUMENTS_DIR="$HOME/..." from the user-dirs file, if there is one.
std::string fReadXdgDocumentsDir(const std::string& home)
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string config = (configHome && *configHome) ? configHome : home + "/.config";
    // Read only when it is a file: a pipe in its place would hold the start.
    std::ifstream file;
    if (PLATFORM::fIsRegularFile(config + "/user-dirs.dirs"))
        file.open(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(file, line))
    {
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        // A documents folder that is the home folder itself means "not set".
        if (value.empty() || value == home || value == home + "/")
            return {};
        return value;
    }
    return {};
}
} // namespace

std::string fWrapMessageText(const std::string& text, size_t columns)
{
    if (columns == 0)
        return text;
    std::string wrapped;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start))
    {
        wrapped += fWrapLine(text.substr(start, end - start), columns) + '\n';
        start = end + 1;
    }
    return wrapped + fWrapLine(text.substr(start), columns);
}

void fMessageBox(const char* text, const char* caption)
{
    gMessageBoxHandler.load()(text, caption);
}

KC_MESSAGE_BOX_HANDLER fSetMessageBoxHandler(KC_MESSAGE_BOX_HANDLER handler)
{
    return gMessageBoxHandler.exchange(handler ? handler : &fShowSdlMessageBox);
}

namespace PLATFORM
{
uint32_t fClockMs()
{
    return KEL::fClockMs();
}

KC_CLOCK_SOURCE fSetClockSource(KC_CLOCK_SOURCE source)
{
    return KEL::fSetClockSource(source);
}

void fSleepMs(int milliseconds)
{
    gSleepFunction.load()(milliseconds);
}

KC_SLEEP_FUNCTION fSetSleepFunction(KC_SLEEP_FUNCTION sleep)
{
    return gSleepFunction.exchange(sleep ? sleep : &fRealSleep);
}

namespace
{
// SDL tries Wayland first whether or not a Wayland display is named, and without
// one the Wayland library prints its complaint about XDG_RUNTIME_DIR on every
// try. Unless the user chose a driver, Wayland is tried only when WAYLAND_DISPLAY
// names a display; the other drivers keep SDL's own order.
void fLeaveOutWaylandWithoutItsDisplay()
{
    if (std::getenv("SDL_VIDEODRIVER"))
        return;
    const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
    if (waylandDisplay && *waylandDisplay)
        return;
    std::string drivers;
    for (int index = 0; index < SDL_GetNumVideoDrivers(); ++index)
    {
        const std::string driver = SDL_GetVideoDriver(index);
        if (driver == "wayland")
            continue;
        drivers += (drivers.empty() ? "" : ",") + driver;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}
} // namespace

bool fInitVideo(std::string* error)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    // A click that brings the window to the front is a click like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    fLeaveOutWaylandWithoutItsDisplay();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; a player
    // would be left with an invisible program, so only an explicit choice counts.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    bool invisible = driver == "offscreen" || driver == "dummy";
    if (invisible && !std::getenv("SDL_VIDEODRIVER"))
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error)
            *error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY works)";
        return false;
    }
    return true;
}

std::string fDocumentsFolder(std::string* failure)
{
    const char* homeEnv = std::getenv("HOME");
    if (!homeEnv || !*homeEnv)
    {
        if (failure)
            *failure = "HOME is not set";
        return {};
    }
    std::string home = homeEnv;
    std::string folder = fReadXdgDocumentsDir(home);
    if (folder.empty())
        folder = home + "/Documents";
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    std::error_code checked;
    if (!std::filesystem::is_directory(folder, checked))
    {
        // A folder that could not be made says why; else the path is there but no folder.
        const std::error_code& reason = made ? made : checked;
        if (failure)
            *failure = folder + ": " + (reason ? reason.message() : std::string("not a folder"));
        return {};
    }
    return folder;
}

uint64_t fProcessMemoryBytes()
{
    std::ifstream statm("/proc/self/statm");
    uint64_t sizePages = 0, residentPages = 0;
    if (!(statm >> sizePages >> residentPages))
        return 0;
    return residentPages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

void fReturnFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool fOpenWithDesktop(const char* path)
{
    std::error_code error;
    if (!path || !*path)
        return false;
    bool isLink = std::string(path).find("://") != std::string::npos;
    if (!isLink && !std::filesystem::exists(path, error))
        return false;
    pid_t pid = 0;
    char opener[] = "xdg-open";
    char* argv[] = {opener, const_cast<char*>(path), nullptr};
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0)
        return false;
    // The opener hands the file on and exits; reap it so no zombie stays behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}
} // namespace PLATFORM
} // namespace KEL
