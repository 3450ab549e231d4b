// The screens' resources: every picture of the screens' table lies in the repository the game
// registers, decodes at its size and strip layout, and is what the engine's loader finds under the
// game's registrations; the level pictures follow their levels; the trophies, the particle
// effects, the store catalogue and the logo point are whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "built_tree_fixture.h"
#include "engine/core/kc_result.h"
#include "engine/render/kc_particle_reader.h"
#include "engine/render/kc_particle_system_ex.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/ks_resource.h"
#include "resource_tree.h"
#include "support/test_support.h"

using namespace RESOURCE_TREE;

namespace
{
// The screen size in pixels: the particle test checks that effects cross it and the logo test that
// the logo fits in it.
constexpr int kcWIDTH = 1024;
constexpr int kcHEIGHT = 768;

// One row of the screens' table: a picture's file name, the repository holding it, its expected
// pixel size and how many frames it is cut into across and down.
struct SCREEN_PICTURE
{
    std::string m_name;
    std::string m_repository; // "." is the Resources folder itself
    int m_width = 0;
    int m_height = 0;
    int m_columns = 1;
    int m_rows = 1;
};

// Reads the tab-separated table from the source tree: blank lines and lines starting with '#' are
// skipped and the first remaining line is the header. Each later line gives name, repository,
// width, height, columns and rows in that order; std::stoi throws on a missing or non-numeric
// cell, which fails the calling test. A table that cannot be opened yields an empty list.
std::vector<SCREEN_PICTURE> fScreenPictures()
{
    std::ifstream table(std::string(VAVADID_TEST_SOURCE_DIR) + "/assets/screens_manifest.tsv");
    std::vector<SCREEN_PICTURE> pictures;
    std::string line;
    bool header = true;
    while (std::getline(table, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        if (header)
        {
            header = false;
            continue;
        }
        std::istringstream cells(line);
        SCREEN_PICTURE picture;
        std::string width, height, columns, rows;
        std::getline(cells, picture.m_name, '\t');
        std::getline(cells, picture.m_repository, '\t');
        std::getline(cells, width, '\t');
        std::getline(cells, height, '\t');
        std::getline(cells, columns, '\t');
        std::getline(cells, rows, '\t');
        picture.m_width = std::stoi(width);
        picture.m_height = std::stoi(height);
        picture.m_columns = std::stoi(columns);
        picture.m_rows = std::stoi(rows);
        pictures.push_back(picture);
    }
    return pictures;
}

// A repository of "." means the file lies directly in Resources; any other goes through fFilesOf,
// so archive members are read from their unpacked copy.
std::string fPathOf(const SCREEN_PICTURE& picture)
{
    if (picture.m_repository == ".")
        return fResourcesFolder() + "/" + picture.m_name;
    return fFilesOf(picture.m_repository) + "/" + picture.m_name;
}

// The store names its pictures "<repository>/ <file>", one blank after the repository's folder.
bool fIsStorePicture(const SCREEN_PICTURE& picture)
{
    // rfind from position 0 only tests for a prefix, so both data/buttons and data/buttons/labels
    // count.
    return picture.m_repository.rfind("data/buttons", 0) == 0;
}

// Copies the w by h block at (x0, y0) row by row as RGBA bytes and sets drawn to the number of its
// pixels with alpha above 32. The block must lie inside the image, as the indices are not checked.
std::vector<std::uint8_t> fCell(const IMAGE& image, int x0, int y0, int w, int h, int& drawn)
{
    std::vector<std::uint8_t> pixels;
    drawn = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
        {
            drawn += image.fAlpha(x, y) > 32;
            for (int c = 0; c < 4; ++c)
                pixels.push_back(image.m_pixels[(static_cast<size_t>(y) * image.m_width + x) * 4 + c]);
        }
    return pixels;
}

// The password a repository is listed with in fRepositories, or an empty string for a plain folder
// or an unlisted name.
std::string fPassword(const std::string& name)
{
    for (const REPOSITORY& repository : fRepositories())
        if (repository.m_name == name)
            return repository.m_password;
    return std::string();
}

using SCREENS_TREE = RESOURCE_TREE::BUILT_TREE;
} // namespace

// Three checks on the table: no name is listed twice, every name the screens ask for is listed,
// and all 120 level pictures (packs 1 to 6, levels 1 to 20) are listed.
TEST(Screens, TheTableHoldsEveryPictureTheScreensLoadByName)
{
    std::set<std::string> names;
    for (const SCREEN_PICTURE& picture : fScreenPictures())
        EXPECT_TRUE(names.insert(picture.m_name).second) << picture.m_name << " is listed twice";
    const char* asked[] = {"spl1.jpg",
                           "spl2.jpg",
                           "title_screen.jpg",
                           "logo.png",
                           "TitleScreenButtun_back.png",
                           "PlayButton.png",
                           "QuitButtin.png",
                           "PlyersButton.png",
                           "screen_back.jpg",
                           "Dark_back.png",
                           "black_mask.png",
                           "pazz.png",
                           "golden_stripe.png",
                           "Cursor.png",
                           "RightPoint_smoll.png",
                           "LeftPoint_smoll.png",
                           "Ok_middle.png",
                           "Delete_middle.png",
                           "Message_back.png",
                           "nextbtn.png",
                           "arrow_tutorial.png",
                           "Lotus_room.jpg",
                           "Crane_room2.jpg",
                           "Bamboo_room3.jpg",
                           "Phoenix_room.jpg",
                           "CherryTree_room.jpg",
                           "Dragon_room6.jpg",
                           "FinishPanel_back.png",
                           "Time_icon.png",
                           "Step_icon.png",
                           "Special_icon.png",
                           "Money_icon.png",
                           "star_active_passive.png",
                           "ChangePlayerScreenTitle_back.png",
                           "ChangePlayerScreenTitle_select.png",
                           "PlusButton_smoll.png",
                           "DeleteButton_smoll.png",
                           "PackName_button.png",
                           "MainMenu_back.png",
                           "MainMenu_ButtonBack.png",
                           "MainMenu_UpLayer.png",
                           "Experience_back.png",
                           "Experience_color.png",
                           "Money_back.png",
                           "Glow.png",
                           "MainMenu_CareerButton.png",
                           "MainMenu_TrophiesButton.png",
                           "MainMenu_OptionsButton.png",
                           "MainMenu_HelpButton.png",
                           "Back_button.png",
                           "Pack_button.png",
                           "1_back.png",
                           "2_back.png",
                           "3_back.png",
                           "4_back.png",
                           "5_back.png",
                           "6_back.png",
                           "Pack_button_glow.png",
                           "Lock.png",
                           "Lock_flash.png",
                           "pcbtn_flash.png",
                           "Exp_back.png",
                           "Levels_button.png",
                           "Levels_button_glow.png",
                           "flash.png",
                           "concealed.png",
                           "shelf.png",
                           "Comic1.png",
                           "Comic2.png",
                           "Comic3.png",
                           "Comic_finish.jpg",
                           "OptionsPanel_back.png",
                           "Credits_back.png",
                           "Credits_button.png",
                           "Options_button.png",
                           "sound_slider.png",
                           "Runner_button.png",
                           "Bonus_01.png",
                           "Bonus_02.png",
                           "Bonus_03.png",
                           "Bonus_04.png",
                           "Bonus_Slot.png",
                           "Skill_01.png",
                           "Skill_02.png",
                           "Skill_03.png",
                           "Skill_04.png",
                           "Skill_Slot.png",
                           "Bonus_end.png",
                           "Skill_End.png",
                           "Bonus1_1.png",
                           "Bonus1_2.png",
                           "Bonus1_3.png",
                           "Bonus1_4.png",
                           "Skill1_1.png",
                           "Skill1_2.png",
                           "Skill1_3.png",
                           "Skill1_4.png",
                           "Skill2_1.png",
                           "Skill2_2.png",
                           "Skill2_3.png",
                           "Skill2_4.png",
                           "Skill3.png",
                           "Skill4.png"};
    for (const char* name : asked)
        EXPECT_TRUE(names.count(name)) << name << " is not in the screens' table";
    for (int pack = 1; pack <= 6; ++pack)
        for (int level = 1; level <= 20; ++level)
        {
            std::string name = "bgnd/Levels/" + std::to_string(pack) + "/" + std::to_string(level) + ".png";
            EXPECT_TRUE(names.count(name)) << name;
        }
}

// Gathers every name the tree offers: member paths of every repository, folders or unpacked
// archives, and the files directly in Resources. A name passes when it is found in any of them,
// whichever repository the game would look in.
TEST(Screens, EveryResourceNameInTheGamesCodeIsInTheTree)
{
    // Literal names in the game's sources ("Lock.png", "particles.xml"); formats and the players
    // file, which the game writes itself, are not resources.
    std::set<std::string> tree;
    for (const REPOSITORY& repository : fRepositories())
        for (const std::string& name : fListFilesBelow(fFilesOf(repository.m_name)))
            tree.insert(name);
    for (const std::string& name : fListFiles(fResourcesFolder()))
        tree.insert(name);
    // Captures a quoted name of letters, digits, '_', '/', ' ', '.' or '-' ending in one of the
    // five extensions.
    const std::regex literal("\"([A-Za-z0-9_/ .-]+\\.(png|jpg|xml|ogg|fnt))\"");
    int checked = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(VAVADID_TEST_SOURCE_DIR) + "/game"))
    {
        std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        std::string source = fReadFile(entry.path().string());
        for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it)
        {
            std::string name = (*it)[1];
            size_t blank = name.find(' ');
            // For a store name the text after the first blank is the file name inside the
            // repository folder.
            if (blank != std::string::npos)
                name = name.substr(blank + 1); // "data/buttons/ Bonus_01.png"
            if (name == "player.xml")
                continue;
            EXPECT_TRUE(tree.count(name)) << entry.path().filename().string() << " asks for " << name;
            ++checked;
        }
    }
    // Guards against passing with nothing checked, as when the sources hold no matching literal.
    EXPECT_GT(checked, 0);
}

