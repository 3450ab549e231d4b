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
// may never end, a folder reads as nothing. A path is opened without blocking
// and looked at on the open descriptor, before a byte is read, so that what is
// checked is what is read; the refusal says in why (when given) the path and
// what it is instead ("<path> is not a regular file (it is a named pipe)"), or
// the system's reason when it cannot be opened.
bool fIsRegularFile(const std::string& path, std::string* why = nullptr);

// A path opened for reading when it is a regular file.
struct KC_REGULAR_FILE
{
    int m_descriptor = -1; // open for reading (the caller closes it); -1 when refused
    uint64_t m_size = 0;   // its size once open
    bool m_absent = false; // refused because no file stands there: nothing, or a folder
    std::string m_why;     // when refused: the path and the reason
};
// One open and one fstat for a file that is read: open without blocking
// (reads of a regular file never wait on that flag), then the check on the
// descriptor. Only when the open fails is the path looked at, to say why.
KC_REGULAR_FILE fOpenRegular(const std::string& path);
// Reads until count bytes are in the buffer or the file ends; the bytes read,
// or -1 with errno when the system fails the read.
int64_t fReadUpTo(int descriptor, void* buffer, size_t count);
// Opens a regular file for binary reading ("rb"); null, with why, otherwise.
FILE* fOpenRegularFile(const std::string& path, std::string* why = nullptr);

// The most bytes a whole-file read takes: a size is kept in 32 bits with a 0 after it.
constexpr uint64_t LARGEST_READ = INT32_MAX - 1;
// What a file read whole may hold unless its reader was told a bound of its
// own: a bound for each kind of file, known by the name's ending (in any
// case). Each leaves room many times over above the largest file of its kind
// the game ships; a file that is only streamed (a video played from the open
// file) needs none. A name of no kind here gets LARGEST_OTHER, so that no
// file at all is read whole past a bound far below LARGEST_READ.
// .xml: documents of settings, texts, particles, levels (the largest shipped,
// the English texts, holds 51 KB).
constexpr uint64_t LARGEST_XML = 4u << 20;
// .fnt: a font's description (24 KB for 208 characters).
constexpr uint64_t LARGEST_FONT = 1u << 20;
// .png, .jpg, .jpeg: pictures (the largest shipped holds 130 KB; a
// 2048 x 2048 photograph is some 4 MB).
constexpr uint64_t LARGEST_PICTURE = 16u << 20;
// .ogg, .wav: sounds and music tracks, which are read whole to be decoded
// from memory (the largest track holds 203 KB; ten minutes at 192 kbit/s
// hold 14 MB).
constexpr uint64_t LARGEST_SOUND = 16u << 20;
// .ogv, .ogm: a video read whole (one played from its file is not).
constexpr uint64_t LARGEST_VIDEO = 64u << 20;
// Any other name.
constexpr uint64_t LARGEST_OTHER = 16u << 20;
// The bound of the named file's kind, as above.
uint64_t fLargestReadOf(const std::string& name);

// Reads the whole regular file into bytes, refusing one larger than largest
// bytes: by its size before a byte is read, and by what the read gives (it may
// grow meanwhile), which never takes more than largest + 1 bytes. Empty when
// read; else why, with the path; tooLarge (when given) tells a refusal for
// its size. A want of memory is thrown (std::bad_alloc) to the reader.
std::string fReadRegularFile(const std::string& path, std::vector<char>& bytes, uint64_t largest,
                             bool* tooLarge = nullptr);
// The same, bounded by the file's kind (fLargestReadOf).
std::string fReadRegularFile(const std::string& path, std::vector<char>& bytes);
// The same into a buffer of malloc's that the caller frees (with a 0 byte
// after the size bytes, not counted), so that it can be handed on to a reader
// that frees it; null when refused.
std::string fReadRegularFile(const std::string& path, char*& bytes, size_t& size, uint64_t largest,
                             bool* tooLarge = nullptr);

// Opens a file or link with the desktop's default program (xdg-open); true when
// the path exists and the opener could be started.
bool fOpenWithDesktop(const char* path);
} // namespace PLATFORM
} // namespace KEL
