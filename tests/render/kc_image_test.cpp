// Images decoded apart from the renderer: BGRA pixels from PNG and JPEG, and
// headers that claim more than the renderer can take refused before a single
// pixel is decoded (a few hundred bytes must never cost gigabytes).
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/kc_image.h"
#include "recorded_device.h"
#include "support/process_status.h"
#include "support/test_support.h"

using namespace KEL;
using namespace RENDER_TEST;

namespace
{
// A 2 x 1 picture: opaque red, then half-transparent blue.
std::vector<uint8_t> fPng()
{
    const uint8_t rgba[8] = {255, 0, 0, 255, 0, 0, 255, 128};
    return TEST_SUPPORT::fEncodePng(rgba, 2, 1, 4);
}

std::vector<uint8_t> fJpeg()
{
    const uint8_t rgb[3 * 8 * 8] = {};
    return TEST_SUPPORT::fEncodeJpeg(rgb, 8, 8, 3, 90);
}

void fPutBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (8 * (size - 1 - i)));
}

// A small grey picture whose header claims width x height (grey, since the
// decoder's own header check already refuses colour pictures of this size).
std::vector<uint8_t> fPngClaiming(uint32_t width, uint32_t height)
{
    const uint8_t grey[2] = {10, 200};
    std::vector<uint8_t> bytes = TEST_SUPPORT::fEncodePng(grey, 2, 1, 1);
    fPutBigEndian(bytes, 16, width, 4); // IHDR follows the 8-byte signature and its own 8-byte head
    fPutBigEndian(bytes, 20, height, 4);
    return bytes;
}

std::vector<uint8_t> fJpegClaiming(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> bytes = fJpeg();
    for (size_t i = 0; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) // start of frame: length, precision, height, width
        {
            fPutBigEndian(bytes, i + 5, height, 2);
            fPutBigEndian(bytes, i + 7, width, 2);
            return bytes;
        }
    ADD_FAILURE() << "no start-of-frame marker";
    return bytes;
}

// A JPEG whose first Huffman table claims 510 codes, where at most 256 fit.
std::vector<uint8_t> fJpegWithOverfullHuffmanTable()
{
    std::vector<uint8_t> bytes = fJpeg();
    for (size_t i = 0; i + 22 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC4) // length, class and id, then 16 counts
        {
            bytes[i + 5 + 14] = 255;
            bytes[i + 5 + 15] = 255;
            return bytes;
        }
    ADD_FAILURE() << "no Huffman table";
    return bytes;
}