// Each picture must decode at the table's size and split evenly into columns by rows cells; every
// cell must be drawn over more than a fiftieth of its area, and no two cells may be
// byte-identical. For example a 500 by 100 strip of 5 columns has 100 by 100 cells, each needing
// over 200 pixels with alpha above 32.
TEST(Screens, EveryPictureHasItsSizeAndStripLayout)
{
    int pictures = 0;
    for (const SCREEN_PICTURE& picture : fScreenPictures())
    {
        IMAGE image;
        ASSERT_TRUE(fDecodeImage(fPathOf(picture), image)) << picture.m_repository << " " << picture.m_name;
        EXPECT_EQ(image.m_width, picture.m_width) << picture.m_name;
        EXPECT_EQ(image.m_height, picture.m_height) << picture.m_name;
        // ASSERT stops the test before a cell size is taken from an uneven split.
        ASSERT_EQ(image.m_width % picture.m_columns, 0) << picture.m_name;
        ASSERT_EQ(image.m_height % picture.m_rows, 0) << picture.m_name;
        int cw = image.m_width / picture.m_columns, ch = image.m_height / picture.m_rows;
        std::set<std::vector<std::uint8_t>> cells;
        for (int row = 0; row < picture.m_rows; ++row)
            for (int column = 0; column < picture.m_columns; ++column)
            {
                int drawn = 0;
                cells.insert(fCell(image, column * cw, row * ch, cw, ch, drawn));
                EXPECT_GT(drawn, cw * ch / 50) << picture.m_name << " cell " << column << " is drawn";
            }
        // The set drops identical cells, so its size equals the cell count only when every frame
        // differs.
        EXPECT_EQ(cells.size(), static_cast<size_t>(picture.m_columns * picture.m_rows))
            << picture.m_name << ": every frame differs from the others";
        ++pictures;
    }
    // The table must list over 250 pictures, so an emptied or unreadable table fails.
    EXPECT_GT(pictures, 250);
}

