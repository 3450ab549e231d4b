// Pictures: every image decodes, the tile atlases and the strips and sheets have the layout their
// readers cut them into, and every picture the board and its panels name is there.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "resource_tree.h"

using namespace RESOURCE_TREE;

namespace
{
// Opaque pixels in a rectangle of the image.
int fCoverage(const IMAGE& image, int x0, int y0, int w, int h)
{
    // Only pixels with alpha above 32 count, so faint antialiased edges do not make a cell look
    // drawn. The rectangle must lie inside the image.
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            count += image.fAlpha(x, y) > 32;
    return count;
}

// Copies the rectangle's RGBA bytes row by row, 4 per pixel. Two cells compare equal only when
// every pixel matches exactly.
std::vector<std::uint8_t> fCell(const IMAGE& image, int x0, int y0, int w, int h)
{
    std::vector<std::uint8_t> pixels;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            for (int c = 0; c < 4; ++c)
                pixels.push_back(image.m_pixels[(static_cast<size_t>(y) * image.m_width + x) * 4 + c]);
    return pixels;
}

// FNV-1a (64 bits) of the decoded rows.
std::uint64_t fPixelDigest(const IMAGE& image)
{
    // These are the 64-bit FNV offset basis and prime. Each byte is XORed in and then multiplied.
    // The digest covers pixel bytes only, which is why the record also carries the size.
    std::uint64_t digest = 14695981039346656037ull;
    for (std::uint8_t byte : image.m_pixels)
        digest = (digest ^ byte) * 1099511628211ull;
    return digest;
}

// "width x height digest", as the table of recorded pixels holds it.
std::string fPixelRecord(const IMAGE& image)
{
    // A 64 by 32 picture gives "64x32 " followed by the digest as 16 zero-padded hex digits.
    char text[64];
    std::snprintf(text, sizeof text, "%dx%d %016llx", image.m_width, image.m_height,
                  static_cast<unsigned long long>(fPixelDigest(image)));
    return text;
}

// The table: one picture a line, its name below Resources, then its record.
std::map<std::string, std::string> fRecordedPixels()
{
    // If the table cannot be opened, the map stays empty and every PNG then fails its lookup.
    std::map<std::string, std::string> recorded;
    std::ifstream table(std::string(VAVADID_TEST_SOURCE_DIR) + "/tests/assets/png_pixels.txt");
    std::string line;
    while (std::getline(table, line))
    {
        std::istringstream fields(line);
        std::string name, size, digest;
        // Blank lines, lines starting with '#', and lines with fewer than three fields are
        // skipped. Fields after the third are ignored, and a repeated name keeps its last line.
        if (line.empty() || line[0] == '#' || !(fields >> name >> size >> digest))
            continue;
        recorded[name] = size + " " + digest;
    }
    return recorded;
}

// On a decode failure the failure is recorded and an empty image is returned, so the caller's size
// checks fail next.
IMAGE fImage(const std::string& repository, const std::string& name)
{
    IMAGE image;
    EXPECT_TRUE(fDecodeImage(fFilesOf(repository) + "/" + name, image)) << repository << " " << name;
    return image;
}
} // namespace

// Walks every repository's extracted folder. Files ending exactly in ".png" or ".jpg" must decode
// to a non-zero width, and there must be more than 50 of them.
TEST(Images, EveryPictureDecodes)
{
    int pictures = 0;
    for (const REPOSITORY& repository : fRepositories())
        for (const std::string& name : fListFiles(fFilesOf(repository.m_name)))
        {
            std::string extension = std::filesystem::path(name).extension().string();
            if (extension != ".png" && extension != ".jpg")
                continue;
            IMAGE image;
            EXPECT_TRUE(fDecodeImage(fFilesOf(repository.m_name) + "/" + name, image)) << name;
            EXPECT_GT(image.m_width, 0);
            ++pictures;
        }
    EXPECT_GT(pictures, 50);
}

// Each PNG must appear in the table with the same size and digest. Because the count checked must
// equal the table's size, a table entry for a picture no longer shipped also fails.
TEST(Images, EveryPngOfTheGameDecodesToThePixelsRecorded)
{
    // The table was recorded when the pictures were decoded with another
    // library: a PNG's pixels are exact, so any decoder must give these bytes.
    // A picture made anew on purpose is recorded again with the line printed.
    const std::map<std::string, std::string> recorded = fRecordedPixels();
    size_t checked = 0;
    for (const PICTURE& picture : fEveryPicture())
    {
        if (std::filesystem::path(picture.m_name).extension() != ".png")
            continue;
        IMAGE image;
        EXPECT_TRUE(fDecodeImage(picture.m_path, image)) << picture.m_name;
        const auto found = recorded.find(picture.m_name);
        EXPECT_TRUE(found != recorded.end() && found->second == fPixelRecord(image))
            << "decoded as: " << picture.m_name << " " << fPixelRecord(image);
        ++checked;
    }
    EXPECT_EQ(checked, recorded.size()) << "every recorded picture is still shipped";
    EXPECT_GT(checked, 50u);
}

