#pragma once
// The system services the engine needs from the desktop: clock, sleeping,
// message boxes, the documents folder, memory use and opening files with the
// desktop. Only engine/platform/ talks to SDL and the operating system.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/kc_clock.h"

namespace KEL
{
// Message boxes go through one function whose handler can be replaced
// (tests install a recording handler; nothing automated may wait on a box).
// The default handler writes the text to stderr and shows a box, unless the
// environment variable KEL_NO_MESSAGE_BOX is set.
using KC_MESSAGE_BOX_HANDLER = void (*)(const char* text, const char* caption);

// Shows a box with one OK button and no owner window, then the program goes on.
void fMessageBox(const char* text, const char* caption);
// Installs a handler (null restores the default); answers the previous one.
KC_MESSAGE_BOX_HANDLER fSetMessageBoxHandler(KC_MESSAGE_BOX_HANDLER handler);

// The box of the default handler is as wide as its longest line (SDL's X11 box
// never wraps): lines of this many characters fit a 640-pixel screen.
constexpr size_t kcMESSAGE_BOX_COLUMNS = 64;
// Breaks the text into lines of at most the given number of characters (UTF-8
// code points) at spaces; a word longer than a line (a path, say) is cut after
// a '/' when it has one, else at the limit. Line breaks already in it stay.
std::string fWrapMessageText(const std::string& text, size_t columns);

namespace PLATFORM
{
// The engine clock (engine/core/kc_clock.h), here for the platform's users:
// milliseconds of a monotonic clock, wrapping at 2^32. Tests may replace the source.
using KC_CLOCK_SOURCE = KEL::KC_CLOCK_SOURCE;
uint32_t fClockMs();
KC_CLOCK_SOURCE fSetClockSource(KC_CLOCK_SOURCE source); // null restores the real clock

// Suspends the calling thread; 0 or less only gives up the rest of the time
// slice. Tests may replace it (with one that advances a test clock, say).
using KC_SLEEP_FUNCTION = void (*)(int milliseconds);
void fSleepMs(int milliseconds);
KC_SLEEP_FUNCTION fSetSleepFunction(KC_SLEEP_FUNCTION sleep); // null restores the real sleep

// Suspends the calling thread until the window system has an event for the
// program or the time is up (a plain sleep before the window system starts);
// true when an event is waiting. Tests may replace it.
using KC_EVENT_WAIT_FUNCTION = bool (*)(int milliseconds);
bool fWaitForEvents(int milliseconds);
KC_EVENT_WAIT_FUNCTION fSetEventWaitFunction(KC_EVENT_WAIT_FUNCTION wait); // null restores the real wait

// Starts the window system once; false (with the reason) when there is no display.
bool fInitVideo(std::string* error = nullptr);

// XDG_DOCUMENTS_DIR from the user-dirs file when set, else $HOME/Documents;
// created when missing. Empty when there is no home folder or it cannot be
// made; then failure, when given, says why in the system's words.
std::string fDocumentsFolder(std::string* failure = nullptr);

// The process's resident memory in bytes (0 when it cannot be read).
uint64_t fProcessMemoryBytes();

// Gives the heap's free pages back to the system. The allocator keeps what a
// passing peak freed (a picture decoded, a level read) in the resident set;
// a program calls this where it can spare a few milliseconds, between levels.
void fReturnFreeMemory();

// Every file the engine reads is opened through these. Only a regular file
// is read: a named pipe would block the open or the read for ever, a device
// may never end, a folder reads as nothing. The refusal comes before anything
// opens the path for reading, and says in why (when given) the path and what
// it is instead ("<path> is not a regular file (it is a named pipe)"), or the
// system's reason when it cannot be opened.
bool fIsRegularFile(const std::string& path, std::string* why = nullptr);
// Opens a regular file for binary reading ("rb"); null, with why, otherwise.
// The file is checked again once open, so that a pipe put in its place
// between the check and the open is refused as well, without blocking.
FILE* fOpenRegularFile(const std::string& path, std::string* why = nullptr);
// The most bytes a whole-file read takes unless told less: a size is kept in 32 bits with a 0 after it.
constexpr uint64_t LARGEST_READ = INT32_MAX - 1;
// Reads the whole regular file into bytes, refusing one larger than largest
// bytes: by its size before a byte is read, and by what the read gives (it may
// grow meanwhile), which never takes more than largest + 1 bytes. Empty when
// read; else why, with the path; tooLarge (when given) tells a refusal for
// its size. A want of memory is thrown (std::bad_alloc) to the reader.
std::string fReadRegularFile(const std::string& path, std::vector<char>& bytes,
                             uint64_t largest = LARGEST_READ, bool* tooLarge = nullptr);

// Opens a file or link with the desktop's default program (xdg-open); true when
// the path exists and the opener could be started.
bool fOpenWithDesktop(const char* path);
} // namespace PLATFORM
} // namespace KEL