// A picture counts as a button when its name contains one of the fragments and it is neither a
// listed exception nor a glow; each such picture must have five frames in total, however they are
// arranged. For example PlayButton.png matches Button, while Pack_button_glow.png is left out by
// its glow.
TEST(Screens, ButtonsAndTogglesAreFiveFrameStrips)
{
    const std::regex button(
        ".*(button|Button|Buttin|_middle|_smoll|nextbtn|Bonus_0|Skill_0|_Slot|_end|_End).*");
    for (const SCREEN_PICTURE& picture : fScreenPictures())
    {
        bool isButton =
            std::regex_match(picture.m_name, button) && picture.m_name != "MainMenu_ButtonBack.png" &&
            picture.m_name != "Runner_button.png" && picture.m_name != "PackName_button.png" &&
            picture.m_name.find("glow") == std::string::npos && picture.m_name != "pcbtn_flash.png";
        if (isButton)
        {
            EXPECT_EQ(picture.m_columns * picture.m_rows, 5) << picture.m_name << " is a button";
        }
    }
}

// Registers the repositories with the engine's loader in the game's order, then asks for each
// table picture by the name the screens use and expects it found in the table's repository, loaded
// into a byte buffer and returned. Some repositories are registered more than once, as the game's
// start does.
TEST_F(SCREENS_TREE, TheGameRegistrationsFindEveryScreenPictureInItsRepository)
{
    KEL::KC_RESOURCE_LOADER loader;
    // The order of the game's start: constants, plain folders, localisation, sounds, the manager's
    // eight, then the options panel's folder; the store's two folders as a store screen would add them.
    loader.fAddRepository("XML/config", fPassword("XML/config").c_str());
    // The empty name registers the Resources folder itself, where pictures of repository "." are
    // expected.
    for (const char* plain : {"", "data", "data/fonts", "data/surfaces"})
        loader.fAddRepository(plain, "");
    loader.fAddRepository("data/localization/en", fPassword("data/localization/en").c_str());
    loader.fAddRepository("data/audio", fPassword("data/audio").c_str());
    for (const char* name : {"XML/config", "XML/levels", "data/tiles", "data/trophies", "data/fonts",
                             "data/btns", "data/surfaces", "data/particles"})
        loader.fAddRepository(name, fPassword(name).c_str());
    // Only these last three registrations have their result checked; the store folders carry a
    // trailing slash.
    EXPECT_EQ(loader.fAddRepository("data/surfaces/options", ""), KEL::KC_RESULT_OK);
    EXPECT_EQ(loader.fAddRepository("data/buttons/", ""), KEL::KC_RESULT_OK);
    EXPECT_EQ(loader.fAddRepository("data/buttons/labels/", ""), KEL::KC_RESULT_OK);

    for (const SCREEN_PICTURE& picture : fScreenPictures())
    {
        // A store picture is asked for as "data/buttons/ Bonus_01.png" and must be found in
        // "data/buttons/", slash included, as it was registered; other pictures are asked for by
        // bare file name.
        std::string name =
            fIsStorePicture(picture) ? picture.m_repository + "/ " + picture.m_name : picture.m_name;
        std::string repository = picture.m_repository == "." ? "" : picture.m_repository;
        if (fIsStorePicture(picture))
            repository += "/";
        KEL::KS_RESOURCE* found = loader.fResolveName(name);
        ASSERT_NE(found, nullptr) << name;
        // A bare name may exist in several repositories, so this checks which one the loader
        // resolves it to, not only that it exists.
        EXPECT_EQ(found->m_folder, repository) << name << " is found in another repository first";
        EXPECT_EQ(loader.fLoadByteBuffer(name), KEL::KC_RESULT_OK) << name;
        EXPECT_NE(loader.fGetByteBuffer(name), nullptr) << name;
    }
    // These documents are fetched by bare name through the same registrations.
    for (const char* document :
         {"particles.xml", "trophies.xml", "title_screen_logo.xml", "store_settings.xml"})
        EXPECT_NE(loader.fLoadXmlDoc(document), nullptr) << document;
}