// Each atlas is a 9 by 6 grid. Cells 0 to 41 are faces: drawn and all different. Cells 42 to 44
// are solid bodies, cell 45 need only be drawn, and cells 46 to 53 stay empty.
TEST(Images, AtlasHoldsFortyTwoDistinctFacesThreeBodiesAndTheShade)
{
    for (const char* name : {"tileset1.png", "tileset2.png"})
    {
        IMAGE atlas = fImage("data/tiles", name);
        // Integer division followed by the equality asserts rejects atlases whose sides are not
        // multiples of 9 and 6.
        int cw = atlas.m_width / 9, ch = atlas.m_height / 6;
        ASSERT_EQ(atlas.m_width, cw * 9);
        ASSERT_EQ(atlas.m_height, ch * 6);
        std::set<std::vector<std::uint8_t>> faces;
        for (int cell = 0; cell < 46; ++cell)
        {
            // Worked example: a 540 by 360 atlas has 60 by 60 cells. Cell 10 starts at (60, 60),
            // and a face there needs more than 3600 / 40 = 90 opaque pixels.
            int x = (cell % 9) * cw, y = (cell / 9) * ch;
            EXPECT_GT(fCoverage(atlas, x, y, cw, ch), cw * ch / 40)
                << name << " cell " << cell << " is drawn";
            if (cell < 42)
                faces.insert(fCell(atlas, x, y, cw, ch));
        }
        EXPECT_EQ(faces.size(), 42u) << "every face differs from the others";
        for (int cell = 42; cell < 45; ++cell)
            EXPECT_GT(fCoverage(atlas, (cell % 9) * cw, (cell / 9) * ch, cw, ch), cw * ch / 2)
                << "a solid body";
        for (int cell = 46; cell < 54; ++cell)
            EXPECT_EQ(fCoverage(atlas, (cell % 9) * cw, (cell / 9) * ch, cw, ch), 0)
                << "unused cells stay empty";
    }
}

// Each strip holds five equal frames side by side. Every frame must be drawn, and frame 0 must
// differ from frame 4.
TEST(Images, FiveFrameButtonsHaveFiveDrawnFrames)
{
    const std::vector<std::pair<std::string, std::string>> buttons = {
        {"data/btns", "GUI_menu_button.png"}, {"data/btns", "Replay.png"},
        {"data/btns", "Options.png"},         {"data/btns", "MainMenu.png"},
        {"data/btns", "Tutorials.png"},       {"data/btns", "Skill_01_small.png"},
        {"data/btns", "Bonus_01_small.png"},  {"data/editor", "save_btn.png"},
        {"data/editor", "BTN_load.png"},      {"data/editor", "BTN_clear.png"},
        {"data/editor", "lvl_up.png"},        {"data/editor", "lvl_dwn.png"},
        {"data/editor", "bonus_btn.png"},     {"data/editor", "spec_btn.png"},
        {"data/editor", "normal_btn.png"},    {"data/buttons", "BTN_4.png"},
        {"data/buttons", "checkbox.png"}};
    for (const auto& [repository, name] : buttons)
    {
        IMAGE strip = fImage(repository, name);
        ASSERT_EQ(strip.m_width % 5, 0) << name;
        int fw = strip.m_width / 5;
        for (int frame = 0; frame < 5; ++frame)
            EXPECT_GT(fCoverage(strip, frame * fw, 0, fw, strip.m_height), 0) << name << " frame " << frame;
        EXPECT_NE(fCell(strip, 0, 0, fw, strip.m_height), fCell(strip, 4 * fw, 0, fw, strip.m_height))
            << name << ": the disabled frame differs from the normal one";
    }
}

