// The configuration documents hold every value their readers take, with sound values.
#include <gtest/gtest.h>

#include <filesystem>

#include "resource_tree.h"

using namespace RESOURCE_TREE;

namespace
{
// Caches one parsed document per file name in a static map, so each test reuses the parse. The
// first lookup default-constructs an empty document, and a document that is still empty is loaded
// again on each call. Pointers stay valid because std::map never moves its entries.
pugi::xml_document* fConfig(const std::string& name)
{
    static std::map<std::string, pugi::xml_document> documents;
    pugi::xml_document& document = documents[name];
    if (!document.first_child())
        fLoadXml(document, fFilesOf("XML/config") + "/" + name);
    return &document;
}
} // namespace

TEST(Consts, HoldsTheCaptionFoldersSwitchesAndPacing)
{
    // child() returns an empty node when the element is missing, and the assertion stops the test
    // there.
    pugi::xml_node consts = fConfig("consts.xml")->child("vavadid_consts");
    ASSERT_TRUE(consts);
    for (const char* name : {"window_header", "company_name", "documents_folder_name"})
        EXPECT_STRNE(consts.attribute(name).as_string(), "") << name;
    // value() is the raw text, so only the exact word true passes; 1 or True would fail.
    EXPECT_STREQ(consts.attribute("SOUND").value(), "true");
    EXPECT_STREQ(consts.attribute("MUSIC").value(), "true");
    EXPECT_EQ(consts.attribute("FPS_LIMIT").as_int(), 60);
    EXPECT_EQ(consts.attribute("UPS_LIMIT").as_int(), 60);
    EXPECT_EQ(consts.attribute("lang").as_int(), 2) << "column 2 of strings.xml is English";
}

TEST(Consts, EveryTimingIsPositiveAndEveryColourIsHexadecimal)
{
    pugi::xml_node consts = fConfig("consts.xml")->child("vavadid_consts");
    for (const char* name :
         {"pack_level_highlight", "ability_tip_lvl1", "ability_tip_lvl2", "ability_tip_lvl3",
          "ability_tip_lvl4", "comics_fadein_speed", "ability_show_tip_flickering", "tutorial_flickering",
          "storebtn_flickering", "pause_fade_in_out", "multiplier_sound_delay",
          "trophies_store_header_text_space"})
        EXPECT_GT(consts.attribute(name).as_float(), 0.0f) << name;
    // A colour must be exactly eight hexadecimal digits in either case; FF00A0C8 passes, while
    // #FF00A0 fails on both its length and the # sign.
    auto isColour = [](const char* text)
    {
        std::string value = text;
        return value.size() == 8 && value.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
    };
    EXPECT_TRUE(isColour(consts.attribute("money_color").value()));
    EXPECT_TRUE(isColour(consts.attribute("golden_color").value()));
    pugi::xml_node colors = consts.child("colors");
    ASSERT_TRUE(colors);
    for (const char* name : {"title", "text", "player_name", "players_list", "money", "buttons", "score",
                             "help", "w_title", "w_shadow"})
        EXPECT_TRUE(isColour(colors.attribute(name).value())) << name;
}