// Checks that the 120 level pictures differ in their file bytes, then redraws the first level's
// picture with the asset tools from the level file as it is and with one tile line removed. The
// unchanged redraw must match the built picture pixel for pixel and the changed one must not.
TEST(Screens, LevelPicturesShowTheirOwnLevels)
{
    std::set<std::string> pictures;
    for (int pack = 1; pack <= 6; ++pack)
        for (int level = 1; level <= 20; ++level)
            pictures.insert(fReadFile(fFilesOf("data/btns") + "/bgnd/Levels/" + std::to_string(pack) + "/" +
                                      std::to_string(level) + ".png"));
    EXPECT_EQ(pictures.size(), 120u) << "no two levels share a picture";

    // A level with one tile fewer gets another picture.
    std::string work = TEST_SUPPORT::fMakeTempFolder("level_picture");
    std::string level = fReadFile(fFilesOf("XML/levels") + "/pk1lv1.xml");
    size_t tile = level.find("<tile ");
    ASSERT_NE(tile, std::string::npos);
    // Drops the text from the first "<tile " through the end of its line, newline included.
    std::string changed = level.substr(0, tile) + level.substr(level.find('\n', tile) + 1);
    std::ofstream(work + "/same.xml") << level;
    std::ofstream(work + "/changed.xml") << changed;
    std::string script = "import sys; sys.path.insert(0, '" + std::string(VAVADID_TEST_SOURCE_DIR) +
                         "/assets/tools'); import gen_screens as g, gen_tiles as t; a = t.build_atlas('1')\n"
                         "for n in ('same', 'changed'): g.level_thumbnail('" +
                         work +
                         "/' + n + '.xml', a, "
                         "'bgnd/Levels/1/1.png').save('" +
                         work + "/' + n + '.png')";
    // env sets PYTHONDONTWRITEBYTECODE so the tools folder gets no bytecode cache; a nonzero exit
    // status, such as from a failed import, stops the test.
    ASSERT_EQ(fRun({"env", "PYTHONDONTWRITEBYTECODE=1", "/usr/bin/python3", "-c", script}), 0);
    IMAGE same, built, other;
    ASSERT_TRUE(fDecodeImage(work + "/same.png", same));
    ASSERT_TRUE(fDecodeImage(fFilesOf("data/btns") + "/bgnd/Levels/1/1.png", built));
    ASSERT_TRUE(fDecodeImage(work + "/changed.png", other));
    // Pixels are compared after decoding, so two files that encode the same image differently
    // still match.
    EXPECT_EQ(same.m_pixels, built.m_pixels) << "the built picture is drawn from the level file";
    EXPECT_NE(same.m_pixels, other.m_pixels) << "a changed level changes its picture";
}