// A sheet is 5 columns by 7 rows of square cells. Frames 0 to 32 are read row by row, and each
// frame's coverage may not fall below the one before.
TEST(Images, RingSheetsFillFrameByFrame)
{
    for (const auto& [name, cell] :
         {std::pair<const char*, int>{"mult_back.png", 66}, {"Bonus_progres.png", 70}})
    {
        IMAGE sheet = fImage("data/surfaces", name);
        // mult_back.png with 66-pixel cells must therefore be 330 by 462.
        ASSERT_EQ(sheet.m_width, 5 * cell) << name;
        ASSERT_EQ(sheet.m_height, 7 * cell) << name;
        // Starting from -1 lets the first frame pass even when it is empty.
        int previous = -1;
        for (int frame = 0; frame < 33; ++frame)
        {
            int coverage = fCoverage(sheet, (frame % 5) * cell, (frame / 5) * cell, cell, cell);
            EXPECT_GE(coverage, previous)
                << name << " frame " << frame << " shows at least as much as the one before";
            previous = coverage;
        }
        // Column 2 of row 6 is frame 2 + 6 * 5 = 32, the last frame checked, compared with frame
        // 0.
        EXPECT_NE(fCell(sheet, 0, 0, cell, cell), fCell(sheet, 2 * cell, 6 * cell, cell, cell))
            << "empty and full differ";
    }
}

// Each digit strip holds 20 equal cells, one per multiplier from x1 to x20. Each cell must be
// drawn and all 20 must differ.
TEST(Images, MultiplierDigitsAreStripsOfTwentyCells)
{
    for (const char* name : {"Multiplier_numbers.png", "Multiplier_numbers_select.png"})
    {
        IMAGE strip = fImage("data/surfaces", name);
        ASSERT_EQ(strip.m_width % 20, 0) << name;
        int cw = strip.m_width / 20;
        std::set<std::vector<std::uint8_t>> cells;
        for (int i = 0; i < 20; ++i)
        {
            EXPECT_GT(fCoverage(strip, i * cw, 0, cw, strip.m_height), 0) << name << " x" << i + 1;
            cells.insert(fCell(strip, i * cw, 0, cw, strip.m_height));
        }
        EXPECT_EQ(cells.size(), 20u);
    }
}

TEST(Images, EveryPictureOfTheBoardAndItsPanelsIsThere)
{
    // Each group is a repository paired with the files that must exist in its extracted folder.
    const std::vector<std::pair<std::string, std::vector<std::string>>> named = {
        {"data/surfaces",
         {"Board.png",
          "board.png",
          "Multiplier_green.png",
          "Bonus_progres.png",
          "full_bonus_pbar.png",
          "Slots_back.png",
          "Left_back.png",
          "Right_back.png",
          "Special_back.png",
          "Step_back.png",
          "Time_back.png",
          "Money.png",
          "Multiplier_numbers.png",
          "Multiplier_numbers_select.png",
          "mult_back.png",
          "Bonus_Slot1.png",
          "Skill_Slot1.png",
          "Menu_back.png",
          "Skill3_s.png",
          "Bonus1_2s.png"}},
        {"data/editor",
         {"tooltip-bubble.png", "editMenuBack.png", "circle.png", "money.png", "time.png", "walk.png",
          "textbox.png", "free-chip.png", "empty-chip.png"}},
        {"data/fonts", {"TrebuchetMSREGULAR.fnt", "TrebuchetMSREGULAR_0.png"}},
        {"data/particles", {"petals.xml", "sparkles.xml", "petal.png", "spark.png"}}};
    for (const auto& [repository, names] : named)
        for (const std::string& name : names)
            EXPECT_TRUE(std::filesystem::is_regular_file(fFilesOf(repository) + "/" + name))
                << repository << " " << name;
    // The selection frame covers the top face and the tile's side.
    pugi::xml_document tiles;
    ASSERT_TRUE(fLoadXml(tiles, fFilesOf("XML/config") + "/tiles.xml"));
    pugi::xml_node metrics = tiles.child("tiles");
    IMAGE frame = fImage("data/surfaces", "Board.png");
    // Board.png is the selection frame, so its width must be the tile width plus twice the layer
    // offset. For example, sizeX 60 with layer_offsetX 6 gives 72.
    EXPECT_EQ(frame.m_width,
              2 * metrics.attribute("layer_offsetX").as_int() + metrics.attribute("sizeX").as_int());
    EXPECT_EQ(frame.m_height, metrics.attribute("sizeY").as_int());
}

// Each particle description has a particles root. Its texture attribute must name a file in the
// same folder, and it must have the six listed child elements.
TEST(Images, ParticleDescriptionsNameTheirTextures)
{
    for (const char* name : {"petals.xml", "sparkles.xml"})
    {
        pugi::xml_document document;
        ASSERT_TRUE(fLoadXml(document, fFilesOf("data/particles") + "/" + name));
        pugi::xml_node particles = document.child("particles");
        std::string texture = particles.attribute("texture").as_string();
        EXPECT_TRUE(std::filesystem::is_regular_file(fFilesOf("data/particles") + "/" + texture)) << texture;
        for (const char* child : {"lifetime", "velocity", "startSize", "endSize", "startColor", "endColor"})
            EXPECT_TRUE(particles.child(child)) << name << " " << child;
    }
}