TEST(FxParams, HoldsEveryEffectTheReadersName)
{
    pugi::xml_node effects = fConfig("fx_params.xml")->child("effects");
    ASSERT_TRUE(effects);
    const std::vector<std::pair<const char*, std::vector<const char*>>> keys = {
        {"remove_chip_bezier_durration", {"val"}},
        {"tilestrail", {"chip_trail_frequency", "chip_trail_length"}},
        {"remove_chip_level_complete", {"val"}},
        {"fade_in_out_time", {"val"}},
        {"show_level_time", {"val"}},
        {"hide_level_time", {"val"}},
        {"start_panel_bezier_time", {"val"}},
        {"strtpnl_bezier_mid_point", {"val_x", "val_y"}},
        {"increment_money_and_xp", {"effect_delay", "incr_delay", "color", "increment"}},
        {"lvlbtn_unblock", {"incr_to_scale", "incr_time", "fade_time"}},
        {"flash_pack_lock", {"incr_to_scale", "incr_time", "fade_time"}},
        {"flash_pack_btn", {"incr_to_scale", "incr_time", "fade_time"}},
        {"motion_trail", {"freq", "length"}},
        {"browse_screens_speed", {"trophy", "levels"}},
        {"flashrank", {"duration", "scale"}},
        {"stars_blob", {"duration", "amplitude", "frequency", "decay", "delayTime"}},
        {"showspecial", {"hide_speed", "hide_layer_delay", "show_speed", "show_delay"}},
        {"show_level_speed_up", {"val"}},
        {"alpha_additive", {"transparency"}},
        {"show_layers_delay", {"val"}},
        {"highligh_tile_duration", {"val"}},
        {"darken_tiles_duration", {"val"}},
        {"border_alpha_duration", {"val"}},
        {"remove_chip_bezier_end", {"val_x", "val_y"}},
        {"remove_chip_bezier_mid", {"val_x", "val_y"}},
        {"pts_delay_time", {"val"}},
        {"pts_fade_time", {"val"}},
        {"pts_height", {"val"}},
        {"fade_time", {"val"}},
        {"delay_time", {"val"}},
        {"cicles_count", {"val"}},
        {"incr_to_scale", {"val"}},
        {"scale_dur", {"val"}},
        {"fade_durr", {"val"}},
        {"flash_delay", {"val"}},
        {"flash_count", {"val"}}};
    for (const auto& [element, attributes] : keys)
        for (const char* attribute : attributes)
        {
            pugi::xml_attribute value = effects.child(element).attribute(attribute);
            // The assertion ends the test at the first missing pair and names the element and
            // attribute.
            ASSERT_TRUE(value) << element << " " << attribute;
            // color is checked only for presence; every other attribute must also read as a
            // positive number.
            if (std::string(attribute) != "color")
            {
                EXPECT_GT(value.as_float(), 0.0f) << element << " " << attribute;
            }
        }
    EXPECT_GE(effects.child("alpha_additive").attribute("transparency").as_int(), 40)
        << "a visible hover highlight";
    EXPECT_GE(effects.child("tilestrail").attribute("chip_trail_length").as_int(), 2)
        << "a trail that shows copies";
}