// Pictures drawn over other pictures hide them everywhere inside their rounded corners: the
// options panel's chosen tile set over its neighbours, the panels over the screen they cover.
TEST(Screens, PicturesDrawnOverOthersAreOpaqueInsideTheirCorners)
{
    // The body is the picture less its margin on every side; inside it only the four corner
    // squares of side corner may be see-through. For example with margin 12 and corner 24 in a 200
    // by 100 picture the body spans x 12 to 187 and y 12 to 87, pixel (20, 20) lies in a corner
    // and pixel (50, 20) must have alpha 255.
    const struct
    {
        const char* repository;
        const char* name;
        int margin; // the shadow and the frame's outer edge around the picture's body
        int corner; // the rounded corners left out
    } pictures[] = {{"data/tiles", "tileset1_btn.png", 0, 10},
                    {"data/tiles", "tileset2_btn.png", 0, 10},
                    {"data/surfaces", "FinishPanel_back.png", 12, 24},
                    {"data/surfaces", "ChangePlayerScreenTitle_back.png", 12, 24},
                    {"data/surfaces", "OptionsPanel_back.png", 12, 24}};
    for (const auto& p : pictures)
    {
        IMAGE picture;
        ASSERT_TRUE(fDecodeImage(fFilesOf(p.repository) + "/" + p.name, picture)) << p.name;
        const int x0 = p.margin, y0 = p.margin, x1 = picture.m_width - p.margin,
                  y1 = picture.m_height - p.margin;
        int seeThrough = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const bool inCorner =
                    (x < x0 + p.corner || x >= x1 - p.corner) && (y < y0 + p.corner || y >= y1 - p.corner);
                seeThrough += !inCorner && picture.fAlpha(x, y) < 255;
            }
        EXPECT_EQ(seeThrough, 0) << p.name;
    }
}