// A file the fuzzer found, kept with its reproducers.
std::vector<uint8_t> fFoundByTheFuzzer(const char* name)
{
    const std::string bytes = TEST_SUPPORT::fReadFile(std::string(VAVADID_TEST_SOURCE_DIR) +
                                                      "/tests/fuzz/regressions/image/" + name);
    EXPECT_FALSE(bytes.empty()) << name;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The most address space the process has had, in KB.
int64_t fPeakVirtualKb()
{
    return TEST_SUPPORT::fProcessStatusKb("VmPeak");
}

TEST(KC_IMAGE, DecodesToBgraRowsFromTheTop)
{
    const std::vector<uint8_t> png = fPng();
    KC_IMAGE image;
    ASSERT_TRUE(image.fDecode(png.data(), png.size(), 16));
    EXPECT_EQ(image.m_width, 2);
    EXPECT_EQ(image.m_height, 1);
    const uint8_t bgra[8] = {0, 0, 255, 255, 255, 0, 0, 128};
    EXPECT_EQ(std::memcmp(image.fGetPixels(), bgra, 8), 0);

    const std::vector<uint8_t> jpeg = fJpeg();
    ASSERT_TRUE(image.fDecode(jpeg.data(), jpeg.size(), 16));
    EXPECT_EQ(image.m_width, 8);
    EXPECT_EQ(image.fGetPixels()[3], 255) << "opaque";
}

TEST(KC_IMAGE, APngWhoseCheckSumsAreWrongStillDecodes)
{
    // Every chunk's check sum and the compressed stream's own (its last four
    // bytes, before the image data chunk's sum) changed: the pixels are whole,
    // and such a picture was always shown.
    std::vector<uint8_t> bytes = fPng();
    for (size_t at = 8; at + 12 <= bytes.size();)
    {
        const size_t length = size_t(bytes[at]) << 24 | size_t(bytes[at + 1]) << 16 |
                              size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        const size_t sum = at + 8 + length;
        bytes[sum] ^= 0x5A;
        if (std::memcmp(&bytes[at + 4], "IDAT", 4) == 0)
            bytes[sum - 1] ^= 0x5A;
        at = sum + 4;
    }
    KC_IMAGE image;
    ASSERT_TRUE(image.fDecode(bytes.data(), bytes.size(), 16)) << image.m_failure;
    const uint8_t bgra[8] = {0, 0, 255, 255, 255, 0, 0, 128};
    EXPECT_EQ(std::memcmp(image.fGetPixels(), bgra, 8), 0);
}

TEST(KC_IMAGE, HeadersClaimingTooMuchAreRefusedBeforeDecoding)
{
    struct CASE
    {
        const char* m_what;
        std::vector<uint8_t> m_bytes;
        int m_max_side;
        KC_IMAGE::KC_FAILURE m_failure;
    };
    const CASE cases[] = {
        {"PNG of 20000 x 20000", fPngClaiming(20000, 20000), 16384, KC_IMAGE::kTooLarge},
        {"JPEG of 16000 x 16000 within the side limit", fJpegClaiming(16000, 16000), 16384,
         KC_IMAGE::kTooLarge},
        {"PNG one pixel wider than the limit", fPngClaiming(65, 1), 64, KC_IMAGE::kTooLarge},
        {"JPEG taller than the limit", fJpegClaiming(8, 65), 64, KC_IMAGE::kTooLarge},
        {"JPEG whose Huffman table overflows", fJpegWithOverfullHuffmanTable(), 64, KC_IMAGE::kUndecodable},
        {"no bytes", {}, 64, KC_IMAGE::kNoBytes},
        {"not an image", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, 64, KC_IMAGE::kUnknown},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.m_what);
        KC_IMAGE image;
        EXPECT_FALSE(image.fDecode(c.m_bytes.data(), c.m_bytes.size(), c.m_max_side));
        EXPECT_EQ(image.m_failure, c.m_failure);
        EXPECT_EQ(image.fGetPixels(), nullptr);
    }
    // At the limit the header passes and the (tiny) data decides.
    std::vector<uint8_t> atLimit = fPngClaiming(64, 1);
    KC_IMAGE image;
    image.fDecode(atLimit.data(), atLimit.size(), 64);
    EXPECT_NE(image.m_failure, KC_IMAGE::kTooLarge);
}

TEST(KC_IMAGE, AnOverfullHuffmanTableIsRefusedBeforeTheDecoderReadsTheHeader)
{
    // Huffman counts adding up to 563: even reading the header makes the
    // decoder index its 257-entry tables at 257 and 563 (inside its own
    // state, so only UBSan sees it). The header reader would have answered
    // "not an image" (kUnknown) after it built the tables; the guard answers
    // kUndecodable without it.
    for (const char* name : {"huffman_counts_past_the_table.jpg",    // 19 bytes
                             "huffman_counts_after_fill_bytes.jpg"}) // 0xFF fill before the start of image
    {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = fFoundByTheFuzzer(name);
        KC_IMAGE image;
        EXPECT_FALSE(image.fDecode(bytes.data(), bytes.size(), 64));
        EXPECT_EQ(image.m_failure, KC_IMAGE::kUndecodable);
        EXPECT_EQ(image.fGetPixels(), nullptr);
        int width = 0, height = 0;
        EXPECT_FALSE(KC_IMAGE::fReadSize(bytes.data(), bytes.size(), width, height));
    }
}

TEST(KC_IMAGE, AScanNamingAHuffmanTableNoSegmentDefinedIsRefused)
{
    // A progressive scan whose AC table was never defined: the decoder would
    // read a code from that table's unfilled memory and index its values
    // 720138 bytes before them (a plain build decoded it into garbage).
    const std::vector<uint8_t> bytes = fFoundByTheFuzzer("scan_naming_an_undefined_huffman_table.jpg");
    KC_IMAGE image;
    EXPECT_FALSE(image.fDecode(bytes.data(), bytes.size(), 1024));
    EXPECT_EQ(image.m_failure, KC_IMAGE::kUndecodable);
}