TEST(Balance, ScoresEverySixPacksWithAMultiplierThatCanGrow)
{
    pugi::xml_document* balance = fConfig("balance.xml");
    pugi::xml_node multiplier = balance->child("multiplier");
    // A missing multiplier element or attribute reads as 0 and fails.
    for (const char* name : {"multi_bonus", "multi_pair", "multi_incr_ap", "multi_time_decr"})
        EXPECT_GT(multiplier.attribute(name).as_int(), 0) << name;
    std::set<int> ids;
    int previousPair = 0;
    // Every child of packs is read as a pack, whatever its element name.
    for (pugi::xml_node pack = balance->child("packs").first_child(); pack; pack = pack.next_sibling())
    {
        int id = pack.attribute("id").as_int();
        ids.insert(id);
        // The text must be the plain number, so an id written as 01 reads as 1 but fails, because
        // 1 and 01 differ as text.
        EXPECT_STREQ(pack.attribute("id").value(), std::to_string(id).c_str()) << "ids are compared as text";
        for (const char* name : {"score_one", "score_pair", "score_one_spec", "score_pair_spec",
                                 "score_all_clickable", "score_end_level", "xp1", "xp2", "xp3"})
            EXPECT_GT(pack.attribute(name).as_int(), 0) << "pack " << id << " " << name;
        EXPECT_GT(pack.attribute("score_pair_spec").as_int(), pack.attribute("score_pair").as_int());
        // previousPair starts at 0, so the first pack only needs a score_pair that is not
        // negative.
        EXPECT_GE(pack.attribute("score_pair").as_int(), previousPair)
            << "later packs score at least as much";
        previousPair = pack.attribute("score_pair").as_int();
    }
    // Duplicate ids collapse in the set, so this compares the distinct ids only.
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(TileSets, MetricsLayoutAndBothSetsWithTheirPictures)
{
    pugi::xml_document* document = fConfig("tiles.xml");
    pugi::xml_node tiles = document->child("tiles");
    int sizeX = tiles.attribute("sizeX").as_int(), sizeY = tiles.attribute("sizeY").as_int();
    int offsetX = tiles.attribute("layer_offsetX").as_int(),
        offsetY = tiles.attribute("layer_offsetY").as_int();
    ASSERT_GT(sizeX, 0);
    ASSERT_GT(sizeY, 0);
    EXPECT_GT(offsetX, 0);
    EXPECT_GT(offsetY, 0);
    pugi::xml_node layout = document->child("layout");
    int rows = layout.attribute("rows").as_int(), columns = layout.attribute("columns").as_int();
    EXPECT_GT(rows, 0);
    EXPECT_GT(columns, 0);
    // The grid fits the 1024 x 768 screen with the board origin's formula.
    int originX = ((1024 / sizeX) / 2 - columns / 2) * sizeX + sizeX / 2 + 6;
    int originY = ((768 / sizeY) / 2 - rows / 2) * sizeY + sizeY / 2 - 13;
    // The left edge is half a tile before the origin, and the grid must end within the screen.
    EXPECT_GE(originX - sizeX / 2, 0);
    EXPECT_LE(originX + columns * sizeX, 1024);
    EXPECT_GE(originY - sizeY / 2, 0);
    EXPECT_LE(originY + rows * sizeY, 768);

    std::set<std::string> names;
    // Sets are counted by their name text, so the checks below require sets named 1 and 2.
    for (pugi::xml_node set = tiles.child("set"); set; set = set.next_sibling("set"))
    {
        names.insert(set.attribute("name").as_string());
        IMAGE atlas, button;
        ASSERT_TRUE(fDecodeImage(fFilesOf("data/tiles") + "/" + set.attribute("pic").as_string(), atlas));
        // The atlas is 9 cells wide and 6 high, each cell a tile plus its offset on both sides;
        // with sizeX 60 and offsetX 5 that is 9 × 70 = 630 pixels.
        EXPECT_EQ(atlas.m_width, 9 * (sizeX + 2 * offsetX)) << "cells as large as the tile body";
        EXPECT_EQ(atlas.m_height, 6 * (sizeY + 2 * offsetY));
        EXPECT_TRUE(
            fDecodeImage(fFilesOf("data/tiles") + "/" + set.attribute("options_btn").as_string(), button));
    }
    EXPECT_TRUE(names.count("1"));
    EXPECT_TRUE(names.count("2")) << "the set of a new player";
}

TEST(Music, FourTracksThatExist)
{
    pugi::xml_document music;
    ASSERT_TRUE(fLoadXml(music, fFilesOf("data/audio") + "/music.xml"));
    pugi::xml_node track = music.child("MUSIC").child("first_track");
    int count = 0;
    // Every sibling after first_track counts as a track, whatever its element name, and each must
    // name a regular file in the audio folder.
    for (; track; track = track.next_sibling(), ++count)
        EXPECT_TRUE(std::filesystem::is_regular_file(fFilesOf("data/audio") + "/" +
                                                     track.attribute("file").as_string()));
    EXPECT_EQ(count, 4);
}

TEST(DefaultPlayer, CataloguesOfSixPacksAndSixReachableRanks)
{
    pugi::xml_document* player = fConfig("default_player.xml");
    ASSERT_TRUE(player->child("lastplayer").attribute("lpname")) << "a save never creates lastplayer";
    EXPECT_FALSE(player->child("player")) << "the first start asks for a name";
    std::map<std::string, int> rankXp;
    int previous = -1;
    // previous starts at -1, so the first rank may need 0 XP, and each later rank must need
    // strictly more.
    for (pugi::xml_node rank = player->child("ranks").child("rank"); rank; rank = rank.next_sibling("rank"))
    {
        int xp = rank.attribute("xp").as_int();
        EXPECT_GT(xp, previous) << "ranks in rising order";
        previous = xp;
        // Ranks are keyed by title, so a repeated title overwrites an earlier one and the size
        // check then fails.
        rankXp[rank.attribute("title").as_string()] = xp;
    }
    EXPECT_EQ(rankXp.size(), 6u);
    EXPECT_EQ(rankXp.begin()->second >= 0, true);
    // The rows are used below only as a lookup of strings.xml keys.
    auto rows = fStringRows();
    for (int id = 1; id <= 6; ++id)
    {
        // The id is matched as text, so the pack must have an id attribute written exactly as 1 to
        // 6.
        pugi::xml_node pack =
            player->child("packs").find_child_by_attribute("id", std::to_string(id).c_str());
        ASSERT_TRUE(pack) << id;
        std::string rank = pack.attribute("rank").as_string();
        ASSERT_TRUE(rankXp.count(rank)) << rank;
        // One star per level gives one point: the packs before this one give 20 each.
        EXPECT_LE(rankXp[rank], 20 * (id - 1))
            << "pack " << id << " opens for a player with one star everywhere";
        EXPECT_TRUE(rows.count(pack.attribute("name").as_string())) << "pack names are keys of strings.xml";
        EXPECT_TRUE(rows.count(rank)) << "rank titles are keys of strings.xml";
    }
    // The rank of pack 1 must need exactly 0 XP, so the first pack is open from the start.
    EXPECT_EQ(rankXp[player->child("packs").find_child_by_attribute("id", "1").attribute("rank").as_string()],
              0);
}