// A level's picture is drawn under its button and shows through the button's window. A locked
// level's (disabled) frame veils the window and shows a lock; the other frames keep it clear.
TEST(Screens, ALockedLevelsButtonVeilsItsPictureAndShowsALock)
{
    // Levels_button.png holds five frames side by side, each a fifth of the strip's width; the
    // first four must keep every window pixel below alpha 150 and the fifth must reach 150 or more
    // at every one.
    IMAGE strip;
    ASSERT_TRUE(fDecodeImage(fFilesOf("data/btns") + "/Levels_button.png", strip));
    const int fw = strip.m_width / 5;
    // The window: the level picture's size, centred on the frame.
    constexpr int kcPICTURE_W = 112, kcPICTURE_H = 82, kcINSET = 8;
    // The window is the 112 by 82 picture centred on a frame, shrunk by 8 pixels on each side to
    // 96 by 66. For a 160 by 120 frame it starts at x 32 and y 27 within the frame.
    const int x0 = fw / 2 - kcPICTURE_W / 2 + kcINSET, y0 = strip.m_height / 2 - kcPICTURE_H / 2 + kcINSET;
    const int w = kcPICTURE_W - 2 * kcINSET, h = kcPICTURE_H - 2 * kcINSET;
    for (int frame = 0; frame < 5; ++frame)
    {
        int veiled = 0;
        std::set<std::uint32_t> colours;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = frame * fw + x0; x < frame * fw + x0 + w; ++x)
            {
                veiled += strip.fAlpha(x, y) >= 150;
                const std::uint8_t* p = &strip.m_pixels[(static_cast<size_t>(y) * strip.m_width + x) * 4];
                // Each channel is cut to 3 bits (0 to 7) and the three are packed into 9 bits, so
                // near colours fall together and only distinct shades count.
                colours.insert((std::uint32_t(p[0] / 32) << 6) | (std::uint32_t(p[1] / 32) << 3) |
                               (p[2] / 32));
            }
        if (frame < 4)
            EXPECT_EQ(veiled, 0) << "frame " << frame << " keeps the picture clear";
        else
        {
            EXPECT_EQ(veiled, w * h) << "the locked frame veils the whole picture";
            EXPECT_GT(colours.size(), 4u) << "and draws a lock on the veil, not a plain shade";
        }
    }
}

// The money task's coin is tinted with the dark ink of the level start panel's text; it must
// still read as a coin there: the panel's paper shows through its face and its square hole.
TEST(Screens, TheCoinStaysLightWhereTheStartPanelTintsItWithItsInk)
{
    // Computes what each pixel shows when its colour is multiplied by the ink and blended over the
    // paper: a*colour*ink + (1-a)*paper per channel, averaged over the three. A pixel is light
    // above 45% of the paper's mean (243+234+211)/3 ≈ 229.3, so above about 103.2. A transparent
    // pixel shows paper and is light; an opaque white one shows (30, 42, 68), mean about 46.7, and
    // is dark.
    IMAGE coin;
    ASSERT_TRUE(fDecodeImage(fFilesOf("data/surfaces") + "/Money_icon.png", coin));
    // The ink is scaled to 0..1 as a multiplier while the paper stays in 0..255, so the result is
    // in byte units.
    const float ink[3] = {0x1E / 255.0f, 0x2A / 255.0f, 0x44 / 255.0f};
    const float paper[3] = {243.0f, 234.0f, 211.0f};
    const float paperLight = (paper[0] + paper[1] + paper[2]) / 3.0f;
    int inside = 0, light = 0;
    // Only pixels inside a circle of radius half the width less 3, measured from pixel centres,
    // are counted.
    const float r = static_cast<float>(coin.m_width) / 2.0f - 3.0f;
    for (int y = 0; y < coin.m_height; ++y)
        for (int x = 0; x < coin.m_width; ++x)
        {
            const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(coin.m_width) / 2.0f;
            const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(coin.m_height) / 2.0f;
            if (dx * dx + dy * dy > r * r)
                continue;
            const std::uint8_t* p = &coin.m_pixels[(static_cast<size_t>(y) * coin.m_width + x) * 4];
            const float a = p[3] / 255.0f;
            float shown = 0.0f;
            for (int c = 0; c < 3; ++c)
                shown += a * p[c] * ink[c] + (1.0f - a) * paper[c];
            ++inside;
            light += shown / 3.0f > paperLight * 0.45f;
        }
    // With 1000 inside pixels, light must lie between 334 and 749.
    EXPECT_GT(light * 3, inside) << "a third of the coin at least keeps a light tone under the ink";
    EXPECT_LT(light * 4, inside * 3) << "and its strokes stay dark enough to draw it";
}