TEST(KC_IMAGE, AFrameNamingAQuantisationTableNeverDefinedIsRefused)
{
    // An APP0 segment whose length swallows the quantisation tables: the frame
    // names tables no segment defined, and a decoder that went on would
    // multiply every coefficient by memory it never wrote.
    for (const char* name :
         {"quantisation_table_never_defined_15838e.jpg", "quantisation_table_never_defined_26f710.jpg",
          "quantisation_table_never_defined_2933c7.jpg", "quantisation_table_never_defined_df8e94.jpg"})
    {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = fFoundByTheFuzzer(name);
        KC_IMAGE image;
        EXPECT_FALSE(image.fDecode(bytes.data(), bytes.size(), 2048));
        EXPECT_EQ(image.m_failure, KC_IMAGE::kUndecodable);
        EXPECT_EQ(image.fGetPixels(), nullptr);
    }
}

TEST(KC_IMAGE, EveryReproducerIsRefusedOrDecodedAlikeEachTime)
{
    // Every file that once made a decoder misbehave. Whatever the answer, the
    // pixels are all there, read here to the last (so that a sanitizer sees
    // any that were never written), and a second decode gives the same bytes.
    const std::filesystem::path found =
        std::string(VAVADID_TEST_SOURCE_DIR) + "/tests/fuzz/regressions/image";
    int reproducers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(found))
    {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = TEST_SUPPORT::fReadFile(entry.path().string());
        KC_IMAGE first, second;
        const bool decoded = first.fDecode(bytes.data(), bytes.size(), 2048);
        EXPECT_EQ(second.fDecode(bytes.data(), bytes.size(), 2048), decoded);
        ++reproducers;
        if (!decoded)
        {
            EXPECT_EQ(first.fGetPixels(), nullptr);
            continue;
        }
        ASSERT_NE(first.fGetPixels(), nullptr);
        ASSERT_EQ(second.m_width * second.m_height, first.m_width * first.m_height);
        const size_t size = size_t(first.m_width) * size_t(first.m_height) * 4;
        EXPECT_EQ(std::memcmp(first.fGetPixels(), second.fGetPixels(), size), 0);
        int width = 0, height = 0;
        EXPECT_TRUE(KC_IMAGE::fReadSize(bytes.data(), bytes.size(), width, height));
        EXPECT_EQ(width, first.m_width);
        EXPECT_EQ(height, first.m_height);
    }
    EXPECT_GE(reproducers, 10);
}

TEST(KC_IMAGE, AProgressiveJpegOfMoreScansThanAnyEncoderWritesIsRefused)
{
    // Each scan is a pass over the whole picture: a small file repeating one
    // would cost a pass per copy. The seed's ten scans and 490 copies of its
    // last one make 500, which decode; one copy more is refused.
    const std::string seed = TEST_SUPPORT::fReadFile(std::string(VAVADID_TEST_SOURCE_DIR) +
                                                     "/tests/fuzz/seeds/image/rgb_422_progressive_17x9.jpg");
    const size_t lastScan = seed.rfind("\xFF\xDA"), end = seed.rfind("\xFF\xD9");
    ASSERT_NE(lastScan, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    for (const auto& [copies, decodes] : {std::pair{size_t(490), true}, std::pair{size_t(491), false}})
    {
        std::string bytes = seed.substr(0, end);
        for (size_t i = 0; i < copies; ++i)
            bytes += seed.substr(lastScan, end - lastScan);
        bytes += "\xFF\xD9";
        KC_IMAGE image;
        EXPECT_EQ(image.fDecode(bytes.data(), bytes.size(), 64), decodes) << copies << " copies";
    }
}

TEST(KC_IMAGE, EveryKindOfPictureTheFuzzerStartsFromDecodes)
{
    // None of these is refused: PNGs of every colour type, JPEGs grey,
    // subsampled, progressive and CMYK.
    const std::filesystem::path seeds = std::string(VAVADID_TEST_SOURCE_DIR) + "/tests/fuzz/seeds/image";
    const std::filesystem::path found =
        std::string(VAVADID_TEST_SOURCE_DIR) + "/tests/fuzz/regressions/image";
    int decoded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds))
    {
        if (std::filesystem::exists(found / entry.path().filename()))
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = TEST_SUPPORT::fReadFile(entry.path().string());
        KC_IMAGE image;
        EXPECT_TRUE(image.fDecode(bytes.data(), bytes.size(), 64)) << image.m_failure;
        decoded += image.fGetPixels() ? 1 : 0;
    }
    EXPECT_GE(decoded, 12);
}

