#pragma once
// Shared by every test program: a recording message-box handler (no test ever
// waits on a box) and a private HOME folder for the documents folder.
#include <cstdint>
#include <string>
#include <vector>

namespace TEST_SUPPORT
{
struct RECORDED_MESSAGE_BOX
{
    std::string m_text;
    std::string m_caption;
};

// Message boxes shown since the last clear, in order.
std::vector<RECORDED_MESSAGE_BOX>& fMessageBoxes();
void fClearMessageBoxes();

// The temporary folder that HOME points at for this test program.
const std::string& fHomeFolder();
// A fresh empty folder below the temporary home, for one test's files.
std::string fMakeTempFolder(const std::string& name);
// The whole file's bytes; empty when it cannot be read.
std::string fReadFile(const std::string& path);
// Pictures encoded in memory from 8-bit pixels of the given channels (1 grey, 3 RGB, 4 RGBA),
// rows from the top; empty when they cannot be encoded.
std::vector<uint8_t> fEncodePng(const uint8_t* pixels, int width, int height, int channels);
std::vector<uint8_t> fEncodeJpeg(const uint8_t* pixels, int width, int height, int channels, int quality);
// Pixels read back from the screen (0xAARRGGBB, rows from the top) as an opaque PNG picture;
// false when it cannot be written.
bool fWritePng(const std::string& path, const std::vector<uint32_t>& argb, int width, int height);
} // namespace TEST_SUPPORT

#include <cstdint>

namespace TEST_SUPPORT
{
// While it lives, the engine clock reads a value the test sets, and sleeping
// only records how long was asked for (the clock does not move by itself).
class TEST_CLOCK
{
  public:
    explicit TEST_CLOCK(uint32_t startMs = 1000);
    ~TEST_CLOCK();
    TEST_CLOCK(const TEST_CLOCK&) = delete;
    TEST_CLOCK& operator=(const TEST_CLOCK&) = delete;

    void fSet(uint32_t ms);
    void fAdvance(uint32_t ms);
    uint32_t fNow() const;
    // Every sleep asked for since construction or the last clear, in milliseconds.
    const std::vector<int>& fSleeps() const;
    void fClearSleeps();
    // Every wait for the window's events asked for since construction or the last clear, in
    // milliseconds; no event ever comes, and the wait lasts its whole time.
    const std::vector<int>& fWaits() const;
    void fClearWaits();
    // With on, a sleep or a wait moves the clock on by its length, as real ones would.
    void fLetSleepsPass(bool on);
};
} // namespace TEST_SUPPORT