// Each trophy needs a unique id, an existing picture, a title key and a "tr<id>" key in the string
// table; 26 distinct ids with smallest 1 and largest 26 can only be 1 to 26.
TEST(Screens, TrophiesDocumentDescribesTheTwentySixTrophies)
{
    pugi::xml_document trophies;
    ASSERT_TRUE(fLoadXml(trophies, fFilesOf("data/trophies") + "/trophies.xml"));
    auto rows = fStringRows();
    std::set<int> ids;
    for (pugi::xml_node trophy : trophies.children("trophy"))
    {
        int id = trophy.attribute("id").as_int();
        EXPECT_TRUE(ids.insert(id).second) << id;
        std::string picture = trophy.attribute("pic").as_string();
        EXPECT_TRUE(std::filesystem::is_regular_file(fFilesOf("data/trophies") + "/" + picture)) << picture;
        EXPECT_TRUE(rows.count(trophy.attribute("title").as_string())) << id;
        EXPECT_TRUE(rows.count("tr" + std::to_string(id))) << id;
    }
    EXPECT_EQ(ids.size(), 26u);
    std::set<std::string> pictures;
    for (pugi::xml_node trophy : trophies.children("trophy"))
        pictures.insert(fReadFile(fFilesOf("data/trophies") + "/" + trophy.attribute("pic").as_string()));
    // concealed.png joins the trophy pictures, so 27 distinct file contents mean no trophy shares
    // its bytes with another trophy or with it.
    pictures.insert(fReadFile(fFilesOf("data/trophies") + "/concealed.png"));
    EXPECT_EQ(pictures.size(), 27u) << "every trophy has a picture of its own";
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 26);
}

// For each effect in both sections the description file and its texture must exist, the engine's
// fLoadParticleSystem must fill a positive lifetime and frequency, and a particle's path must
// reach the screen.
TEST(Screens, ParticleEffectsLoadWithTheEnginesReader)
{
    std::string folder = fFilesOf("data/particles");
    pugi::xml_document effects;
    ASSERT_TRUE(fLoadXml(effects, folder + "/particles.xml"));
    for (const char* section : {"TITLE_PARTICLES", "END_COMICS_PARTICLES"})
    {
        pugi::xml_node list = effects.child(section);
        ASSERT_TRUE(list) << section;
        int count = 0;
        for (pugi::xml_node effect : list.children())
        {
            pugi::xml_document description;
            ASSERT_TRUE(fLoadXml(description, folder + "/" + effect.attribute("file").as_string()))
                << effect.attribute("file").as_string();
            pugi::xml_node particles = description.child("particles");
            std::string texture = particles.attribute("texture").as_string();
            EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/" + texture)) << texture;
            KC_PARTICLE_SYSTEM_EX system(nullptr, nullptr);
            KEL::fLoadParticleSystem(&system, particles);
            EXPECT_NE(system.m_max_count, 8096) << texture << ": the description was read";
            EXPECT_GT(system.m_template.m_lifetime, 0.0f);
            EXPECT_GT(system.m_frequency, 0.0f);
            float x = effect.attribute("x").as_float(), y = effect.attribute("y").as_float();
            // A particle leaving the middle of its area crosses the screen during its life, so the
            // effect is seen (an emitter below the screen must send its particles up).
            bool seen = false;
            // Samples the path start + v·t + ½·g·t² at a quarter, half, three quarters and all of
            // the lifetime. For example an emitter at y 800 with vertical speed -100, no gravity
            // and lifetime 2 is at y 750 after 0.5, inside the 768-pixel screen.
            for (float share : {0.25f, 0.5f, 0.75f, 1.0f})
            {
                float t = share * system.m_template.m_lifetime;
                float px = x + system.m_velocity.x * t + 0.5f * system.m_gravity.x * t * t;
                float py = y + system.m_velocity.y * t + 0.5f * system.m_gravity.y * t * t;
                seen = seen || (px >= 0 && px <= kcWIDTH && py >= 0 && py <= kcHEIGHT);
            }
            EXPECT_TRUE(seen) << texture << ": its particles cross the screen";
            // The emitter itself must also lie within 100 pixels of the screen's edges.
            EXPECT_TRUE(x >= -100 && x <= kcWIDTH + 100 && y >= -100 && y <= kcHEIGHT + 100)
                << "near the screen";
            ++count;
        }
        EXPECT_GE(count, 2) << section;
    }
}