TEST(KC_IMAGE, APngChunkClaimingMoreThanTheFileHoldsReservesNoMemory)
{
    // 53 bytes whose image data chunk claims 2 GB: the decoder would grow its
    // buffer to that before finding the data missing.
    const std::vector<uint8_t> bytes = fFoundByTheFuzzer("png_chunk_claiming_2_gb.png");
    ASSERT_EQ(bytes.size(), 53u);
    const int64_t before = fPeakVirtualKb();
    KC_IMAGE image;
    EXPECT_FALSE(image.fDecode(bytes.data(), bytes.size(), 64));
    EXPECT_EQ(image.m_failure, KC_IMAGE::kUndecodable);
    EXPECT_LT(fPeakVirtualKb() - before, 512 * 1024) << "the 2 GB the chunk claims were reserved";
}

TEST(KC_IMAGE, DamagedImagesNeverCrashTheDecoder)
{
    // Bounded, repeatable mutations of small valid files: bytes changed,
    // files cut short. Whatever the result, the pixels match the size given.
    uint32_t state = 12345;
    auto next = [&state]() { return state = state * 1664525u + 1013904223u; };
    for (const std::vector<uint8_t>& original : {fPng(), fJpeg(), fPngClaiming(64, 64)})
        for (int round = 0; round < 400; ++round)
        {
            std::vector<uint8_t> bytes = original;
            for (int changes = 1 + int(next() % 4); changes > 0; --changes)
                bytes[next() % bytes.size()] = uint8_t(next() >> 24);
            if (next() % 4 == 0)
                bytes.resize(next() % bytes.size());
            KC_IMAGE image;
            if (image.fDecode(bytes.data(), bytes.size(), 64))
            {
                ASSERT_NE(image.fGetPixels(), nullptr);
                EXPECT_LE(image.m_width, 64);
                EXPECT_LE(image.m_height, 64);
            }
            else
                EXPECT_EQ(image.fGetPixels(), nullptr);
        }
}

class RecordedImageTest : public RECORDED_DEVICE
{
  protected:
    void SetUp() override
    {
        RECORDED_DEVICE::SetUp();
        TEST_SUPPORT::fClearMessageBoxes();
    }
};

TEST_F(RecordedImageTest, HugeImagesGiveTheDefaultTextureAndNameThemselves)
{
    m_gl->m_max_texture_size = 16384;
    const std::vector<uint8_t> jpeg = fJpegClaiming(16000, 16000);
    const std::vector<uint8_t> png = fPngClaiming(20000, 20000);
    EXPECT_LT(jpeg.size(), 1000u);
    EXPECT_EQ(m_renderer->fLoadTextureFromMemory(jpeg.data(), jpeg.size(), "huge.jpg"),
              m_renderer->fGetDefaultTexture());
    EXPECT_EQ(m_renderer->fLoadTextureFromMemory(png.data(), png.size(), "huge.png"),
              m_renderer->fGetDefaultTexture());
    EXPECT_EQ(m_gl->fCount(CALL::kCreateTexture), 0) << "nothing was made for them";
    ASSERT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 2u);
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes()[0].m_text, "Texture load from memory failed");
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes()[0].m_caption, "huge.jpg");
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes()[1].m_caption, "huge.png");

    const std::vector<uint8_t> small = fPng();
    KC_TEXTURE* texture = m_renderer->fLoadTextureFromMemory(small.data(), small.size(), "small.png");
    ASSERT_NE(texture, m_renderer->fGetDefaultTexture());
    EXPECT_EQ(texture->fGetSize(), KC_POINT(2, 1));
    KC_LOCKED_RECT locked = m_renderer->fLockTexture(texture);
    ASSERT_NE(locked.m_bits, nullptr);
    EXPECT_EQ(static_cast<uint8_t*>(locked.m_bits)[2], 255) << "uploaded as decoded: red in BGRA";
    m_renderer->fUnlockTexture(texture);
    m_renderer->fFreeTexture(texture);
}

TEST_F(RecordedImageTest, ImageAtTheRenderersLimitLoads)
{
    m_gl->m_max_texture_size = 8;
    std::vector<uint8_t> jpeg = fJpeg(); // 8 x 8
    KC_TEXTURE* texture = m_renderer->fLoadTextureFromMemory(jpeg.data(), jpeg.size(), "edge.jpg");
    EXPECT_NE(texture, m_renderer->fGetDefaultTexture());
    m_gl->m_max_texture_size = 7;
    EXPECT_EQ(m_renderer->fLoadTextureFromMemory(jpeg.data(), jpeg.size(), "over.jpg"),
              m_renderer->fGetDefaultTexture());
    m_renderer->fFreeTexture(texture);
}
} // namespace