// For bonuses and abilities with ids 1 to 4, each improve level 1 to 4 must be an item with a
// positive price, a title found in the string table and its own key, such as bn23 for bonus 2 at
// level 3; the bonus and ability slots 1 to 4 use bnslot and abslot keys.
TEST(Screens, StoreCatalogueOffersEveryLevelWithItsTexts)
{
    pugi::xml_document store;
    ASSERT_TRUE(fLoadXml(store, fResourcesFolder() + "/store_settings.xml"));
    auto rows = fStringRows();
    // ASSERT inside the lambda only returns from it, so a missing item skips its own checks and
    // the loop goes on.
    auto expectItem = [&](pugi::xml_node item, const std::string& key)
    {
        ASSERT_TRUE(item) << key;
        EXPECT_GT(item.attribute("price").as_float(), 0.0f) << key;
        EXPECT_TRUE(rows.count(item.attribute("title").as_string())) << key;
        EXPECT_TRUE(rows.count(key)) << key;
    };
    for (int id = 1; id <= 4; ++id)
        for (int level = 1; level <= 4; ++level)
        {
            std::string i = std::to_string(id), l = std::to_string(level);
            // find_child_by_attribute on a null node yields a null node, so a missing bonus or
            // level reaches the lambda as an empty item.
            expectItem(store.child("bonuses")
                           .find_child_by_attribute("bonus", "id", i.c_str())
                           .find_child_by_attribute("improve", "lvl", l.c_str()),
                       "bn" + i + l);
            expectItem(store.child("abilities")
                           .find_child_by_attribute("ability", "id", i.c_str())
                           .find_child_by_attribute("improve", "lvl", l.c_str()),
                       "ab" + i + l);
        }
    for (int level = 1; level <= 4; ++level)
    {
        std::string l = std::to_string(level);
        expectItem(store.child("slots4bonus").find_child_by_attribute("slot", "id", l.c_str()), "bnslot" + l);
        expectItem(store.child("slots4ability").find_child_by_attribute("slot", "id", l.c_str()),
                   "abslot" + l);
    }
}

// Places the logo by its centre, the pos attributes less fixed offsets, and needs it wholly on the
// 1024 by 768 screen. The panel is centred 128 pixels left of the screen's middle with its bottom
// 362 pixels above the screen's bottom; the logo must lie wholly to its right, to its left or
// above it.
TEST(Screens, LogoStandsOnTheTitleScreenClearOfTheButtonPanel)
{
    pugi::xml_document logo;
    ASSERT_TRUE(fLoadXml(logo, fResourcesFolder() + "/title_screen_logo.xml"));
    pugi::xml_node pos = logo.child("title_screen_logo").child("pos");
    ASSERT_TRUE(pos);
    IMAGE picture, panel;
    ASSERT_TRUE(fDecodeImage(fResourcesFolder() + "/data/surfaces/logo.png", picture));
    ASSERT_TRUE(fDecodeImage(fResourcesFolder() + "/data/surfaces/TitleScreenButtun_back.png", panel));
    int cx = pos.attribute("x").as_int() - 117, cy = pos.attribute("y").as_int() - 10;
    int left = cx - picture.m_width / 2, top = cy - picture.m_height / 2;
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(left + picture.m_width, kcWIDTH);
    EXPECT_LE(top + picture.m_height, kcHEIGHT);
    // The panel rests with its bottom edge 62 + 300 pixels above the screen's bottom.
    EXPECT_LT(panel.m_height, 476) << "Play's slide must carry the panel below the screen";
    int panelLeft = kcWIDTH / 2 - 128 - panel.m_width / 2, panelRight = panelLeft + panel.m_width;
    // For example a 300 by 200 panel spans x 234 to 534 and starts at y 206 (768 − 362 − 200).
    int panelTop = kcHEIGHT - 62 - 300 - panel.m_height;
    bool apart =
        left >= panelRight || left + picture.m_width <= panelLeft || top + picture.m_height <= panelTop;
    EXPECT_TRUE(apart) << "the logo and the resting panel do not overlap";
}
